// The layout the three step windows share: a white band across the top
// holding the step's title, a separator line, and the forward button.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

namespace ui {

struct StepLayout {
    int bandLeft;   // where the band starts, left of the client area
    int lineLeft;   // where the separator line starts
    QString title;  // "Step 1", ...
    int titleWidth;
    QString button; // the forward button's caption
};

class StepWindow : public toolkit::TForm {
public:
    explicit StepWindow(const StepLayout& layout);

    toolkit::TPanel* Panel1;
    toolkit::TLabel* Label1;
    toolkit::TPanel* Panel2;
    toolkit::TButton* Button1;
};

} // namespace ui
