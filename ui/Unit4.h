// Step 3: the closing page after a successful write.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

class TForm4 : public toolkit::TForm {
public:
    TForm4();

    toolkit::TPanel* Panel1;
    toolkit::TLabel* Label1;
    toolkit::TLabel* Label2;
    toolkit::TLabel* Label3;
    toolkit::TLabel* Label4;
    toolkit::TPanel* Panel2;
    toolkit::TButton* Button1;

private:
    void Button1Click();
};

extern TForm4* Form4;
