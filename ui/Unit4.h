// Step 3: the closing page after a successful write.
#pragma once

#include "StepWindow.h"

class TForm4 : public ui::StepWindow {
public:
    TForm4();

    toolkit::TLabel* Label2;
    toolkit::TLabel* Label3;
    toolkit::TLabel* Label4;

private:
    void Button1Click();
};

extern TForm4* Form4;
