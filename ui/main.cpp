#include "CommandLine.h"
#include "Project1.h"

#include "toolkit/Application.h"

int main(int argc, char** argv)
{
    const StartRequest request = ReadCommandLine(argc, argv);
    if (request.exitStatus)
        return *request.exitStatus;
    toolkit::TApplication application(argc, argv);
    // Ties the windows to the installed desktop entry (and its icon).
    application.setDesktopEntry("io.github.marlquill.Marlquill");
    CreateForms();
    OpenAtStart(request);
    return application.Run();
}
