#include "Unit2.h"

#include "Ansi.h"
#include "ListBoxStrings.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

#include "core/Backup.h"
#include "core/Catalogue.h"
#include "core/Errors.h"
#include "core/ItemLists.h"
#include "toolkit/Dialogs.h"

using namespace toolkit;

TForm2* Form2 = nullptr;

namespace {

constexpr const char* ChangedSinceLoadQuestion =
    "The save state has changed on disk since it was loaded, perhaps by the emulator. Write the lists shown "
    "here over it?";
constexpr const char* LoadIncompleteQuestion =
    "The item lists were not loaded completely from the save state. Write the lists shown here into it anyway?";

// The question when no copy of the file as it was could be made; reason is
// the error's text as the error box shows it, without its full stop.
std::string NoCopyQuestion(const std::string& reason)
{
    return "No copy of the save state could be made before writing (" + reason +
           "). Write the lists into it anyway?";
}

constexpr int MoneyPage = 0;
constexpr int MainItemsPage = 1;
constexpr int BallItemsPage = 2;

// The list and detail controls of an item page; both item pages have them
// at the same places, under names of their own.
struct ItemPage {
    TListBox* names;
    TListBox* quantities;
    TLabel* itemCaption;
    TLabel* item;
    TLabel* quantityCaption;
    TLabel* quantity;
};

struct ItemPageNames {
    std::string names, quantities, itemCaption, item, quantityCaption, quantity;
};

ItemPage BuildItemPage(TTabPage* page, const ItemPageNames& name, const std::string& firstEntry)
{
    ItemPage items;
    items.names = new TListBox(page, name.names, Rect(112, 40, 193, 129));
    items.names->AddItem(firstEntry);
    // The quantities are never shown; they only sit beside the names.
    items.quantities = new TListBox(page, name.quantities, Rect(472, 32, 73, 129));
    items.quantities->AddItem("13");
    items.quantities->setVisible(false);
    items.quantities->setEnabled(false);

    items.itemCaption = new TLabel(page, name.itemCaption, Point{328, 56}, "Item:");
    items.item = new TLabel(page, name.item, Point{344, 72}, "Item:");
    items.quantityCaption = new TLabel(page, name.quantityCaption, Point{328, 104}, "Quantity:");
    items.quantity = new TLabel(page, name.quantity, Point{344, 120}, "Item:");
    // The details are read as "Item:" and "Quantity:" with what they show.
    items.item->setLabelledBy(items.itemCaption);
    items.quantity->setLabelledBy(items.quantityCaption);
    for (TLabel* detail : {items.item, items.quantity}) {
        Font bold = detail->font();
        bold.bold = true;
        detail->setFont(bold);
        detail->setTextColor(colors::Red);
    }
    return items;
}

// Shows the name and quantity of a name list's selected entry in two labels.
void ShowSelectedEntry(TListBox* names, TListBox* quantities, TLabel* item, TLabel* quantity)
{
    const int index = names->ItemIndex();
    item->setCaption(ui::FromAnsi(ui::ListBoxStrings(names).get(index)));
    quantity->setCaption(ui::FromAnsi(ui::ListBoxStrings(quantities).get(index)));
}

// The four list boxes as the core fills and reads them.
struct ListBoxItemLists {
    explicit ListBoxItemLists(const TForm2* form)
        : mainNames(form->ListBox1), mainQuantities(form->ListBox2), ballNames(form->ListBox3),
          ballQuantities(form->ListBox4)
    {
    }
    core::ItemLists lists() { return {mainNames, mainQuantities, ballNames, ballQuantities}; }

    ui::ListBoxStrings mainNames, mainQuantities, ballNames, ballQuantities;
};

} // namespace

