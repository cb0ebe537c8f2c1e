#include "CommandLine.h"

#include "Unit1.h"

#include "toolkit/CommandLine.h"
#include "toolkit/System.h"

namespace {
constexpr const char* Program = "marlquill";
}

StartRequest ReadCommandLine(int argc, char** argv)
{
    const toolkit::CommandLine line =
        toolkit::ReadCommandLine(argc, argv,
                                 {Program, MARLQUILL_VERSION, "Edits the items and the money of a HelloGB save state.",
                                  "FILE", "The save state to open in Step 1.", "[FILE]"});
    if (line.exitStatus)
        return {line.exitStatus, {}};
    const std::vector<std::string>& files = line.arguments;
    if (files.size() > 1) {
        std::string names;
        for (const std::string& file : files)
            names += (names.empty() ? "" : ", ") + file;
        return {toolkit::CommandLineMistake(
                    Program, "more than one file given (" + names + "); it opens one save state at a time"),
                {}};
    }
    StartRequest request;
    if (!files.empty())
        request.file = toolkit::AbsoluteFilePath(files.front());
    return request;
}

void OpenAtStart(const StartRequest& request)
{
    if (!request.file.empty())
        Form1->Edit1->setText(request.file);
}
