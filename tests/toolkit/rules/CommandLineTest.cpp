// The command line's rule: the options, the help and version texts, and the
// mistakes that end the program with status 2, on a platform that lets its
// toolkit's options through (Qt's) and on one with its own help words
// (Windows').
#include "toolkit/CommandLine.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using toolkit::CommandLineReading;
using toolkit::PlatformOptions;

namespace {

// The one syntax behind every case. The help texts below expect its description and its argument
// help verbatim, and the version output is its versionText.
toolkit::CommandLineSyntax Syntax()
{
    toolkit::CommandLineSyntax syntax;
    syntax.program = "marlquill";
    syntax.version = "1.0.0";
    syntax.versionText = "marlquill 1.0.0\nNO WARRANTY\n";
    syntax.description = "Edits the items and the money of a HelloGB save state.";
    syntax.argument = "FILE";
    syntax.argumentHelp = "The save state to open in Step 1.";
    syntax.argumentSyntax = "[FILE]";
    return syntax;
}

PlatformOptions Qt()
{
    PlatformOptions options;
    // The flag tells whether an option takes a value. "reverse" takes none, so "-reverse=1" is a
    // mistake and "-reverse" records an empty value. The others need one, so a bare "-style" at
    // the end is a missing value.
    options.passThrough = {{"platform", true}, {"display", true}, {"style", true}, {"reverse", false}};
    return options;
}

PlatformOptions Windows()
{
    PlatformOptions options;
    // "?" is one more name for the help, so "-?" asks for it. "/?" is a help word that counts even
    // where an argument stands.
    options.moreHelpNames = {"?"};
    options.helpWords = {"/?"};
    return options;
}

// The usage line repeats the name the program was called by. The descriptions start two columns
// past the longest option, "-v, --version" at 13 characters, which gives column 17. The argument's
// help lines up at the same column.
const std::string QtHelp = "Usage: ./marlquill [options] [FILE]\n"
                           "Edits the items and the money of a HelloGB save state.\n"
                           "\n"
                           "Options:\n"
                           "  -h, --help     Displays help on commandline options.\n"
                           "  -v, --version  Displays version information.\n"
                           "\n"
                           "Arguments:\n"
                           "  FILE           The save state to open in Step 1.\n";

// "-?, -h, --help" is 14 characters, so on this platform the descriptions and the argument's help
// start one column later, at 18.
const std::string WindowsHelp = "Usage: marlquill [options] [FILE]\n"
                                "Edits the items and the money of a HelloGB save state.\n"
                                "\n"
                                "Options:\n"
                                "  -?, -h, --help  Displays help on commandline options.\n"
                                "  -v, --version   Displays version information.\n"
                                "\n"
                                "Arguments:\n"
                                "  FILE            The save state to open in Step 1.\n";

// How a command line ends on a platform: it runs on, or the help, the
// version, or else the mistake that standard error is told.
const std::string Runs = "";
// Any expectation that is not Runs, Help or Version is the exact mistake message expected on
// standard error.
const std::string Help = "(help)";
const std::string Version = "(version)";

// The expected end on each platform. The positional arguments and platform values are compared
// only where the line runs on, and platform values only on Qt.
struct Case {
    std::vector<std::string> arguments;
    std::string qt;
    std::string windows;
    std::vector<std::string> positional; // where it runs on
    std::map<std::string, std::string> qtValues;
};

// The reading's exit status, standard output and standard error are checked together for each kind
// of end. Running on has no status and empty output on both streams; help and version exit 0; a
// mistake exits 2.
void ExpectEnds(const std::vector<std::string>& arguments, const PlatformOptions& platform, const std::string& calledAs,
                const std::string& help, const std::string& ends, const Case& c)
{
    const CommandLineReading reading = toolkit::ParseCommandLine(calledAs, arguments, Syntax(), platform);
    if (ends == Runs) {
        EXPECT_EQ(reading.exitStatus, std::nullopt);
        EXPECT_EQ(reading.output, "");
        EXPECT_EQ(reading.error, "");
        EXPECT_EQ(reading.arguments, c.positional);
        // Platform values are checked only where there are no help words. Of the two platforms
        // here, that is Qt alone.
        if (platform.helpWords.empty()) {
            EXPECT_EQ(reading.platformValues, c.qtValues);
        }
    } else if (ends == Help || ends == Version) {
        EXPECT_EQ(reading.exitStatus, 0);
        EXPECT_EQ(reading.output, ends == Help ? help : Syntax().versionText);
        EXPECT_EQ(reading.error, "");
    } else {
        EXPECT_EQ(reading.exitStatus, 2);
        EXPECT_EQ(reading.output, "");
        // The message is prefixed with the syntax's program name, not with calledAs, so both
        // platforms share it.
        EXPECT_EQ(reading.error, "marlquill: " + ends + "\n");
    }
}

} // namespace

