// The controls both change dialogs share: the item name chosen from the
// catalogue, the quantity, "Save Now!" and "<-- Max".
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/SpinEdit.h"

#include <string>

namespace ui {

// Where the two dialogs differ in their layout, given by name:
//   ChangeDialogPlaces().label1(8, 8).saveButton(288, 112).maxButton(294, 85)
struct ChangeDialogPlaces {
    ChangeDialogPlaces& label1(int x, int y) { label1At = {x, y}; return *this; }
    ChangeDialogPlaces& saveButton(int x, int y) { saveButtonAt = {x, y}; return *this; }
    ChangeDialogPlaces& maxButton(int x, int y) { maxButtonAt = {x, y}; return *this; }

    toolkit::Point label1At;     // the first line of the explanation
    toolkit::Point saveButtonAt; // "Save Now!"
    toolkit::Point maxButtonAt;  // "<-- Max"
};

// The quantities a dialog offers: 1 to 99, at most two digits.
constexpr int MinQuantity = 1;
constexpr int MaxQuantity = 99;
constexpr int QuantityDigits = 2;

class ChangeDialog : public toolkit::TForm {
public:
    explicit ChangeDialog(const ChangeDialogPlaces& places);

    toolkit::TLabel* Label1;
    toolkit::TLabel* Label2;
    toolkit::TLabel* Label3;
    toolkit::TLabel* Label4;
    toolkit::TComboBox* ComboBox1;
    toolkit::TSpinEdit* SpinEdit1;
    toolkit::TButton* Button1;
    toolkit::TButton* Button2;

protected:
    // The catalogue name of the selected entry, as bytes; empty with none selected.
    std::string SelectedName() const;
    // Stores name and quantity into the selected entry of a Step 2 list pair.
    void StoreIntoSelectedEntry(toolkit::TListBox* names, toolkit::TListBox* quantities,
                                const std::string& name);

private:
    void Button2Click();
};

} // namespace ui
