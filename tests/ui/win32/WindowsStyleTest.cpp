// The windows' borders as Windows' own window styles: the three steps and
// Change Ball are sizeable windows with the title bar's system menu and its
// minimize and maximize buttons; Change Item has a dialog border and no
// title-bar buttons. And the buttons' focus frame as Windows draws it.
#include "../Driver.h"
#include "../WindowTest.h"

#include "toolkit/Controls.h"
#include "toolkit/win32/Handles.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <vector>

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

namespace {

// The pixels of a button's client area as it paints them into a bitmap
// (WM_PRINTCLIENT, the path of its own painting), each as 0xRRGGBB, row
// after row.
std::vector<DWORD> ButtonPixels(HWND button)
{
    RECT area;
    GetClientRect(button, &area);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.right;
    info.bmiHeader.biHeight = -area.bottom; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    const auto* first = static_cast<const DWORD*>(bits);
    std::vector<DWORD> pixels(first, first + area.right * area.bottom);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    for (DWORD& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

bool Dark(DWORD pixel)
{
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r * 299 + g * 587 + b * 114 < 100 * 1000;
}

} // namespace

// The focus frame goes around a button's text, not through it: also on the
// small "<-- Max" button, whose text leaves the themed button's own margins
// no room.
TEST_F(WindowTest, TheFocusFrameGoesAroundTheButtonsText)
{
    startProgram();
    const struct {
        const char* name;
        toolkit::TForm* form;
        toolkit::TButton* button;
    } cases[] = {
        {"Change Item's \"<-- Max\"", Form3, Form3->Button2},
        {"Change Item's \"Save Now!\"", Form3, Form3->Button1},
        {"Change Ball's \"<-- Max\"", Form5, Form5->Button2},
    };
    for (const auto& c : cases) {
        c.form->Show();
        ASSERT_TRUE(driver::WaitUntilShown(c.form)) << c.name;
        HWND button = toolkit::win32::HandleOf(c.button);
        // Keyboard focus shows the frame (a key pressed in the window, as
        // Tab would, lifts the hiding of focus frames).
        SendMessageW(GetAncestor(button, GA_ROOT), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        SetFocus(nullptr);
        ASSERT_TRUE(driver::WaitFor([&] { return GetFocus() != button; })) << c.name;
        const std::vector<DWORD> unfocused = ButtonPixels(button);
        SetFocus(button);
        ASSERT_TRUE(driver::WaitFor([&] { return GetFocus() == button; })) << c.name;
        const std::vector<DWORD> focused = ButtonPixels(button);
        // The focus changes the border's colour too; the frame must leave
        // every pixel of the text as it is.
        int text = 0, crossed = 0;
        for (size_t i = 0; i < unfocused.size(); ++i) {
            if (Dark(unfocused[i])) {
                ++text;
                crossed += focused[i] != unfocused[i];
            }
        }
        ASSERT_GT(text, 0) << c.name << ": no text";
        EXPECT_EQ(crossed, 0) << c.name << ": the focus frame crosses the text";
        c.form->Hide();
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
