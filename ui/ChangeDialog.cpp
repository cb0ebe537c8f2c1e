#include "ChangeDialog.h"

#include "ListBoxStrings.h"

#include "core/Catalogue.h"
#include "toolkit/Ansi.h"

using namespace toolkit;

namespace ui {

ChangeDialog::ChangeDialog(const ChangeDialogPlaces& places)
{
    Label1 = new TLabel(this, QStringLiteral("Label1"), places.label1,
                        QStringLiteral("You can now change the item. The new item will be saved as soon as you"));
    Label2 = new TLabel(this, QStringLiteral("Label2"), QPoint(8, 19), QStringLiteral("close this window!"));
    Label3 = new TLabel(this, QStringLiteral("Label3"), QPoint(70, 50), QStringLiteral("Item Name:"));
    Label4 = new TLabel(this, QStringLiteral("Label4"), QPoint(70, 82), QStringLiteral("Quantity:"));
    for (TLabel* heading : {Label3, Label4}) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->adjustSize();
        SetTextColor(heading, Qt::blue);
    }

    ComboBox1 = new TComboBox(this, QStringLiteral("ComboBox1"), QRect(145, 48, 145, 21));
    QStringList names;
    for (std::string_view name : core::Catalogue())
        names << fromAnsi(name);
    ComboBox1->addItems(names); // in one insertion, not 255

    ComboBox1->setText(QStringLiteral("?"));

    SpinEdit1 = new TSpinEdit(this, QStringLiteral("SpinEdit1"), QRect(145, 80, 144, 22), 1, 99, 1, 2);

    Button1 = new TButton(this, QStringLiteral("Button1"), QRect(places.saveButton, QSize(75, 25)),
                          QStringLiteral("Save Now!"));
    Button2 = new TButton(this, QStringLiteral("Button2"), QRect(places.maxButton, QSize(43, 14)),
                          QStringLiteral("<-- Max"));
    Button2->OnClick = [this] { Button2Click(); };
}

std::string ChangeDialog::SelectedName() const
{
    const int index = ComboBox1->ItemIndex();
    return index < 0 ? std::string() : toAnsi(ComboBox1->itemText(index));
}

void ChangeDialog::StoreIntoSelectedEntry(TListBox* names, TListBox* quantities, const std::string& name)
{
    const int index = names->ItemIndex();
    ListBoxStrings(names).put(index, name);
    ListBoxStrings(quantities).put(index, std::to_string(SpinEdit1->Value()));
}

void ChangeDialog::Button2Click()
{
    SpinEdit1->setValue(99);
}

std::string Tail(const std::string& name)
{
    return name.size() <= 4 ? name : name.substr(name.size() - 4);
}

} // namespace ui
