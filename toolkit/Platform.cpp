// What the program asks of its platform beyond windows (the command line,
// the system's calls), through the objects the half's factory makes.
#include "CommandLine.h"
#include "Peers.h"
#include "System.h"

#include <memory>

namespace toolkit {
namespace {

CommandLinePeer& commandLine()
{
    static const std::unique_ptr<CommandLinePeer> peer = peers::CreateCommandLine();
    return *peer;
}

} // namespace

std::optional<std::string> LocalFilePathOfText(const std::string& text)
{
    return LocalFilePathOfUrl(text, LocalPathStyle());
}

int CommandLineMistake(const std::string& program, const std::string& text)
{
    commandLine().Write(MistakeLine(program, text), true);
    return 2;
}

CommandLine ReadCommandLine(int argc, char** argv, const CommandLineSyntax& syntax)
{
    CommandLinePeer& peer = commandLine();
    const CommandLinePeer::Given given = peer.Read(argc, argv, syntax);
    const CommandLineReading reading = ParseCommandLine(given.calledAs, given.arguments, syntax, peer.Options());
    CommandLine line;
    line.exitStatus = reading.exitStatus;
    if (!reading.output.empty())
        peer.Write(reading.output, false);
    if (!reading.error.empty())
        peer.Write(reading.error, true);
    if (line.exitStatus)
        return line;
    line.arguments = reading.arguments;
    line.cannotShowWindows = peer.WhyNoWindowCanShow(reading.platformValues, syntax.program);
    return line;
}

} // namespace toolkit
