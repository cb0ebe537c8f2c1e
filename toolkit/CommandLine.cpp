/*
 * Parses a desktop program's command line and builds its help text. optionsFor builds the option
 * table with help at index 0, version at 1, then the platform's pass-through options.
 * ParseCommandLine scans the arguments against that table, collecting positional arguments,
 * pass-through values, unknown names and value mistakes. A mistake ends the reading with status 2,
 * then help or version with status 0. HelpText lays the described options out in columns through
 * describedLine and spelt.
 */
#include "CommandLine.h"

#include <algorithm>

namespace toolkit {
namespace {

struct Option {
    std::vector<std::string> names;
    bool takesValue = false;
    std::string description; // empty: not described
};

// The indexes of help and version in the table optionsFor builds; ParseCommandLine relies on this
// order.
enum : size_t { HelpOption, VersionOption };

std::vector<Option> optionsFor(const PlatformOptions& platform)
{
    std::vector<Option> options;
    // The platform's extra help names come first, so with "?" the help line starts "-?, -h,
    // --help".
    Option help{platform.moreHelpNames, false, "Displays help on commandline options."};
    help.names.push_back("h");
    help.names.push_back("help");
    options.push_back(help);
    options.push_back({{"v", "version"}, false, "Displays version information."});
    for (const PlatformOptions::PassThrough& option : platform.passThrough)
        options.push_back({{option.name}, option.takesValue, {}});
    return options;
}

// The option of that name, or options.size().
size_t find(const std::vector<Option>& options, const std::string& name)
{
    for (size_t i = 0; i < options.size(); ++i) {
        if (std::find(options[i].names.begin(), options[i].names.end(), name) != options[i].names.end())
            return i;
    }
    return options.size();
}

// A name and its description in two columns, the description wrapped at
// its spaces to fit 79 columns, its lines after the first below its first.
std::string describedLine(const std::string& name, size_t nameWidth, const std::string& description)
{
    const std::string indent = "  ";
    // The room left for the description: with nameWidth 20 it is 79 - (2 + 20 + 1) = 56.
    const size_t width = 79 - (indent.size() + nameWidth + 1);
    std::string text;
    std::string column = name;
    size_t start = 0;
    while (start < description.size()) {
        size_t end = description.size();
        if (end - start > width) {
            const size_t space = description.rfind(' ', start + width);
            // Breaks at the last space at or before start + width. With no such space after start,
            // the word is cut at exactly width characters.
            end = space != std::string::npos && space > start ? space : start + width;
        }
        // The first line pads the name to nameWidth. Later lines pad an empty column, which
        // indents them under the description. A name longer than nameWidth is kept whole and
        // pushes its description right.
        column.resize(std::max(column.size(), nameWidth), ' ');
        text += indent + column + " " + description.substr(start, end - start) + "\n";
        column.clear();
        start = end;
        // Skips the spaces at the break, so that no continuation line starts with one.
        while (start < description.size() && description[start] == ' ')
            ++start;
    }
    return text;
}

std::string spelt(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + std::string(name.size() == 1 ? "-" : "--") + name;
    return text;
}

} // namespace

std::string HelpText(const std::string& calledAs, const CommandLineSyntax& syntax, const PlatformOptions& platform)
{
    std::vector<std::pair<std::string, std::string>> described;
    for (const Option& option : optionsFor(platform)) {
        if (!option.description.empty())
            described.emplace_back(spelt(option.names) + (option.takesValue ? " <value>" : ""), option.description);
    }
    size_t nameWidth = 0;
    for (const auto& option : described)
        nameWidth = std::max(nameWidth, option.first.size());
    // Adds one column of room after the longest name, but never exceeds 50, so that a long name
    // cannot squeeze the descriptions.
    nameWidth = std::min<size_t>(nameWidth + 1, 50);

    std::string text = "Usage: " + calledAs + " [options] " + syntax.argumentSyntax + "\n" + syntax.description +
                       "\n\nOptions:\n";
    for (const auto& option : described)
        text += describedLine(option.first, nameWidth, option.second);
    return text + "\nArguments:\n" + describedLine(syntax.argument, nameWidth, syntax.argumentHelp);
}

std::string MistakeLine(const std::string& program, const std::string& text)
{
    return program + ": " + text + "\n";
}

CommandLineReading ParseCommandLine(const std::string& calledAs, const std::vector<std::string>& arguments,
                                    const CommandLineSyntax& syntax, const PlatformOptions& platform)
{
    const std::vector<Option> options = optionsFor(platform);
    CommandLineReading reading;
    std::vector<bool> given(options.size(), false);
    std::vector<std::string> unknown;
    std::string mistake; // about a value; the last one is told
    bool optionsOver = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Treated as a word rather than an option: anything after "--", a lone "-", any
        // one-character argument, or anything not starting with '-'. Help words count only before
        // "--".
        if (optionsOver || argument.size() < 2 || argument[0] != '-') {
            if (!optionsOver &&
                std::find(platform.helpWords.begin(), platform.helpWords.end(), argument) != platform.helpWords.end())
                given[HelpOption] = true;
            else
                reading.arguments.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsOver = true;
            continue;
        }
        // For example, "--style=fusion" gives dashes 2, assign 7 and name "style", while "-h"
        // gives name "h".
        const size_t dashes = argument[1] == '-' ? 2 : 1;
        const size_t assign = argument.find('=');
        const std::string name =
            argument.substr(dashes, assign == std::string::npos ? std::string::npos : assign - dashes);
        const size_t option = find(options, name);
        if (option == options.size()) {
            unknown.push_back(name);
            continue;
        }
        given[option] = true;
        std::string value;
        if (options[option].takesValue) {
            if (assign != std::string::npos) {
                value = argument.substr(assign + 1);
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken as the value even when it starts with '-'.
                value = arguments[++i];
            } else {
                // Each later value mistake overwrites this one.
                mistake = "Missing value after '" + argument + "'.";
                continue;
            }
        } else if (assign != std::string::npos) {
            mistake = "Unexpected value after '" + argument.substr(0, assign) + "'.";
            continue;
        }
        // Only pass-through options store values; a repeated one keeps its last value.
        if (option > VersionOption)
            reading.platformValues[name] = value;
    }

    // Unknown options are reported only when there was no value mistake.
    if (mistake.empty() && unknown.size() == 1) {
        mistake = "Unknown option '" + unknown.front() + "'.";
    } else if (mistake.empty() && unknown.size() > 1) {
        mistake = "Unknown options: ";
        for (size_t i = 0; i < unknown.size(); ++i)
            mistake += (i ? ", " : "") + unknown[i];
        mistake += ".";
    }
    // A fresh reading is returned, so positional arguments and platform values are dropped on a
    // mistake.
    if (!mistake.empty()) {
        CommandLineReading ending;
        ending.exitStatus = 2;
        ending.error = MistakeLine(syntax.program, mistake);
        return ending;
    }
    if (given[HelpOption] || given[VersionOption]) {
        CommandLineReading ending;
        ending.exitStatus = 0;
        // Help takes precedence when both help and version were given.
        ending.output = given[HelpOption] ? HelpText(calledAs, syntax, platform) : syntax.versionText;
        return ending;
    }
    return reading;
}

} // namespace toolkit
