// The command line as the platform's desktop programs read it: the program's
// own options --help and --version, its positional arguments, and whatever
// options the platform's toolkit takes for itself, which are let through.
#pragma once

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

} // namespace toolkit
