#include "StepWindow.h"

namespace ui {

using namespace toolkit;

StepWindow::StepWindow(const StepLayout& layout)
{
    setCaption("Marlquill");
    setBorderStyle(BorderStyle::Sizeable);

    Panel1 = new TPanel(this, "Panel1", Rect(layout.bandX, -48, 593, 105));
    Panel1->setColor(colors::White);
    Label1 = new TLabel(Panel1, "Label1", Rect(24, 56, layout.titleWidth, 39), layout.titleText);
    Label1->setFont(Font{"OCR A Extended", 37, true, true});
    Label1->setTextColor(colors::Red);
    // The stand-in font's line is taller than the title's 39 pixels; the room
    // it keeps above the capitals is what gives, not the descenders.
    Label1->setLayout(TextLayout::Bottom);
    Panel2 = new TPanel(this, "Panel2", Rect(layout.lineX, 304, 577, 3));
    Button1 = new TButton(this, "Button1", Rect(438, 312, 75, 23), layout.buttonCaption);
}

} // namespace ui
