// What the null platform answers for the system, the boxes and the command
// line: paths by '/' against a working folder the test sets, the folders it
// declared, its clipboard and its beeps, the boxes recorded and answered as
// the test said.
#include "State.h"

#include "toolkit/Application.h"
#include "toolkit/CommandLine.h"
#include "toolkit/Dialogs.h"
#include "toolkit/System.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace toolkit {

std::string AbsoluteFilePath(const std::string& path)
{
    const std::string whole = !path.empty() && path[0] == '/' ? path : null::state().workingFolder + "/" + path;
    std::vector<std::string> names;
    for (size_t from = 0; from <= whole.size();) {
        size_t end = whole.find('/', from);
        if (end == std::string::npos)
            end = whole.size();
        const std::string name = whole.substr(from, end - from);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        from = end + 1;
    }
    std::string result;
    for (const std::string& name : names)
        result += "/" + name;
    return result.empty() ? "/" : result;
}

std::string AbsoluteFolderOf(const std::string& path)
{
    const std::string absolute = AbsoluteFilePath(path);
    const size_t slash = absolute.rfind('/');
    return slash == 0 ? "/" : absolute.substr(0, slash);
}

bool FolderExists(const std::string& path)
{
    return null::state().folders.count(AbsoluteFilePath(path)) > 0;
}

bool HasFolderPart(const std::string& path)
{
    return path.find('/') != std::string::npos;
}

std::string HomeFolder()
{
    return null::state().homeFolder;
}

std::optional<std::string> LocalFilePathOfText(const std::string& text)
{
    if (text.size() < 5 || !std::equal(text.begin(), text.begin() + 5, "file:", [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        }))
        return std::nullopt;
    std::string rest = text.substr(5);
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.compare(0, 2, "//") == 0) {
        const size_t slash = rest.find('/', 2);
        std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        for (char& c : host)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!host.empty() && host != "localhost")
            return std::nullopt;
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    }
    if (rest.empty() || rest[0] != '/')
        return std::nullopt;
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            path.push_back(static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            path.push_back(rest[i]);
        }
    }
    return path;
}

std::string ClipboardText()
{
    return null::state().clipboard;
}

void SetClipboardText(const std::string& text)
{
    null::state().clipboard = text;
}

void Beep()
{
    ++null::state().beeps;
}

std::string DecimalSeparator()
{
    return null::state().decimalSeparator;
}

// ---------------------------------------------------------------- the boxes

namespace {

TForm* boxOwner()
{
    return Application ? Application->BoxOwner() : nullptr;
}

std::string title()
{
    return Application ? Application->Title() : std::string();
}

} // namespace

void ShowMessage(const std::string& text)
{
    null::Record({null::Box::Kind::Message, boxOwner(), title(), text});
}

TAnswer AskYesNo(const std::string& text, TAnswer)
{
    null::Record({null::Box::Kind::Question, boxOwner(), title(), text});
    return null::state().answer;
}

std::optional<std::string> ChooseFileToOpen(TForm* owner, const std::string& caption, const std::string& folder,
                                            const std::vector<FileFilter>&)
{
    null::Record({null::Box::Kind::FileChooser, owner, caption, folder});
    return null::state().chosenFile;
}

// ---------------------------------------------------------------- the command line

namespace {

CommandLine ending(int status)
{
    CommandLine line;
    line.exitStatus = status;
    return line;
}

} // namespace

int CommandLineMistake(const std::string& program, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", program.c_str(), text.c_str());
    return 2;
}

CommandLine ReadCommandLine(int argc, char** argv, const CommandLineSyntax& syntax)
{
    CommandLine line;
    bool optionsEnd = false;
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string argument = argv[i];
        if (optionsEnd || argument.size() < 2 || argument[0] != '-') {
            line.arguments.push_back(argument);
        } else if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "-h" || argument == "--help") {
            std::printf("Usage: %s [options] %s\n%s\n\nOptions:\n  -h, --help     Displays help on commandline "
                        "options.\n  -v, --version  Displays version information.\n\nArguments:\n  %s  %s\n",
                        argv[0], syntax.argumentSyntax.c_str(), syntax.description.c_str(), syntax.argument.c_str(),
                        syntax.argumentHelp.c_str());
            return ending(0);
        } else if (argument == "-v" || argument == "--version") {
            std::fputs(syntax.versionText.c_str(), stdout);
            return ending(0);
        } else {
            const size_t letters = argument.find_first_not_of('-');
            const std::string name = letters == std::string::npos ? argument : argument.substr(letters);
            return ending(CommandLineMistake(syntax.program, "Unknown option '" + name + "'."));
        }
    }
    return line;
}

} // namespace toolkit
