// The spin edit: the keys it takes and refuses, pastes, how it reads its
// text, the clamp when it loses the focus, and the arrows' repeat.
#include "ToolkitTest.h"

#include "toolkit/SpinEdit.h"
#include "toolkit/System.h"

#include <functional>

using namespace toolkit;

namespace {

// Fixture for every spin edit test. Each test starts with a shown form that holds one spin edit
// and one button, on the fresh platform the base fixture makes.
class SpinEditTest : public ToolkitTest {
protected:
    SpinEditTest()
    {
        form_ = ShownForm();
        // The tests below bear out the meaning of these arguments: Up at 50 stays at 50, Down at 1
        // stays at 1, a 25-character paste keeps 24 characters, and the field starts at 7.
        spin_ = new TSpinEdit(form_, "SpinEdit1", Rect(8, 8, 80, 22), {1, 50, 24}, 7);
        button_ = new TButton(form_, "Button1", Rect(8, 40, 75, 25), "OK");
        // The click gives the field the focus, so each key the tests press reaches it rather than
        // the button.
        null::Click(*spin_);
    }

    // What the user puts in the field: all of it selected, and a paste.
    void PutInField(const std::string& text)
    {
        // Ctrl+A selects the whole text, so the paste replaces it instead of landing at the caret.
        // The ASSERT stops the test if the field changed or cut the text, because every later
        // check would then read input the case never meant.
        SetClipboardText(text);
        null::PressKey(Ctrl('a'));
        null::PressKey(Ctrl('v'));
        ASSERT_EQ(spin_->Text(), text);
    }

    TForm* form_ = nullptr;
    TSpinEdit* spin_ = nullptr;
    TButton* button_ = nullptr;
};

// Each case resets the value to 7, and typed text lands after it: "5" gives "75". A key's text is
// accepted or refused whole, so "5a" adds nothing and beeps. A comma beeps while the separator is
// "." but is taken when it is ",". Backspace empties the field silently.
TEST_F(SpinEditTest, TakesDigitsSignsAndTheDecimalSeparatorAndBeepsAtOtherKeys)
{
    const struct {
        std::string separator;
        KeyEvent key;
        std::string text;
        bool beeps;
    } cases[] = {
        {".", KeyWithText("5"), "75", false},  {".", KeyWithText("-"), "7-", false},
        {".", KeyWithText("+"), "7+", false},  {".", KeyWithText("."), "7.", false},
        {".", KeyWithText(","), "7", true},    {",", KeyWithText(","), "7,", false},
        {".", KeyWithText("a"), "7", true},    {".", KeyWithText("5a"), "7", true},
        {".", KeyWithText("\xC3\xA9"), "7", true}, {".", KeyWithText(" "), "7", true},
        {".", KeyOf(Key::Enter), "7", true},               {".", KeyWithText("\b"), "", false},
        {".", KeyOf(Key::Up), "8", false},     {".", KeyOf(Key::Down), "6", false},
        // Shortcuts are not typing.
        {".", Ctrl('a'), "7", false},          {".", Ctrl('x'), "7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key \"" + c.key.text + "\" " + std::to_string(static_cast<int>(c.key.key)));
        // The separator is set again on every case, so the case that switches it to "," does not
        // carry over into the next one.
        null::SetDecimalSeparator(c.separator);
        spin_->setValue(7);
        const int beeps = null::Beeps();
        null::PressKey(c.key);
        EXPECT_EQ(spin_->Text(), c.text);
        // The beeps are counted as a difference around this one press, so earlier beeps are
        // ignored and a refused key must beep exactly once.
        EXPECT_EQ(null::Beeps() - beeps, c.beeps ? 1 : 0);
    }
}

TEST_F(SpinEditTest, TheArrowKeysStepWithinTheRange)
{
    const struct {
        int from;
        Key key;
        std::string text;
    } cases[] = {
        {49, Key::Up, "50"}, {50, Key::Up, "50"}, {2, Key::Down, "1"}, {1, Key::Down, "1"},
    };
    for (const auto& c : cases) {
        spin_->setValue(c.from);
        null::PressKey(c.key);
        EXPECT_EQ(spin_->Text(), c.text) << c.from;
    }
}

TEST_F(SpinEditTest, APasteTakesTheFirstLineAsItIsUpToTheFieldsLength)
{
    const struct {
        bool replacing; // all of the field selected first
        std::string clipboard;
        std::string text;
    } cases[] = {
        {true, "42\nrest", "42"},  {true, "42\r\n", "42"}, {true, "abc", "abc"}, {false, "5", "75"},
        {true, "1234567890123456789012345", "123456789012345678901234"},          {true, "-1 000", "-1 000"},
    };
    for (const auto& c : cases) {
        spin_->setValue(7);
        SetClipboardText(c.clipboard);
        if (c.replacing)
            null::PressKey(Ctrl('a'));
        null::PressKey(Ctrl('v'));
        EXPECT_EQ(spin_->Text(), c.text) << c.clipboard;
    }
}

// Value() reads the text whole as an int. "70" gives 70 although it lies outside the range, so
// reading does not clamp. Anything that is not a whole int gives the minimum 1, including
// "2147483648", which is one more than the int maximum.
TEST_F(SpinEditTest, TheValueIsTheTextReadAsAWholeNumberOrElseTheMinimum)
{
    const struct {
        std::string text;
        int value;
    } cases[] = {
        {"12", 12}, {"+12", 12}, {"007", 7}, {"-3", -3}, {"0", 0}, {"70", 70}, {"", 1}, {"-", 1}, {"+", 1},
        {"1.5", 1}, {"abc", 1},  {"1 2", 1}, {"2147483647", 2147483647}, {"-2147483648", -2147483648LL},
        {"2147483648", 1},       {"99999999999", 1}, {"18446744073709551619", 1},
    };
    for (const auto& c : cases) {
        PutInField(c.text);
        EXPECT_EQ(spin_->Value(), c.value) << c.text;
    }
}

// Each of the three gestures is tried with every case, so the clamp must happen however the focus
// leaves.
TEST_F(SpinEditTest, LosingTheFocusPullsANumberOutsideTheRangeToTheNearestBound)
{
    const struct {
        const char* gesture;
        std::function<void()> leave;
    } gestures[] = {
        {"Tab", [] { null::PressKey(Key::Tab); }},
        {"a click on the button", [this] { null::Click(*button_); }},
        {"another window activated", [this] { ShownForm(); }},
    };
    const struct {
        std::string text;
        std::string after;
    } cases[] = {
        {"70", "50"}, {"-5", "1"}, {"0", "1"}, {"25", "25"}, {"50", "50"}, {"1", "1"},
        // Text that is no whole number stays as it is.
        {"abc", "abc"}, {"", ""}, {"99999999999", "99999999999"},
    };
    for (const auto& gesture : gestures) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(gesture.gesture) + ", \"" + c.text + "\"");
            // The previous gesture moved the focus away or brought another window to the front.
            // The form is therefore activated and the field clicked again before each case.
            null::ActivateWindow(*form_);
            null::Click(*spin_);
            PutInField(c.text);
            gesture.leave();
            // The focus must actually have left. Otherwise the text check below would pass without
            // any clamp having run.
            EXPECT_NE(null::FocusedControl(), spin_);
            EXPECT_EQ(spin_->Text(), c.after);
        }
    }
}

