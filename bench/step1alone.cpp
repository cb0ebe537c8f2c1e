// The program's start-up with only the Step 1 window created: the same
// application object and the same TForm1 as the program, without building
// the other four windows before Step 1 is shown. The bench times it beside
// the program to show what creating those windows up front costs.
#include "ui/Unit1.h"

#include "toolkit/Application.h"

int main(int argc, char** argv)
{
    toolkit::TApplication application(argc, argv);
    toolkit::Application->setTitle("Marlquill");
    toolkit::Application->CreateForm(Form1);
    return application.Run();
}
