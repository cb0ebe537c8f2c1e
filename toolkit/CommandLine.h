// The command line as the platform's desktop programs read it: the program's
// own options --help and --version, its positional arguments, and whatever
// options the platform's toolkit takes for itself, which are let through.
// The rule is written once here; a half says how its platform hands the
// arguments over, which options its toolkit takes, and where the lines go.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {

struct CommandLineSyntax {
    std::string program;        // "marlquill"
    std::string version;        // "1.0.0"
    std::string versionText;    // what --version prints, whole
    std::string description;    // the first line of the help
    std::string argument;       // the positional argument's name: "FILE"
    std::string argumentHelp;   // what it is
    std::string argumentSyntax; // how the usage line shows it: "[FILE]"
};

struct CommandLine {
    // Set when the program ends at once with this status: 0 after --help or
    // --version (printed), 2 after a mistake (reported).
    std::optional<int> exitStatus;
    std::vector<std::string> arguments; // the positional ones, UTF-8
    // Why no window could be shown (no display to show it on), in one line;
    // empty when windows can be shown.
    std::string cannotShowWindows;
};

// Reads the process's own command line before any window exists, so that
// --help works without a display. main()'s argc and argv are what Qt reads;
// on Windows the arguments come from the process's wide command line
// instead, whatever argv holds, since argv spells them in the ANSI code page.
CommandLine ReadCommandLine(int argc, char** argv, const CommandLineSyntax& syntax);

// Reports a mistake on the command line in one line, "program: text", as
// the platform shows such lines; returns the exit status for it, 2.
int CommandLineMistake(const std::string& program, const std::string& text);

// ---------------------------------------------------------------- the rule

// What a platform adds to the program's own options.
struct PlatformOptions {
    // More names of the help option: "?" makes -? ask for the help too.
    std::vector<std::string> moreHelpNames;
    // Words that ask for the help where an option may stand: "/?".
    std::vector<std::string> helpWords;
    // The options the platform's toolkit takes out of the command line
    // itself: let through, never described.
    struct PassThrough {
        std::string name;
        bool takesValue;
    };
    std::vector<PassThrough> passThrough;
};

// What a command line comes to.
struct CommandLineReading {
    std::optional<int> exitStatus; // as in CommandLine
    std::string output;            // for standard output: the help or the version
    std::string error;             // for standard error: the line that reports a mistake
    std::vector<std::string> arguments;
    // The pass-through options given, each with its last value (empty for
    // one that takes none).
    std::map<std::string, std::string> platformValues;
};

// Reads the arguments after the program's name as Qt's command-line parser
// reads words: "-name" and "--name" alike, a value after "=" or as the next
// argument, "--" ends the options and "-" is an argument. The options are
// -h and --help, -v and --version, and the platform's; --help wins over
// --version, and any mistake wins over both: an unknown option (all of them
// are named), a value missing or one given to an option that takes none.
// calledAs is the program's name as the usage line shows it.
CommandLineReading ParseCommandLine(const std::string& calledAs, const std::vector<std::string>& arguments,
                                    const CommandLineSyntax& syntax, const PlatformOptions& platform);

// The help: the usage line, the description, the options and the argument,
// each described in a column, wrapped to 79 columns.
std::string HelpText(const std::string& calledAs, const CommandLineSyntax& syntax, const PlatformOptions& platform);

// "program: text" and a line break.
std::string MistakeLine(const std::string& program, const std::string& text);

} // namespace toolkit
