/*
 * Builds the controls the change dialogs share and converts between the catalogue's Windows-1252
 * names and the UTF-8 the combo box holds. The constructor fills the combo box from
 * core::Catalogue through FromAnsi and installs SpellsEntry as its matcher. SelectedName and
 * StoreIntoSelectedEntry convert back through ToAnsi and ListBoxStrings when a dialog stores its
 * choice into Step 2's lists.
 */
#include "ChangeDialog.h"

#include "Ansi.h"
#include "ListBoxStrings.h"

#include "core/Catalogue.h"
#include "core/ItemRules.h"

using namespace toolkit;

namespace ui {
namespace {

// A typed name picks the catalogue entry it spells, the letters a to z in
// any case; a character the catalogue's code page lacks spells nothing.
bool SpellsEntry(const std::string& entry, const std::string& typed)
{
    const std::string bytes = ToAnsi(typed);
    // If ToAnsi replaced a character with '?', the round trip no longer equals the typed text.
    // That keeps a lost character from matching an entry that really holds '?'.
    return FromAnsi(bytes) == typed && core::SameIgnoringAsciiCase(ToAnsi(entry), bytes);
}

} // namespace

ChangeDialog::ChangeDialog(const ChangeDialogPlaces& places)
{
    setRole(WindowRole::Dialog);
    Label1 = new TLabel(this, "Label1", places.label1At,
                        "You can now change the item. The new item will be saved as soon as you");
    Label2 = new TLabel(this, "Label2", Point{8, 19}, "close this window!");
    Label3 = new TLabel(this, "Label3", Point{70, 50}, "Item Name:");
    Label4 = new TLabel(this, "Label4", Point{70, 82}, "Quantity:");
    // Both headings get the same bold blue font, each starting from its own current font.
    for (TLabel* heading : {Label3, Label4}) {
        Font bold = heading->font();
        bold.bold = true;
        heading->setFont(bold);
        heading->setTextColor(colors::Blue);
    }

    ComboBox1 = new TComboBox(this, "ComboBox1", Rect(145, 48, 145, 21));
    std::vector<std::string> names;
    for (std::string_view name : core::Catalogue())
        names.push_back(FromAnsi(name));
    ComboBox1->AddItems(names); // in one insertion, not 255
    ComboBox1->setEntryMatcher(SpellsEntry);
    ComboBox1->setText("?");

    // The spin edit starts at MinQuantity and is limited to MinQuantity .. MaxQuantity with
    // QuantityDigits digits.
    SpinEdit1 = new TSpinEdit(this, "SpinEdit1", Rect(145, 80, 144, 22), {MinQuantity, MaxQuantity, QuantityDigits},
                              MinQuantity);
    ComboBox1->setLabelledBy(Label3);
    SpinEdit1->setLabelledBy(Label4);

    // Tab goes down the window: "<-- Max" stands above "Save Now!".
    Button2 = new TButton(this, "Button2", Rect(places.maxButtonAt, Size{43, 14}), "<-- Max");
    Button1 = new TButton(this, "Button1", Rect(places.saveButtonAt, Size{75, 25}), "Save Now!");
    Button2->OnClick = [this] { Button2Click(); };
}

std::string ChangeDialog::SelectedName() const
{
    // ItemIndex is negative when nothing is selected, which gives an empty name.
    const int index = ComboBox1->ItemIndex();
    return index < 0 ? std::string() : ToAnsi(ComboBox1->Items().at(static_cast<size_t>(index)));
}

void ChangeDialog::StoreIntoSelectedEntry(TListBox* names, TListBox* quantities, const std::string& name)
{
    // The names list's selection indexes both lists, so the two lists must stay parallel.
    const int index = names->ItemIndex();
    ListBoxStrings(names).put(index, name);
    // The quantity is stored as decimal text, for example 99 as "99".
    ListBoxStrings(quantities).put(index, std::to_string(SpinEdit1->Value()));
}

void ChangeDialog::Button2Click()
{
    SpinEdit1->setValue(MaxQuantity);
}

} // namespace ui
