// The controls both change dialogs share: the item name chosen from the
// catalogue, the quantity, "Save Now!" and "<-- Max".
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/SpinEdit.h"

#include <string>

namespace ui {

struct ChangeDialogPlaces {
    QPoint label1;
    QPoint saveButton;
    QPoint maxButton;
};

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

// The last four bytes of a name, or the whole name when it is shorter.
std::string Tail(const std::string& name);

} // namespace ui
