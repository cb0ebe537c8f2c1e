// The windows' borders as Windows' own window styles: the three steps and
// Change Ball are sizeable windows with the title bar's system menu and its
// minimize and maximize buttons; Change Item has a dialog border and no
// title-bar buttons.
#include "../Driver.h"
#include "../WindowTest.h"

#include "toolkit/win32/Handles.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

TEST_F(WindowTest, TheBordersAreWindowsOwnStyles)
{
    constexpr LONG buttons = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    const struct {
        const char* name;
        const toolkit::TForm* form;
        bool sizeable;
    } cases[] = {
        {"Step 1", Form1, true},
        {"Step 2", Form2, true},
        {"Change Item", Form3, false},
        {"Step 3", Form4, true},
        {"Change Ball", Form5, true},
    };
    for (const auto& c : cases) {
        HWND window = toolkit::win32::HandleOf(c.form);
        ASSERT_NE(window, nullptr) << c.name;
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
        EXPECT_TRUE(style & WS_CAPTION) << c.name;
        EXPECT_EQ((style & buttons) == buttons, c.sizeable) << c.name;
        EXPECT_EQ((style & buttons) == 0, !c.sizeable) << c.name;
        EXPECT_EQ((style & WS_THICKFRAME) != 0, c.sizeable) << c.name;
        EXPECT_EQ((exStyle & WS_EX_DLGMODALFRAME) != 0, !c.sizeable) << c.name;
        // Tab and Enter among the controls need the dialog manager's
        // control-parent style.
        EXPECT_TRUE(exStyle & WS_EX_CONTROLPARENT) << c.name;
    }
}

// A window that has not been shown yet has no native window, and tells the
// frame its style will give it; the first window to appear is placed by
// that frame (expecting its own to be like it), so it must be the one the
// window gets.
TEST_F(WindowTest, AWindowNotShownYetTellsTheFrameItWillHave)
{
    const struct {
        const char* name;
        const toolkit::TForm* form;
    } cases[] = {
        {"Step 2", Form2},
        {"Change Item", Form3},
        {"Step 3", Form4},
        {"Change Ball", Form5},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.form->Visible()) << c.name;
        const toolkit::Margins expected = c.form->FrameMargins();
        EXPECT_FALSE(expected.isNull()) << c.name;
        ASSERT_NE(toolkit::win32::HandleOf(c.form), nullptr) << c.name; // makes it
        const toolkit::Margins made = c.form->FrameMargins();
        EXPECT_EQ(made.left, expected.left) << c.name;
        EXPECT_EQ(made.top, expected.top) << c.name;
        EXPECT_EQ(made.right, expected.right) << c.name;
        EXPECT_EQ(made.bottom, expected.bottom) << c.name;
    }
}
