#include "StepFrame.h"

namespace ui {

using namespace toolkit;

StepFrame BuildStepFrame(QWidget* form, int bandLeft, int lineLeft, const QString& title, int titleWidth,
                         const QString& button)
{
    StepFrame frame;
    frame.Panel1 = new TPanel(form, QStringLiteral("Panel1"), QRect(bandLeft, -48, 593, 105));
    frame.Panel1->setColor(Qt::white);
    frame.Label1 = new TLabel(frame.Panel1, QStringLiteral("Label1"), QRect(24, 56, titleWidth, 39), title);
    frame.Label1->setFont(ClassicFont(QStringLiteral("OCR A Extended"), 37, true, true));
    SetTextColor(frame.Label1, Qt::red);
    // The stand-in font's line is taller than the title's 39 pixels; the room
    // it keeps above the capitals is what gives, not the descenders.
    frame.Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    frame.Panel2 = new TPanel(form, QStringLiteral("Panel2"), QRect(lineLeft, 304, 577, 3));
    frame.Button1 = new TButton(form, QStringLiteral("Button1"), QRect(438, 312, 75, 23), button);
    return frame;
}

} // namespace ui
