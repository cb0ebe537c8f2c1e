/*
 * Saves the Change Ball dialog's choice. It accepts only names the ball rule allows, stores the
 * name into step 2's ball item list, refreshes the ball labels and hides the dialog.
 */
#include "Unit5.h"

#include "Unit2.h"

#include "core/ItemRules.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"

using namespace toolkit;

TForm5* Form5 = nullptr;

TForm5::TForm5() :
    ui::ChangeDialog(ui::ChangeDialogPlaces().label1(9, 8).saveButton(297, 110).maxButton(297, 85))
{
    setCaption("Change Ball");
    setBorderStyle(BorderStyle::Sizeable);
    setPlace(203, 111);
    setOuterSize(381, 165);
    Button1->OnClick = [this] { Button1Click(); };
}

void TForm5::Button1Click()
{
    const std::string name = SelectedName();
    if (!core::AllowedAsBall(name)) {
        ShowMessage("You must select a POKE BALL, GREAT BALL, ULTRA BALL or MASTER BALL. Only "
                    "these items may be used!");
        // On refusal nothing is stored and the dialog stays open for another choice.
        return;
    }
    // The ball names and their hidden quantities go together, because step 2's labels read both
    // lists at the same selected index.
    StoreIntoSelectedEntry(Form2->ListBox3, Form2->ListBox4, name);
    Form2->ShowSelectedBall();
    Hide();
}
