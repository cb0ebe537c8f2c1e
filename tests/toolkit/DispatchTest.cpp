// The one place handlers are entered: an exception from a handler goes no
// further, and shows the error box with its text; a control's handler shows
// it at once, a timer's once its tick is over.
#include "ToolkitTest.h"

#include "toolkit/Controls.h"

#include <stdexcept>
#include <string>

using namespace toolkit;

namespace {

using DispatchTest = ToolkitTest;

// The full stop is added only when the text's last byte is above '.' in value: ')' (0x29) and ','
// (0x2C) lie below it and '.' equals it, so those texts stay as they are, while '/' (0x2F), a
// digit, a letter or the last byte of a multibyte character gets one; an empty text stays empty.
TEST(ErrorBoxText, FullStopOnlyAfterBytesAboveTheFullStop)
{
    const struct {
        std::string error;
        std::string shown;
    } cases[] = {
        {"File not found", "File not found."},
        {"I/O error 1005", "I/O error 1005."},
        {"List index out of bounds (-1)", "List index out of bounds (-1)"},
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"ends with a full stop.", "ends with a full stop."},
        {"ends with a comma,", "ends with a comma,"},
        {"ends with a slash/", "ends with a slash/."},
        {"Pok\u00E9", "Pok\u00E9."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolkit::ErrorBoxText(c.error), c.shown) << c.error;
}

TEST_F(DispatchTest, AnErrorInAHandlerShowsTheErrorBoxAtOnceOverTheWindowInFront)
{
    // A type not derived from std::exception, so the box can read no text from it and, as the last
    // case expects, shows "Unknown error." instead.
    struct NotAnException {};
    const struct {
        const char* what;
        void (*raise)();
        bool ownText; // the program gives the text of its errors
        std::string text;
    } cases[] = {
        {"a runtime error", [] { throw std::runtime_error("File not found"); }, false, "File not found."},
        {"a range error", [] { throw std::out_of_range("List index out of bounds (-1)"); }, false,
         "List index out of bounds (-1)"},
        {"with the program's text", [] { throw std::runtime_error("Pok\xE9"); }, true, "Pok\u00E9."},
        {"something else", [] { throw NotAnException(); }, false, "Unknown error."},
    };
    TForm* behind = ShownForm();
    TForm* front = ShownForm();
    auto* button = new TButton(front, "Button1", Rect(8, 8, 75, 25), "Go");
    bool after = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared each round so that only the case with its own text goes through the program's
        // converter; the converter gets the exception and returns the text, and the full stop rule
        // is still applied to what it returns.
        app_->ExceptionText = nullptr;
        if (c.ownText)
            app_->ExceptionText = [](const std::exception& e) {
                return std::string(e.what()) == "Pok\xE9" ? std::string("Pok\u00E9") : std::string(e.what());
            };
        button->OnClick = [&] {
            // Reset before the throw, so the check after the click proves the statement after the
            // throw was never reached.
            after = false;
            c.raise();
            after = true;
        };
        const size_t before = null::Boxes().size();
        null::Click(*button);
        EXPECT_FALSE(after);
        // Counting against the number before the click shows that the box came up during Click
        // itself, not on a later pass of the loop.
        ASSERT_EQ(null::Boxes().size(), before + 1) << "shown inside the click";
        const null::Box& box = null::Boxes().back();
        EXPECT_EQ(box.kind, null::Box::Kind::Error);
        EXPECT_EQ(box.caption, "Toolkit");
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.owner, front);
    }
    (void)behind;
}

TEST_F(DispatchTest, ATimersErrorBoxComesUpOnceTheTickIsOverAndTheTimerTicksOn)
{
    const struct {
        bool windowShown;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        FreshApplication();
        TForm* form = NewForm();
        if (c.windowShown)
            form->Show();
        int ticks = 0;
        auto* timer = new TTimer(form, "Timer1", 100, true);
        timer->OnTimer = [&ticks] {
            ++ticks;
            throw std::runtime_error("I/O error 5");
        };
        // With an interval of 100 and 250 passed, ticks fall at 100 and 200, so there are two
        // ticks and two boxes; each box is shown after its tick has returned, and with the window
        // hidden the box has no owner.
        null::Advance(250);
        EXPECT_EQ(ticks, 2);
        ASSERT_EQ(null::Boxes().size(), 2u);
        for (const null::Box& box : null::Boxes()) {
            EXPECT_FALSE(box.duringTimerTick);
            EXPECT_EQ(box.text, "I/O error 5.");
            EXPECT_EQ(box.owner, c.windowShown ? form : nullptr);
        }
        EXPECT_TRUE(timer->Enabled());
    }
}

TEST_F(DispatchTest, EveryHandlerOfAControlIsEnteredThere)
{
    TForm* form = ShownForm();
    auto* list = new TListBox(form, "ListBox1", Rect(8, 8, 100, 52));
    list->AddItem("a");
    auto* button = new TButton(form, "Button1", Rect(8, 70, 75, 25), "Go");
    const auto fail = [] { throw std::runtime_error("failed"); };
    list->OnClick = fail;
    list->OnDblClick = fail;
    button->OnClick = fail;
    // The double-click fires OnClick twice and OnDblClick once, giving three boxes; the click on
    // the button and Space on it add one each, five in all.
    null::DoubleClickRow(*list, 0); // OnClick twice and OnDblClick
    null::Click(*button);
    null::PressKey(KeyWithText(" ")); // the button has the focus
    EXPECT_EQ(null::Boxes().size(), 5u);
}

} // namespace
