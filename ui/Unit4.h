// Step 3: the closing page after a successful write.
#pragma once

#include "StepWindow.h"

#include <string>

class TForm4 : public ui::StepWindow {
public:
    TForm4();

    // Where the copy of the save state as it was before the write lies;
    // empty: the write went ahead without a copy.
    void ShowCopy(const std::string& copyPath);

    toolkit::TLabel* Label2;
    toolkit::TLabel* Label3;
    toolkit::TLabel* Label4;
    toolkit::TLabel* Label5;
    toolkit::TEdit* Edit1;

private:
    void Button1Click();
};

extern TForm4* Form4;
