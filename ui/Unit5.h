// The Change Ball dialog: replaces the selected entry of the ball item list.
#pragma once

#include "ChangeDialog.h"

class TForm5 : public ui::ChangeDialog {
public:
    TForm5();

private:
    void Button1Click();
};

extern TForm5* Form5;
