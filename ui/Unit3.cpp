/*
 * Saves the Change Item dialog's choice. It checks the chosen name against the main-list rule,
 * stores it into step 2's main item list, refreshes step 2's labels and hides the dialog.
 */
#include "Unit3.h"

#include "Unit2.h"

#include "core/ItemRules.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"

using namespace toolkit;

TForm3* Form3 = nullptr;

TForm3::TForm3() :
    ui::ChangeDialog(ui::ChangeDialogPlaces().label1(8, 8).saveButton(288, 112).maxButton(294, 85))
{
    setCaption("Change Item");
    setBorderStyle(BorderStyle::Dialog);
    setPlace(340, 296);
    setClientSize(372, 146);
    Button1->OnClick = [this] { Button1Click(); };
}

void TForm3::Button1Click()
{
    const std::string name = SelectedName();
    if (!core::AllowedInMainList(name)) {
        ShowMessage("You have selected an item that cannot be used in the main item list!");
        // A refused name leaves the list untouched and the dialog open, so another item can be
        // picked.
        return;
    }
    StoreIntoSelectedEntry(Form2->ListBox1, Form2->ListBox2, name);
    Form2->ShowSelectedMainItem();
    Hide();
}