TEST(CommandLine, OptionsHelpVersionAndMistakes)
{
    // Help wins over the version in either order. Single-dash long names such as "-help" count,
    // but "-vfoo" is no bundle of letters. A mistake anywhere beats help or version. Several
    // unknown options make one plural message. On Qt the last value of a repeated option wins, so
    // "display" ends as ":2".
    const Case cases[] = {
        {{}, Runs, Runs, {}, {}},
        {{"gold.gs0"}, Runs, Runs, {"gold.gs0"}, {}},
        {{"a.gs0", "b.gs0"}, Runs, Runs, {"a.gs0", "b.gs0"}, {}},
        // The help and the version, by every name, in one dash or two.
        {{"--help"}, Help, Help, {}, {}},
        {{"-h"}, Help, Help, {}, {}},
        {{"-help"}, Help, Help, {}, {}},
        {{"--h"}, Help, Help, {}, {}},
        {{"-?"}, "Unknown option '?'.", Help, {}, {}},
        {{"/?"}, Runs, Help, {"/?"}, {}},
        {{"gold.gs0", "/?"}, Runs, Help, {"gold.gs0", "/?"}, {}},
        {{"--version"}, Version, Version, {}, {}},
        {{"-v"}, Version, Version, {}, {}},
        {{"-version"}, Version, Version, {}, {}},
        {{"--version", "--help"}, Help, Help, {}, {}},
        {{"gold.gs0", "--version"}, Version, Version, {}, {}},
        // "--" ends the options; "-" is an argument.
        {{"--", "--help", "-x", "/?"}, Runs, Runs, {"--help", "-x", "/?"}, {}},
        {{"-", "x"}, Runs, Runs, {"-", "x"}, {}},
        {{"-", "--help"}, Help, Help, {}, {}},
        // Mistakes, all of them read before anything is done.
        {{"--bogus"}, "Unknown option 'bogus'.", "Unknown option 'bogus'.", {}, {}},
        {{"--help-all"}, "Unknown option 'help-all'.", "Unknown option 'help-all'.", {}, {}},
        {{"-5"}, "Unknown option '5'.", "Unknown option '5'.", {}, {}},
        {{"-vfoo"}, "Unknown option 'vfoo'.", "Unknown option 'vfoo'.", {}, {}},
        {{"--foo=bar"}, "Unknown option 'foo'.", "Unknown option 'foo'.", {}, {}},
        {{"-x", "-y"}, "Unknown options: x, y.", "Unknown options: x, y.", {}, {}},
        {{"--help", "--bogus"}, "Unknown option 'bogus'.", "Unknown option 'bogus'.", {}, {}},
        {{"--bogus", "--help"}, "Unknown option 'bogus'.", "Unknown option 'bogus'.", {}, {}},
        {{"-h=1"}, "Unexpected value after '-h'.", "Unexpected value after '-h'.", {}, {}},
        {{"--help=1"}, "Unexpected value after '--help'.", "Unexpected value after '--help'.", {}, {}},
        {{"-x", "--version=2"}, "Unexpected value after '--version'.", "Unexpected value after '--version'.", {}, {}},
        // The platform's own options pass on Qt, with their values; Windows has none.
        {{"-style", "fusion", "--version"}, Version, "Unknown option 'style'.", {}, {}},
        {{"--style=fusion", "--help"}, Help, "Unknown option 'style'.", {}, {}},
        {{"-platform", "offscreen", "gold.gs0"}, Runs, "Unknown option 'platform'.", {"gold.gs0"},
         {{"platform", "offscreen"}}},
        {{"-display", ":1", "--display=:2", "-reverse"}, Runs, "Unknown options: display, display, reverse.", {},
         {{"display", ":2"}, {"reverse", ""}}},
        {{"-display=", "x"}, Runs, "Unknown option 'display'.", {"x"}, {{"display", ""}}},
        {{"-style"}, "Missing value after '-style'.", "Unknown option 'style'.", {}, {}},
        {{"-x", "--display"}, "Missing value after '--display'.", "Unknown options: x, display.", {}, {}},
        {{"-reverse=1"}, "Unexpected value after '-reverse'.", "Unknown option 'reverse'.", {}, {}},
    };
    for (const Case& c : cases) {
        // The trace rebuilds the command line, so a failure names the case's arguments.
        std::string trace;
        for (const std::string& argument : c.arguments)
            trace += " " + argument;
        SCOPED_TRACE("marlquill" + trace);
        {
            SCOPED_TRACE("on Qt");
            ExpectEnds(c.arguments, Qt(), "./marlquill", QtHelp, c.qt, c);
        }
        {
            SCOPED_TRACE("on Windows");
            ExpectEnds(c.arguments, Windows(), "marlquill", WindowsHelp, c.windows, c);
        }
    }
}

// The help wraps to at most 79 columns, and continued lines are indented to column 17. In the
// second text, 17 + 60 'a's is 77, so " bb" would reach 80 and goes to the next line. The 70 'c's
// are cut into 62, which fills the 79 columns, and 8.
TEST(CommandLine, TheHelpWrapsALongDescriptionBelowItself)
{
    toolkit::CommandLineSyntax syntax = Syntax();
    syntax.argumentHelp = "The save state to open in Step 1, which may lie in any folder the user can read and "
                          "write, on any drive.";
    const std::string help = toolkit::HelpText("m", syntax, Qt());
    // Only the part from "Arguments:" on is compared, so the name "m" on the usage line does not
    // matter.
    const std::string arguments = help.substr(help.find("Arguments:\n"));
    EXPECT_EQ(arguments, "Arguments:\n"
                         "  FILE           The save state to open in Step 1, which may lie in any folder\n"
                         "                 the user can read and write, on any drive.\n");

    // A line is at most 79 columns wide, and a word longer than a line is cut.
    syntax.argumentHelp = std::string(60, 'a') + " bb " + std::string(70, 'c');
    const std::string cut = toolkit::HelpText("m", syntax, Qt());
    EXPECT_EQ(cut.substr(cut.find("Arguments:\n")), "Arguments:\n"
                                                   "  FILE           " + std::string(60, 'a') + "\n"
                                                   "                 bb\n"
                                                   "                 " + std::string(62, 'c') + "\n"
                                                   "                 cccccccc\n");
}
