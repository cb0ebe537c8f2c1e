// Step 2: the two item lists and the money, loaded once and written back on Next.
#pragma once

#include "StepWindow.h"

#include "core/ItemLists.h"

class TForm2 : public ui::StepWindow {
public:
    TForm2();

    toolkit::TLabel* Label2;
    toolkit::TTabbedNotebook* TabbedNotebook1;
    // Page "Money"
    toolkit::TLabel* Label3;
    toolkit::TLabel* Label4;
    toolkit::TCheckBox* CheckBox1;
    // Page "Main Items": names, and beside them the hidden quantities
    toolkit::TLabel* Label5;
    toolkit::TListBox* ListBox1;
    toolkit::TListBox* ListBox2;
    toolkit::TLabel* Label6;
    toolkit::TLabel* Label7;
    toolkit::TLabel* Label8;
    toolkit::TLabel* Label9;
    // Page "Ball Items"
    toolkit::TListBox* ListBox3;
    toolkit::TListBox* ListBox4;
    toolkit::TLabel* Label11;
    toolkit::TLabel* Label12;
    toolkit::TLabel* Label13;
    toolkit::TLabel* Label14;
    toolkit::TTimer* Timer2;

    // LoadStillToRun until the load has run, LoadHasRun once it has
    // (completely or not).
    static constexpr int LoadStillToRun = 1;
    static constexpr int LoadHasRun = 2;
    int LoadState = 0;
    // What the load read from the save state, beside the lists it filled;
    // Next writes without asking only over a file that still holds it.
    core::LoadedBytes Loaded;

    // Shows the selected entry's name and quantity beside its list, as a
    // click on it does; the change dialogs call them once they have stored
    // into the selected entry, so that the labels never describe an entry
    // as it was.
    void ShowSelectedMainItem();
    void ShowSelectedBall();

private:
    void FormCreate();
    void Timer2Timer();
    void ListBox1Click();
    void ListBox3Click();
    void ListBox1DblClick();
    void ListBox3DblClick();
    void Button1Click();
};

extern TForm2* Form2;
