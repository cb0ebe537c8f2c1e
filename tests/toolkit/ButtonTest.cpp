// Enter presses a button: the focused one, or the one a field's Enter
// presses, once however long it is held; while that button is disabled,
// Enter in the field beeps.
#include "ToolkitTest.h"

#include "toolkit/Controls.h"

using namespace toolkit;

namespace {

// A shown form with a field and a button whose handler counts clicks; Google Test builds a new
// fixture for each test.
class ButtonTest : public ToolkitTest {
protected:
    ButtonTest()
    {
        form_ = ShownForm();
        field_ = new TEdit(form_, "Edit1", Rect(8, 8, 200, 21), "");
        button_ = new TButton(form_, "Button1", Rect(8, 40, 75, 25), "Next");
        button_->OnClick = [this] { ++clicks_; };
    }

    TForm* form_ = nullptr;
    TEdit* field_ = nullptr;
    TButton* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ButtonTest, EnterPressesTheButtonOnceWhileHeldAndBeepsWhileItIsDisabled)
{
    const KeyEvent enter = KeyOf(Key::Enter);
    const struct {
        const char* where;
        bool onButton; // else in the field that presses it
        bool enabled;
        KeyEvent key;
        int clicks;
        int beeps;
    } cases[] = {
        {"in the field", false, true, enter, 1, 0},  {"in the field, held", false, true, Held(enter), 0, 0},
        {"in the field, with Ctrl", false, true, WithCtrl(enter), 0, 0},
        {"in the field, the button disabled", false, false, enter, 0, 1},
        {"in the field, the button disabled, held", false, false, Held(enter), 0, 0},
        {"on the button", true, true, enter, 1, 0},  {"on the button, held", true, true, Held(enter), 0, 0},
        {"on the button, with Ctrl", true, true, WithCtrl(enter), 0, 0},
    };
    // The link is set once for every case; each case re-enables the button before clicking, so a
    // case that disables it cannot change the next case's click.
    field_->setEnterPresses(button_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        button_->setEnabled(true);
        null::Click(c.onButton ? static_cast<TControl&>(*button_) : *field_);
        // Zeroed after the click, so a click that only moves the focus onto the button is not
        // counted.
        clicks_ = 0;
        button_->setEnabled(c.enabled);
        // Beeps keeps counting across cases, so only the difference made by this key press is
        // compared.
        const int beeps = null::Beeps();
        null::PressKey(c.key);
        EXPECT_EQ(clicks_, c.clicks);
        EXPECT_EQ(null::Beeps() - beeps, c.beeps);
    }
}

// The fixture is new for this test, so Beeps can be compared with 0 directly.
TEST_F(ButtonTest, AFieldPressesNoButtonUnlessSetTo)
{
    null::Click(*field_);
    null::PressKey(Key::Enter);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(null::Beeps(), 0);
}

} // namespace
