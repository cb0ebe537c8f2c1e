#include "Project1.h"

#include "toolkit/Application.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    toolkit::TApplication application(argc, argv);
    // Ties the windows to the installed desktop entry (and its icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.marlquill.Marlquill"));
    CreateForms();
    return application.Run();
}
