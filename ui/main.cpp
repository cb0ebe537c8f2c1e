#include "Project1.h"

#include "toolkit/Application.h"

int main(int argc, char** argv)
{
    toolkit::TApplication application(argc, argv);
    CreateForms();
    return application.Run();
}
