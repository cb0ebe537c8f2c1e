#include "StepWindow.h"

namespace ui {

using namespace toolkit;

StepWindow::StepWindow(const StepLayout& layout)
{
    setCaption(QStringLiteral("Marlquill"));
    setBorderStyle(BorderStyle::Sizeable);

    Panel1 = new TPanel(this, QStringLiteral("Panel1"), QRect(layout.bandX, -48, 593, 105));
    Panel1->setColor(Qt::white);
    Label1 = new TLabel(Panel1, QStringLiteral("Label1"), QRect(24, 56, layout.titleWidth, 39), layout.titleText);
    Label1->setFont(ClassicFont(QStringLiteral("OCR A Extended"), 37, true, true));
    SetTextColor(Label1, Qt::red);
    // The stand-in font's line is taller than the title's 39 pixels; the room
    // it keeps above the capitals is what gives, not the descenders.
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Panel2 = new TPanel(this, QStringLiteral("Panel2"), QRect(layout.lineX, 304, 577, 3));
    Button1 = new TButton(this, QStringLiteral("Button1"), QRect(438, 312, 75, 23), layout.buttonCaption);
}

} // namespace ui
