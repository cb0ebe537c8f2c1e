#include "ChangeDialog.h"

#include "ListBoxStrings.h"

#include "core/Catalogue.h"
#include "core/ItemRules.h"
#include "toolkit/Ansi.h"

using namespace toolkit;

namespace ui {
namespace {

// A typed name picks the catalogue entry it spells, the letters a to z in
// any case; a character the catalogue's code page lacks spells nothing.
bool SpellsEntry(const QString& entry, const QString& typed)
{
    const std::string bytes = toAnsi(typed);
    return fromAnsi(bytes) == typed && core::SameIgnoringAsciiCase(toAnsi(entry), bytes);
}

} // namespace

ChangeDialog::ChangeDialog(const ChangeDialogPlaces& places)
{
    Label1 = new TLabel(this, QStringLiteral("Label1"), places.label1At,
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
    ComboBox1->setEntryMatcher(SpellsEntry);
    ComboBox1->setText(QStringLiteral("?"));

    SpinEdit1 = new TSpinEdit(this, QStringLiteral("SpinEdit1"), QRect(145, 80, 144, 22),
                              {MinQuantity, MaxQuantity, QuantityDigits}, MinQuantity);

    Button1 = new TButton(this, QStringLiteral("Button1"), QRect(places.saveButtonAt, QSize(75, 25)),
                          QStringLiteral("Save Now!"));
    Button2 = new TButton(this, QStringLiteral("Button2"), QRect(places.maxButtonAt, QSize(43, 14)),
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
    SpinEdit1->setValue(MaxQuantity);
}

} // namespace ui
