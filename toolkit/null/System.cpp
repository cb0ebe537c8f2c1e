// What the null platform answers for the system, the boxes and the command
// line.
#include "State.h"

#include "toolkit/Form.h"

#include <cstdio>

namespace toolkit::null {

// ---------------------------------------------------------------- the system

std::string SystemPeer::AbsoluteFilePath(const std::string& path) const
{
    // A relative path is read from the working folder; empty names and "." are dropped, and ".."
    // removes the name before it but never goes above the root, so "a/../b/./c" from "/home/user"
    // gives "/home/user/b/c".
    const std::string whole = !path.empty() && path[0] == '/' ? path : state().workingFolder + "/" + path;
    std::vector<std::string> names;
    // The bound includes whole.size() so the name after the last slash is read; a trailing slash
    // leaves from one past the end, which ends the loop.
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
    // When every name cancels out, as in "/..", the result is the root.
    return result.empty() ? "/" : result;
}

std::string SystemPeer::AbsoluteFolderOf(const std::string& path) const
{
    const std::string absolute = AbsoluteFilePath(path);
    const size_t slash = absolute.rfind('/');
    // A slash at position 0 means the file sits in the root: "/x" gives "/", and "/home/user/f"
    // gives "/home/user".
    return slash == 0 ? "/" : absolute.substr(0, slash);
}

bool SystemPeer::FolderExists(const std::string& path) const
{
    // Only folders in the state's set exist, matched after normalising, so "/home/./user/" finds
    // "/home/user".
    return state().folders.count(AbsoluteFilePath(path)) > 0;
}

std::string SystemPeer::HomeFolder() const
{
    return state().homeFolder;
}

std::string SystemPeer::ClipboardText() const
{
    return state().clipboard;
}

void SystemPeer::SetClipboardText(const std::string& text)
{
    state().clipboard = text;
}

void SystemPeer::Beep()
{
    ++state().beeps;
}

std::string SystemPeer::DecimalSeparator() const
{
    return state().decimalSeparator;
}

// ---------------------------------------------------------------- the boxes

TForm* DialogsPeer::ActiveForm() const
{
    return state().active ? &state().active->form() : nullptr;
}

void DialogsPeer::ShowMessage(TForm* owner, const std::string& caption, const std::string& text)
{
    RunBox({Box::Kind::Message, owner, caption, text});
}

std::optional<TAnswer> DialogsPeer::AskYesNo(TForm* owner, const std::string& caption, const std::string& text,
                                             TAnswer)
{
    RunBox({Box::Kind::Question, owner, caption, text});
    // The reply is the answer preset in the state; any value other than Yes or No stands for a box
    // closed without a button.
    switch (state().answer) {
    case Answer::Yes:
        return TAnswer::Yes;
    case Answer::No:
        return TAnswer::No;
    default:
        return std::nullopt; // closed without a button
    }
}

std::optional<std::string> DialogsPeer::ChooseFileToOpen(TForm* owner, const std::string& caption,
                                                         const std::string& folder, const std::vector<FileFilter>&)
{
    // Only recorded, not run through RunBox; the result is the preset chosen file, empty when none
    // was set.
    Record({Box::Kind::FileChooser, owner, caption, folder});
    return state().chosenFile;
}

// ---------------------------------------------------------------- the command line

CommandLinePeer::Given CommandLinePeer::Read(int argc, char** argv, const CommandLineSyntax&)
{
    Given given;
    // argv[0] becomes calledAs and the rest become arguments; reading stops at the first null
    // pointer even if argc is larger.
    for (int i = 0; i < argc && argv[i]; ++i) {
        if (i == 0)
            given.calledAs = argv[i];
        else
            given.arguments.emplace_back(argv[i]);
    }
    return given;
}

void CommandLinePeer::Write(const std::string& text, bool error)
{
    std::fputs(text.c_str(), error ? stderr : stdout);
}

} // namespace toolkit::null
