// The Change Item dialog: replaces the selected entry of the main item list.
#pragma once

#include "ChangeDialog.h"

class TForm3 : public ui::ChangeDialog {
public:
    TForm3();

private:
    void Button1Click();
};

extern TForm3* Form3;
