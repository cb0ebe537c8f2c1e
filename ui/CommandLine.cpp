/*
 * Reads the arguments with the toolkit's parser, describing one optional FILE, and turns the
 * result into a StartRequest. Help, version and parser errors end with the parser's status. More
 * than one file, or no display, ends with a one-line mistake. Otherwise the single file, if any,
 * becomes path-field text for OpenAtStart to put into Form1's Edit1.
 */
#include "CommandLine.h"

#include "Unit1.h"

#include "core/WinePath.h"
#include "toolkit/CommandLine.h"
#include "toolkit/System.h"

namespace {

constexpr const char* Program = "marlquill";

// A file named on the command line as the path field takes it: a Windows
// drive-letter path as given, for the Wine mapping to find; any other path
// made absolute against the working folder.
std::string PathFieldText(const std::string& argument)
{
    if (core::IsDriveLetterPath(argument))
        return argument;
    return toolkit::AbsoluteFilePath(argument);
}

} // namespace

StartRequest ReadCommandLine(int argc, char** argv)
{
    toolkit::CommandLineSyntax syntax;
    syntax.program = Program;
    syntax.version = MARLQUILL_VERSION;
    syntax.versionText = std::string(Program) + " " + MARLQUILL_VERSION +
                         "\n"
                         "Copyright (C) 2026 The Marlquill developers\n"
                         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                         "This is free software: you are free to change and redistribute it.\n"
                         "There is NO WARRANTY, to the extent permitted by law.\n";
    syntax.description = "Edits the items and the money of a HelloGB save state.";
    syntax.argument = "FILE";
    syntax.argumentHelp = "The save state to open in Step 1.";
    syntax.argumentSyntax = "[FILE]";
    const toolkit::CommandLine line = toolkit::ReadCommandLine(argc, argv, syntax);
    // A status set by the parser ends the program before any file is looked at.
    if (line.exitStatus)
        return {line.exitStatus, {}};
    const std::vector<std::string>& files = line.arguments;
    if (files.size() > 1) {
        std::string names;
        // This joins the names for the message, so "a.gs0 b.gs1" lists "a.gs0, b.gs1".
        for (const std::string& file : files)
            names += (names.empty() ? "" : ", ") + file;
        return {toolkit::CommandLineMistake(
                    Program, "more than one file given (" + names + "); it opens one save state at a time"),
                {}};
    }
    // Too many files is reported before a missing display. This case prints through the same
    // message function but returns 1.
    if (!line.cannotShowWindows.empty()) {
        toolkit::CommandLineMistake(Program, line.cannotShowWindows);
        return {1, {}};
    }
    StartRequest request;
    if (!files.empty())
        request.file = PathFieldText(files.front());
    return request;
}

void OpenAtStart(const StartRequest& request)
{
    // Needs Form1 to have been created. With no file named, the field keeps its default path.
    if (!request.file.empty())
        Form1->Edit1->setText(request.file);
}
