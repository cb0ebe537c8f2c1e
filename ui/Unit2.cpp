#include "Unit2.h"

#include "ListBoxStrings.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

#include "core/Catalogue.h"
#include "core/ItemLists.h"
#include "toolkit/Ansi.h"

using namespace toolkit;

TForm2* Form2 = nullptr;

namespace {

const QString ChangedSinceLoadQuestion = QStringLiteral(
    "The save state has changed on disk since it was loaded, perhaps by the emulator. Write the lists shown "
    "here over it?");
const QString LoadIncompleteQuestion = QStringLiteral(
    "The item lists were not loaded completely from the save state. Write the lists shown here into it anyway?");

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
    QString names, quantities, itemCaption, item, quantityCaption, quantity;
};

ItemPage BuildItemPage(QWidget* page, const ItemPageNames& name, const QString& firstEntry)
{
    ItemPage items;
    items.names = new TListBox(page, name.names, QRect(112, 40, 193, 129));
    items.names->addItem(firstEntry);
    // The quantities are never shown; they only sit beside the names.
    items.quantities = new TListBox(page, name.quantities, QRect(472, 32, 73, 129));
    items.quantities->addItem(QStringLiteral("13"));
    items.quantities->setVisible(false);
    items.quantities->setEnabled(false);

    items.itemCaption = new TLabel(page, name.itemCaption, QPoint(328, 56), QStringLiteral("Item:"));
    items.item = new TLabel(page, name.item, QPoint(344, 72), QStringLiteral("Item:"));
    items.quantityCaption = new TLabel(page, name.quantityCaption, QPoint(328, 104), QStringLiteral("Quantity:"));
    items.quantity = new TLabel(page, name.quantity, QPoint(344, 120), QStringLiteral("Item:"));
    for (TLabel* detail : {items.item, items.quantity}) {
        QFont bold = detail->font();
        bold.setBold(true);
        detail->setFont(bold);
        detail->adjustSize();
        SetTextColor(detail, Qt::red);
    }
    return items;
}

// Shows the name and quantity of a name list's selected entry in two labels.
void ShowSelectedEntry(TListBox* names, TListBox* quantities, TLabel* item, TLabel* quantity)
{
    const int index = names->ItemIndex();
    item->setCaption(toolkit::fromAnsi(ui::ListBoxStrings(names).get(index)));
    quantity->setCaption(toolkit::fromAnsi(ui::ListBoxStrings(quantities).get(index)));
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
    : ui::StepWindow(ui::StepLayout().title(QStringLiteral("Step 2 "), 162).bandLeft(-11).lineLeft(-59).button(
          QStringLiteral("Next --->")))
{
    setPlace(195, 112);
    setClientSize(518, 340);

    Label2 = new TLabel(this, QStringLiteral("Label2"), QPoint(8, 64),
                        QStringLiteral("Please make the required changes, and click 'Next' to save your changes!"));
    TabbedNotebook1 = new TTabbedNotebook(this, QStringLiteral("TabbedNotebook1"), QRect(16, 83, 489, 209),
                                          {QStringLiteral("Money"), QStringLiteral("Main Items"),
                                           QStringLiteral("Ball Items")});

    QWidget* money = TabbedNotebook1->Page(MoneyPage);
    Label3 = new TLabel(money, QStringLiteral("Label3"), QPoint(24, 16),
                        QStringLiteral("Do you want to have all the money in the world? Oh well, in the game "
                                       "that is? Then check"));
    Label4 = new TLabel(money, QStringLiteral("Label4"), QPoint(24, 29),
                        QStringLiteral("the following button, because it will give you the maximum amount of "
                                       "money!"));
    CheckBox1 = new TCheckBox(money, QStringLiteral("CheckBox1"), QRect(64, 72, 97, 17),
                              QStringLiteral("Max Out Money"));

    QWidget* mainItems = TabbedNotebook1->Page(MainItemsPage);
    Label5 = new TLabel(mainItems, QStringLiteral("Label5"), QPoint(24, 16),
                        QStringLiteral("Here you can change what 'main items' you have in your list!"));
    const ItemPage main = BuildItemPage(mainItems,
                                        {QStringLiteral("ListBox1"), QStringLiteral("ListBox2"),
                                         QStringLiteral("Label6"), QStringLiteral("Label7"),
                                         QStringLiteral("Label8"), QStringLiteral("Label9")},
                                        QString());
    ListBox1 = main.names;
    ListBox2 = main.quantities;
    Label6 = main.itemCaption;
    Label7 = main.item;
    Label8 = main.quantityCaption;
    Label9 = main.quantity;

    const ItemPage balls = BuildItemPage(TabbedNotebook1->Page(BallItemsPage),
                                         {QStringLiteral("ListBox3"), QStringLiteral("ListBox4"),
                                          QStringLiteral("Label11"), QStringLiteral("Label12"),
                                          QStringLiteral("Label13"), QStringLiteral("Label14")},
                                         QStringLiteral("Master Ball"));
    ListBox3 = balls.names;
    ListBox4 = balls.quantities;
    Label11 = balls.itemCaption;
    Label12 = balls.item;
    Label13 = balls.quantityCaption;
    Label14 = balls.quantity;

    TabbedNotebook1->setPageIndex(BallItemsPage);

    Timer2 = new TTimer(this, QStringLiteral("Timer2"), 20, false);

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
    // Lists that do not describe the file (it changed since the load, or the
    // load stopped early and left placeholders or a part of the lists) are
    // written only when the user says so; nothing is written before that.
    const core::WriteCheck check = core::WriteItemListsIfUnchanged(
        Form1->SaveStatePath(), ListBoxItemLists(this).lists(), CheckBox1->isChecked(), Loaded);
    if (check != core::WriteCheck::Written) {
        const QString question = check == core::WriteCheck::ChangedSinceLoad ? ChangedSinceLoadQuestion
                                                                             : LoadIncompleteQuestion;
        if (AskYesNo(question, TAnswer::No) != TAnswer::Yes)
            return;
        core::WriteItemLists(Form1->SaveStatePath(), ListBoxItemLists(this).lists(), CheckBox1->isChecked());
    }
    Hide();
    Form4->Show();
}
