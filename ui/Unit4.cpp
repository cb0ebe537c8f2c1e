#include "Unit4.h"

using namespace toolkit;

TForm4* Form4 = nullptr;

TForm4::TForm4()
    : ui::StepWindow(ui::StepLayout().title(QStringLiteral("Step 3 "), 162).bandLeft(-11).lineLeft(-59).button(
          QStringLiteral("Exit Now!")))
{
    setPosition(FormPosition::ScreenCenter);
    setClientSize(517, 339);

    Label2 = new TLabel(this, QStringLiteral("Label2"), QPoint(8, 64),
                        QStringLiteral("The changes you have made in your saved game have been saved!"));
    Label3 = new TLabel(this, QStringLiteral("Label3"), QPoint(8, 88),
                        QStringLiteral("You may now start HelloGB (or any other emulator that can load HelloGB "
                                       "saved games) and continue"));
    Label4 = new TLabel(this, QStringLiteral("Label4"), QPoint(8, 100),
                        QStringLiteral("playing. Some options might not be recognised at first. To fix this, "
                                       "simply enter another area (house, etc)."));

    Button1->OnClick = [this] { Button1Click(); };
}

void TForm4::Button1Click()
{
    Close();
}