// Pressing steps once at once, once more at 400 ms, then every 100 ms. Held 1000 ms gives 1 + 1 +
// 6 steps (at 500 to 1000 ms), so 10 becomes 18. Held 700 ms going down gives 1 + 1 + 3 steps, so
// 10 becomes 5. The long holds stop at the bounds 50 and 1.
TEST_F(SpinEditTest, AnArrowHeldStepsOnceAgainAfter400MsThenEvery100Ms)
{
    const struct {
        int step;
        int from;
        long long heldMs;
        int value;
    } cases[] = {
        {1, 10, 0, 11},   {1, 10, 399, 11}, {1, 10, 400, 12}, {1, 10, 499, 12}, {1, 10, 500, 13},
        {1, 10, 599, 13}, {1, 10, 600, 14}, {1, 10, 1000, 18}, {-1, 10, 700, 5}, {1, 45, 5000, 50},
        {-1, 3, 5000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " from " + std::to_string(c.from) + ", held " +
                     std::to_string(c.heldMs) + " ms");
        spin_->setValue(c.from);
        null::PressArrow(*spin_, c.step);
        null::Advance(static_cast<int>(c.heldMs));
        EXPECT_EQ(spin_->Value(), c.value);
        null::ReleaseArrow(*spin_);
        // A further second after the release must add no step, so the repeat ends with the
        // release.
        null::Advance(1000);
        EXPECT_EQ(spin_->Value(), c.value) << "after the release";
    }
}

// After 450 ms the value is 12, from the press and the 400 ms step. The field is then made
// unreachable for 200 ms, across the 500 and 600 ms steps, and restored. The value must stay 12
// afterwards, so the repeat does not resume once the field can be reached again.
TEST_F(SpinEditTest, TheRepeatEndsWhenTheFieldCanNoLongerBeReached)
{
    const struct {
        const char* how;
        std::function<void()> make;
        std::function<void()> undo;
    } cases[] = {
        {"its window hidden", [this] { form_->Hide(); }, [this] { form_->Show(); }},
        {"disabled", [this] { spin_->setEnabled(false); },
         [this] { spin_->setEnabled(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        spin_->setValue(10);
        null::PressArrow(*spin_, 1);
        null::Advance(450);
        ASSERT_EQ(spin_->Value(), 12);
        c.make();
        null::Advance(200);
        c.undo();
        null::Advance(1000);
        EXPECT_EQ(spin_->Value(), 12);
        // The arrow is released at the end of each case, so the next case starts without a held
        // arrow.
        null::ReleaseArrow(*spin_);
    }
}

} // namespace
