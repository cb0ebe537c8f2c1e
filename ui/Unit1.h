// Step 1: the user names the save state to edit.
#pragma once

#include "StepWindow.h"

#include <string>

class TForm1 : public ui::StepWindow {
public:
    TForm1();

    toolkit::TLabel* Label2;
    toolkit::TEdit* Edit1;
    toolkit::TButton* Button2; // "Browse..."
    toolkit::TLabel* Label3;
    toolkit::TLabel* Label4;
    toolkit::TLabel* Label5;
    toolkit::TLabel* Label6;
    toolkit::TTimer* Timer1;

    // The save state's path as the file system takes it: Edit1's text now,
    // with a Windows drive letter mapped into the Wine prefix where no file
    // of the literal name exists.
    std::string SaveStatePath() const;

private:
    void FormCreate();
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void FileDropped(const std::string& path);
    // Where the file chooser starts: the folder of the path in Edit1 when
    // that folder exists, else the user's home.
    std::string BrowseFolder() const;
};

extern TForm1* Form1;
