// Step 1: the user names the save state to edit.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

#include <string>

class TForm1 : public toolkit::TForm {
public:
    TForm1();

    toolkit::TPanel* Panel1;
    toolkit::TLabel* Label1;
    toolkit::TLabel* Label2;
    toolkit::TEdit* Edit1;
    toolkit::TLabel* Label3;
    toolkit::TLabel* Label4;
    toolkit::TLabel* Label5;
    toolkit::TLabel* Label6;
    toolkit::TPanel* Panel2;
    toolkit::TButton* Button1;
    toolkit::TTimer* Timer1;

    // The save state's path as the file system takes it: Edit1's text now.
    std::string SaveStatePath() const;

private:
    void FormCreate();
    void Timer1Timer();
    void Button1Click();
};

extern TForm1* Form1;
