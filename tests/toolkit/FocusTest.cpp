// The keyboard handed on when the control that has it is disabled: to the
// next one in its window's tab order that the user can reach, going round.
#include "ToolkitTest.h"

#include "toolkit/Controls.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

using namespace toolkit;

namespace {

using FocusTest = ToolkitTest;

TEST_F(FocusTest, AControlDisabledWithTheKeyboardHandsItOnInTheTabOrder)
{
    // Made in the order A, Label, B, C, D; the labels take no keyboard.
    const struct {
        const char* what;
        std::vector<std::pair<char, char>> tabOrder; // setTabOrder(first, second), in turn
        std::string unreachable;                     // beforehand: a capital disabled, a small letter hidden
        char focused;                                // then disabled
        char next;                                   // the control that has the keyboard then; 0: none
    } cases[] = {
        {"to the next one made", {}, "", 'A', 'B'},
        {"from the last one round to the first", {}, "", 'D', 'A'},
        {"past those disabled", {}, "B", 'A', 'C'},
        {"past those hidden", {}, "bc", 'A', 'D'},
        {"by the order the program gave", {{'A', 'D'}}, "", 'A', 'D'},
        {"by that order further on", {{'A', 'D'}}, "", 'D', 'B'},
        {"by that order round", {{'A', 'D'}, {'D', 'C'}}, "", 'B', 'A'},
        {"to nobody when no other can have it", {}, "BCD", 'A', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshApplication();
        TForm* form = NewForm();
        auto* a = new TEdit(form, "A", Rect(8, 8, 100, 21), "");
        new TLabel(form, "Label", Point{8, 40}, "Name:");
        auto* b = new TButton(form, "B", Rect(8, 70, 75, 25), "B");
        auto* cc = new TCheckBox(form, "C", Rect(8, 100, 75, 17), "C");
        auto* d = new TListBox(form, "D", Rect(8, 130, 100, 60));
        TControl* controls[] = {a, b, cc, d};
        const auto named = [&](char name) -> TControl* {
            for (TControl* control : controls) {
                if (control->Name() == std::string(1, static_cast<char>(std::toupper(name))))
                    return control;
            }
            return nullptr;
        };
        for (const auto& [first, second] : c.tabOrder)
            form->setTabOrder(named(first), named(second));
        for (char name : c.unreachable) {
            if (std::isupper(static_cast<unsigned char>(name)))
                named(name)->setEnabled(false);
            else
                named(name)->setVisible(false);
        }
        form->Show();
        named(c.focused)->SetFocus();
        ASSERT_EQ(null::FocusedControl(), named(c.focused));
        named(c.focused)->setEnabled(false);
        EXPECT_EQ(null::FocusedControl(), c.next ? named(c.next) : nullptr);
    }
}

TEST_F(FocusTest, DisablingAControlWithoutTheKeyboardLeavesItWhereItIs)
{
    TForm* form = NewForm();
    auto* first = new TEdit(form, "Edit1", Rect(8, 8, 100, 21), "");
    auto* second = new TEdit(form, "Edit2", Rect(8, 40, 100, 21), "");
    auto* third = new TEdit(form, "Edit3", Rect(8, 72, 100, 21), "");
    form->Show();
    third->SetFocus();
    second->setEnabled(false);
    first->setEnabled(false);
    EXPECT_EQ(null::FocusedControl(), third);
}

} // namespace
