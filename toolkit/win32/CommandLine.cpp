#include "CommandLine.h"

#include "Native.h"
#include "SplitCommandLine.h"

#include <vector>

namespace toolkit::win32 {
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
            const std::wstring wide = Wide(text);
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
            const std::wstring wide = Wide(text);
            DWORD written = 0;
            WriteConsoleW(console, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
            CloseHandle(console);
            FreeConsole();
            return;
        }
        FreeConsole();
    }
    MessageBoxW(nullptr, Wide(text).c_str(), L"marlquill",
                MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

// The arguments after the program's name, read from the process's wide
// command line: the C runtime's argv spells them in the ANSI code page, which
// turns every other character of a path into "?".
std::vector<std::string> arguments()
{
    std::vector<std::string> result;
    const std::vector<std::wstring> split = SplitCommandLine(GetCommandLineW());
    for (size_t i = 1; i < split.size(); ++i)
        result.push_back(Utf8(split[i]));
    return result;
}

} // namespace

CommandLinePeer::Given CommandLinePeer::Read(int, char**, const CommandLineSyntax& syntax)
{
    // The usage line names the program alone, not the path of its .exe.
    return {syntax.program, arguments()};
}

PlatformOptions CommandLinePeer::Options() const
{
    // Windows' own way to ask a program for help.
    PlatformOptions options;
    options.moreHelpNames = {"?"};
    options.helpWords = {"/?"};
    return options;
}

void CommandLinePeer::Write(const std::string& text, bool error)
{
    report(text, error);
}

} // namespace toolkit::win32
