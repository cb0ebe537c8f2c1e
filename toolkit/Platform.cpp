// What the program asks of its platform beyond windows (the command line,
// the system's calls), through the objects the half's factory makes.
#include "CommandLine.h"
#include "Peers.h"
#include "System.h"

#include <memory>

namespace toolkit {
namespace {

// The command-line peer is made by the factory on the first call and then kept for the rest of the
// program. Later calls return that same object.
CommandLinePeer& commandLine()
{
    static const std::unique_ptr<CommandLinePeer> peer = peers::CreateCommandLine();
    return *peer;
}

// Like commandLine: the system peer is made on the first call, and each later call returns the
// same object.
SystemPeer& system()
{
    static const std::unique_ptr<SystemPeer> peer = peers::CreateSystem();
    return *peer;
}

} // namespace

std::string AbsoluteFilePath(const std::string& path)
{
    return system().AbsoluteFilePath(path);
}

std::string AbsoluteFolderOf(const std::string& path)
{
    return system().AbsoluteFolderOf(path);
}

bool FolderExists(const std::string& path)
{
    return system().FolderExists(path);
}

// The neutral rule, applied with the platform's own path style.
bool HasFolderPart(const std::string& path)
{
    return HasFolderPart(path, LocalPathStyle());
}

std::string HomeFolder()
{
    return system().HomeFolder();
}

PathStyle LocalPathStyle()
{
    return system().LocalPathStyle();
}

std::optional<std::string> LocalFilePathOfText(const std::string& text)
{
    return LocalFilePathOfUrl(text, LocalPathStyle());
}

std::string ClipboardText()
{
    return system().ClipboardText();
}

void SetClipboardText(const std::string& text)
{
    system().SetClipboardText(text);
}

void Beep()
{
    system().Beep();
}

std::string DecimalSeparator()
{
    return system().DecimalSeparator();
}

// The mistake line goes to the peer's error stream, the one that true selects in ReadCommandLine.
// The 2 is returned for the caller to use as the program's status.
int CommandLineMistake(const std::string& program, const std::string& text)
{
    commandLine().Write(MistakeLine(program, text), true);
    return 2;
}

CommandLine ReadCommandLine(int argc, char** argv, const CommandLineSyntax& syntax)
{
    CommandLinePeer& peer = commandLine();
    // The peer turns argc and argv into the name the program was called as and its arguments. The
    // neutral parser then reads these with the peer's own options added.
    const CommandLinePeer::Given given = peer.Read(argc, argv, syntax);
    const CommandLineReading reading = ParseCommandLine(given.calledAs, given.arguments, syntax, peer.Options());
    CommandLine line;
    line.exitStatus = reading.exitStatus;
    if (!reading.output.empty())
        peer.Write(reading.output, false);
    if (!reading.error.empty())
        peer.Write(reading.error, true);
    // A nonzero status returns a line with no arguments, and the window check is never made.
    if (line.exitStatus)
        return line;
    line.arguments = reading.arguments;
    // The peer judges whether a window can show from the platform values the parser set aside.
    line.cannotShowWindows = peer.WhyNoWindowCanShow(reading.platformValues, syntax.program);
    return line;
}

} // namespace toolkit
