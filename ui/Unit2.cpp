#include "Unit2.h"

#include "ListBoxStrings.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

#include "core/ItemLists.h"
#include "toolkit/Ansi.h"

using namespace toolkit;

TForm2* Form2 = nullptr;

namespace {

constexpr int MoneyPage = 0;
constexpr int MainItemsPage = 1;
constexpr int BallItemsPage = 2;

// The list and detail controls of an item page; both item pages have them
// at the same places.
struct ItemPage {
    TListBox* names;
    TListBox* quantities;
    TLabel* itemCaption;
    TLabel* item;
    TLabel* quantityCaption;
    TLabel* quantity;
};

ItemPage BuildItemPage(QWidget* page, int listNumber, int firstLabel, const QString& firstName)
{
    auto label = [&](int offset, const QPoint& where) {
        return new TLabel(page, QStringLiteral("Label%1").arg(firstLabel + offset), where, QStringLiteral("Item:"));
    };
    ItemPage items;
    items.names = new TListBox(page, QStringLiteral("ListBox%1").arg(listNumber), QRect(112, 40, 193, 129));
    items.names->addItem(firstName);
    // The quantities are never shown; they only sit beside the names.
    items.quantities =
        new TListBox(page, QStringLiteral("ListBox%1").arg(listNumber + 1), QRect(472, 32, 73, 129));
    items.quantities->addItem(QStringLiteral("13"));
    items.quantities->setVisible(false);
    items.quantities->setEnabled(false);

    items.itemCaption = label(0, QPoint(328, 56));
    items.item = label(1, QPoint(344, 72));
    items.quantityCaption = label(2, QPoint(328, 104));
    items.quantityCaption->setCaption(QStringLiteral("Quantity:"));
    items.quantity = label(3, QPoint(344, 120));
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
    : ui::StepWindow({-11, -59, QStringLiteral("Step 2 "), 162, QStringLiteral("Next --->")})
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
    const ItemPage main = BuildItemPage(mainItems, 1, 6, QString());
    ListBox1 = main.names;
    ListBox2 = main.quantities;
    Label6 = main.itemCaption;
    Label7 = main.item;
    Label8 = main.quantityCaption;
    Label9 = main.quantity;

    const ItemPage balls = BuildItemPage(TabbedNotebook1->Page(BallItemsPage), 3, 11,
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
    LoadState = 1;
}

void TForm2::Timer2Timer()
{
    if (LoadState == 1) {
        LoadState = 2;
        // Each code looked up also becomes the Change Item dialog's choice.
        core::LoadItemLists(Form1->SaveStatePath(), ListBoxItemLists(this).lists(),
                            [](std::uint8_t code) { Form3->ComboBox1->setItemIndex(code == 255 ? -1 : code); });
    }
    Timer2->setEnabled(false);
}

void TForm2::ListBox1Click()
{
    ShowSelectedEntry(ListBox1, ListBox2, Label7, Label9);
}

void TForm2::ListBox3Click()
{
    ShowSelectedEntry(ListBox3, ListBox4, Label12, Label14);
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
    core::WriteItemLists(Form1->SaveStatePath(), ListBoxItemLists(this).lists(), CheckBox1->isChecked());
    Hide();
    Form4->Show();
}
