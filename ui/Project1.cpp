#include "Project1.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Ansi.h"

#include "toolkit/Application.h"

void CreateForms()
{
    // Sets the title and the conversion for error texts, then creates the five forms in order from
    // Form1 to Form5.
    toolkit::Application->setTitle("Marlquill");
    // The core's error texts are Windows-1252, as its names are.
    toolkit::Application->ExceptionText = [](const std::exception& error) { return ui::FromAnsi(error.what()); };
    toolkit::Application->CreateForm(Form1);
    toolkit::Application->CreateForm(Form2);
    toolkit::Application->CreateForm(Form3);
    toolkit::Application->CreateForm(Form4);
    toolkit::Application->CreateForm(Form5);
}