TForm2::TForm2()
    : ui::StepWindow(ui::StepLayout().title("Step 2 ", 162).bandLeft(-11).lineLeft(-59).button("Next --->"))
{
    setPlace(195, 112);
    setClientSize(518, 340);

    Label2 = new TLabel(this, "Label2", Point{8, 64},
                        "Please make the required changes, and click 'Next' to save your changes!");
    TabbedNotebook1 = new TTabbedNotebook(this, "TabbedNotebook1", Rect(16, 83, 489, 209),
                                          {"Money", "Main Items", "Ball Items"});

    TTabPage* money = TabbedNotebook1->Page(MoneyPage);
    Label3 = new TLabel(money, "Label3", Point{24, 16},
                        "Do you want to have all the money in the world? Oh well, in the game that is? Then "
                        "check");
    Label4 = new TLabel(money, "Label4", Point{24, 29},
                        "the following button, because it will give you the maximum amount of money!");
    CheckBox1 = new TCheckBox(money, "CheckBox1", Rect(64, 72, 97, 17), "Max Out Money");

    TTabPage* mainItems = TabbedNotebook1->Page(MainItemsPage);
    Label5 = new TLabel(mainItems, "Label5", Point{24, 16},
                        "Here you can change what 'main items' you have in your list!");
    const ItemPage main =
        BuildItemPage(mainItems, {"ListBox1", "ListBox2", "Label6", "Label7", "Label8", "Label9"}, std::string());
    ListBox1 = main.names;
    // No label stands beside the name lists: each is read by its page.
    ListBox1->setAccessibleName(mainItems->Caption(), Label5->Caption());
    ListBox2 = main.quantities;
    Label6 = main.itemCaption;
    Label7 = main.item;
    Label8 = main.quantityCaption;
    Label9 = main.quantity;

    const ItemPage balls = BuildItemPage(TabbedNotebook1->Page(BallItemsPage),
                                         {"ListBox3", "ListBox4", "Label11", "Label12", "Label13", "Label14"},
                                         "Master Ball");
    ListBox3 = balls.names;
    ListBox3->setAccessibleName(TabbedNotebook1->Page(BallItemsPage)->Caption());
    ListBox4 = balls.quantities;
    Label11 = balls.itemCaption;
    Label12 = balls.item;
    Label13 = balls.quantityCaption;
    Label14 = balls.quantity;

    TabbedNotebook1->setPageIndex(BallItemsPage);

    Timer2 = new TTimer(this, "Timer2", 20, false);

    Timer2->OnTimer = [this] { Timer2Timer(); };
    ListBox1->OnClick = [this] { ListBox1Click(); };
    ListBox3->OnClick = [this] { ListBox3Click(); };
    ListBox1->OnDblClick = [this] { ListBox1DblClick(); };
    ListBox3->OnDblClick = [this] { ListBox3DblClick(); };
    // Enter opens the dialogs too, for users of the keyboard alone.
    ListBox1->setEnterActsAsDoubleClick(true);
    ListBox3->setEnterActsAsDoubleClick(true);
    Button1->OnClick = [this] { Button1Click(); };
    OnCreate = [this] { FormCreate(); };
}

void TForm2::FormCreate()
{
    LoadState = LoadStillToRun;
}

void TForm2::Timer2Timer()
{
    if (LoadState == LoadStillToRun) {
        LoadState = LoadHasRun;
        // Each code looked up also becomes the Change Item dialog's choice.
        core::LoadItemLists(
            Form1->SaveStatePath(), ListBoxItemLists(this).lists(),
            [](std::uint8_t code) {
                // Code 255 has no catalogue entry: nothing is selected.
                Form3->ComboBox1->setItemIndex(code < core::CatalogueSize ? code : -1);
            },
            &Loaded);
    }
    Timer2->setEnabled(false);
}

void TForm2::ShowSelectedMainItem()
{
    ShowSelectedEntry(ListBox1, ListBox2, Label7, Label9);
}

void TForm2::ShowSelectedBall()
{
    ShowSelectedEntry(ListBox3, ListBox4, Label12, Label14);
}

void TForm2::ListBox1Click()
{
    ShowSelectedMainItem();
}

void TForm2::ListBox3Click()
{
    ShowSelectedBall();
}

void TForm2::ListBox1DblClick()
{
    Form3->Show();
}

void TForm2::ListBox3DblClick()
{
    Form5->Show();
}

void TForm2::Button1Click()
{
    // Right before the first byte goes to disk, the file as it is then is
    // copied into the user's folder of copies; where no copy can be made,
    // the write stops there, with nothing written.
    std::string copy;
    std::string noCopyReason;
    const core::BeforeWriting backUp = [&] {
        try {
            copy = core::BackUpSaveState(Form1->SaveStatePath());
            return true;
        } catch (const core::Error& error) {
            noCopyReason = ui::FromAnsi(error.what());
            return false;
        }
    };
    // Lists that do not describe the file (it changed since the load, or the
    // load stopped early and left placeholders or a part of the lists) are
    // written only when the user says so; nothing is written before that.
    core::WriteCheck check = core::WriteItemListsIfUnchanged(
        Form1->SaveStatePath(), ListBoxItemLists(this).lists(), CheckBox1->Checked(), Loaded, backUp);
    if (check == core::WriteCheck::ChangedSinceLoad || check == core::WriteCheck::LoadIncomplete) {
        const char* question = check == core::WriteCheck::ChangedSinceLoad ? ChangedSinceLoadQuestion
                                                                             : LoadIncompleteQuestion;
        if (AskYesNo(question, TAnswer::No) != TAnswer::Yes)
            return;
        const bool written =
            core::WriteItemLists(Form1->SaveStatePath(), ListBoxItemLists(this).lists(), CheckBox1->Checked(), backUp);
        check = written ? core::WriteCheck::Written : core::WriteCheck::Stopped;
    }
    if (check == core::WriteCheck::Stopped) {
        while (!noCopyReason.empty() && noCopyReason.back() == '.')
            noCopyReason.pop_back();
        if (AskYesNo(NoCopyQuestion(noCopyReason), TAnswer::No) != TAnswer::Yes)
            return;
        core::WriteItemLists(Form1->SaveStatePath(), ListBoxItemLists(this).lists(), CheckBox1->Checked());
        copy.clear();
    }
    Form4->ShowCopy(copy);
    Hide();
    Form4->Show();
}
