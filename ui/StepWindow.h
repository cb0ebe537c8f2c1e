// The layout the three step windows share: a white band across the top
// holding the step's title, a separator line, and the forward button.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

#include <string>

namespace ui {

// Where the frame of one step lies, given by name:
//   StepLayout().title("Step 1", 139).bandLeft(-8).lineLeft(-48).button("Next --->")
struct StepLayout {
    StepLayout& title(const std::string& text, int width)
    {
        titleText = text;
        titleWidth = width;
        return *this;
    }
    StepLayout& bandLeft(int x) { bandX = x; return *this; }
    StepLayout& lineLeft(int x) { lineX = x; return *this; }
    StepLayout& button(const std::string& caption) { buttonCaption = caption; return *this; }

    std::string titleText;     // "Step 1", ...
    int titleWidth = 0;
    int bandX = 0;         // where the white band starts, left of the client area
    int lineX = 0;         // where the separator line starts
    std::string buttonCaption; // the forward button's caption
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
