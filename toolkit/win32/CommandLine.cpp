#include "Native.h"
#include "SplitCommandLine.h"

#include "toolkit/CommandLine.h"

#include <vector>

namespace toolkit {
namespace {

// A program built for the GUI has no console of its own: its lines go to
// the output it was given (a pipe, a file), else to the console of the
// program that started it, else into a message box.
void report(const std::string& text, bool error)
{
    HANDLE out = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (out && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN) {
        DWORD written = 0;
        if (GetFileType(out) == FILE_TYPE_CHAR) {
            const std::wstring wide = win32::Wide(text);
            if (WriteConsoleW(out, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr))
                return;
        }
        if (WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
            return;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            const std::wstring wide = win32::Wide(text);
            DWORD written = 0;
            WriteConsoleW(console, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
            CloseHandle(console);
            FreeConsole();
            return;
        }
        FreeConsole();
    }
    MessageBoxW(nullptr, win32::Wide(text).c_str(), L"marlquill",
                MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

std::string helpText(const CommandLineSyntax& syntax)
{
    const std::string argument = "  " + syntax.argument;
    const std::string pad(argument.size() < 15 ? 15 - argument.size() : 1, ' ');
    return "Usage: " + syntax.program + " [options] " + syntax.argumentSyntax + "\n" + syntax.description +
           "\n\nOptions:\n"
           "  -?, -h, --help  Displays help on commandline options.\n"
           "  -v, --version   Displays version information.\n"
           "\nArguments:\n" +
           argument + pad + " " + syntax.argumentHelp + "\n";
}

CommandLine endingWith(int status)
{
    CommandLine line;
    line.exitStatus = status;
    return line;
}

// The arguments after the program's name, read from the process's wide
// command line: the C runtime's argv spells them in the ANSI code page, which
// turns every other character of a path into "?".
std::vector<std::string> arguments()
{
    std::vector<std::string> result;
    const std::vector<std::wstring> split = win32::SplitCommandLine(GetCommandLineW());
    for (size_t i = 1; i < split.size(); ++i)
        result.push_back(win32::Utf8(split[i]));
    return result;
}

} // namespace

int CommandLineMistake(const std::string& program, const std::string& text)
{
    report(program + ": " + text + "\n", true);
    return 2;
}

CommandLine ReadCommandLine(int, char**, const CommandLineSyntax& syntax)
{
    // Windows can always show windows: cannotShowWindows stays empty.
    CommandLine line;
    bool optionsOver = false;
    for (const std::string& argument : arguments()) {
        if (optionsOver || argument.size() < 2 || (argument[0] != '-' && argument != "/?")) {
            line.arguments.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsOver = true;
        } else if (argument == "--help" || argument == "-h" || argument == "-?" || argument == "/?") {
            report(helpText(syntax), false);
            return endingWith(0);
        } else if (argument == "--version" || argument == "-v") {
            report(syntax.versionText, false);
            return endingWith(0);
        } else {
            const std::string name = argument.substr(argument[1] == '-' ? 2 : 1);
            return endingWith(CommandLineMistake(syntax.program, "Unknown option '" + name + "'."));
        }
    }
    return line;
}

} // namespace toolkit
