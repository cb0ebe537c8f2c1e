#include "Unit3.h"

#include "Unit2.h"

#include "toolkit/Application.h"

using namespace toolkit;

TForm3* Form3 = nullptr;

TForm3::TForm3() : ui::ChangeDialog({QPoint(8, 8), QPoint(288, 112), QPoint(294, 85)})
{
    setCaption(QStringLiteral("Change Item"));
    setBorderStyle(BorderStyle::Dialog);
    setPlace(340, 296);
    setClientSize(372, 146);
    Button1->OnClick = [this] { Button1Click(); };
}

void TForm3::Button1Click()
{
    // Balls, the placeholder names and the bicycle have no place in the main
    // item list; an empty name would be written as an item nobody chose.
    const std::string name = SelectedName();
    if (name.empty() || name == "?" || name == "Teru-Sama" || name == "Bicycle" || ui::Tail(name) == "Ball") {
        ShowMessage(QStringLiteral("You have selected an item that cannot be used in the main item list!"));
        return;
    }
    StoreIntoSelectedEntry(Form2->ListBox1, Form2->ListBox2, name);
    Hide();
}
