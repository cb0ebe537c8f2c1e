// The layout the three step windows share: a white band across the top
// holding the step's title, a separator line, and the forward button.
#pragma once

#include "toolkit/Controls.h"

namespace ui {

struct StepFrame {
    toolkit::TPanel* Panel1;
    toolkit::TLabel* Label1;
    toolkit::TPanel* Panel2;
    toolkit::TButton* Button1;
};

// bandLeft and lineLeft are where the band and the line start, left of the
// client area; titleWidth is the width of the title label.
StepFrame BuildStepFrame(QWidget* form, int bandLeft, int lineLeft, const QString& title, int titleWidth,
                         const QString& button);

} // namespace ui
