// The window-test driver on the Win32 half: input through SendInput, as the
// system queues a user's mouse and keyboard, and what the windows show read
// with their own messages; the waiting and the programs started are the
// harness's (Harness.cpp). Modal boxes are dialogs ("#32770"): a message box
// for the error box, the toolkit's dialog with a message box's controls for
// the message dialog, a task dialog for the question box.
#include "../Driver.h"
#include "Harness.h"
#include "Program.h"
#include "../SharedDriver.h"

#include "toolkit/Application.h"
#include "toolkit/System.h"
#include "toolkit/win32/Handles.h"
#include "toolkit/win32/Native.h"

#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

namespace driver {
namespace {

using harness::MachineCommand;
using harness::PumpUntil;
using harness::UnderWine;
using toolkit::win32::HandleOf;
using toolkit::win32::Scaled;
using toolkit::win32::Unscaled;
using toolkit::win32::Utf8;
using toolkit::win32::Wide;

using Clock = std::chrono::steady_clock;

// How long the system takes to hand a gesture's input to the windows, and
// the windows to answer it.
constexpr int SettleMs = 50;

// A window's outer rectangle, and the whole screen it is on (pixels at 96 dpi).
toolkit::Rect WindowRectangle(HWND hwnd)
{
    RECT outer{};
    if (hwnd)
        GetWindowRect(hwnd, &outer);
    return Unscaled(outer);
}

toolkit::Rect ScreenOfWindow(HWND hwnd)
{
    return hwnd ? toolkit::win32::ScreenOf(hwnd).value_or(toolkit::Rect()) : toolkit::Rect();
}

HWND H(const toolkit::TControl* control)
{
    HWND hwnd = HandleOf(control);
    EXPECT_NE(hwnd, nullptr) << "the control " << (control ? control->Name() : std::string("(null)"))
                             << " has no window";
    return hwnd;
}

// ---------------------------------------------------------------- input

// The last press of the left button that the system may still pair with the
// next one into a double-click: where and when the driver sent it.
struct LeftPress {
    bool pending = false;
    POINT at{};
    Clock::time_point sent;
};
LeftPress lastLeftPress;
POINT pointer{};

void send(std::vector<INPUT> inputs)
{
    if (inputs.empty())
        return;
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    EXPECT_EQ(sent, inputs.size()) << "SendInput: error " << GetLastError();
    for (const INPUT& input : inputs) {
        if (input.type != INPUT_MOUSE)
            continue;
        if (input.mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
            // Back from 0..65535 to the pixel, as the system scales it.
            pointer.x = static_cast<LONG>(static_cast<LONGLONG>(input.mi.dx) * GetSystemMetrics(SM_CXSCREEN) / 65536);
            pointer.y = static_cast<LONG>(static_cast<LONGLONG>(input.mi.dy) * GetSystemMetrics(SM_CYSCREEN) / 65536);
        }
        if (input.mi.dwFlags & MOUSEEVENTF_LEFTDOWN)
            lastLeftPress = {true, pointer, Clock::now()};
    }
}

void settle(int ms = SettleMs)
{
    PumpUntil({}, ms);
}

// A point of a control (its own pixels at 96 dpi, from its top left corner)
// on the screen. A window's own pixels start at its client area, as they do
// on the Qt half; a control's at its outer edge.
POINT ScreenPoint(const toolkit::TControl* control, toolkit::Point at)
{
    HWND hwnd = H(control);
    POINT point{Scaled(at.x), Scaled(at.y)};
    if (dynamic_cast<const toolkit::TForm*>(control)) {
        ClientToScreen(hwnd, &point);
    } else {
        RECT outer{};
        GetWindowRect(hwnd, &outer);
        point.x += outer.left;
        point.y += outer.top;
    }
    return point;
}

INPUT MouseInput(DWORD flags, POINT at = {})
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // 0..65535 across the primary screen; rounded up, so that the system's
        // scaling back (rounding down) lands on the pixel itself.
        const LONG width = GetSystemMetrics(SM_CXSCREEN);
        const LONG height = GetSystemMetrics(SM_CYSCREEN);
        input.mi.dx = static_cast<LONG>((static_cast<LONGLONG>(at.x) * 65536 + width - 1) / width);
        input.mi.dy = static_cast<LONG>((static_cast<LONGLONG>(at.y) * 65536 + height - 1) / height);
    }
    return input;
}

INPUT MoveTo(POINT at)
{
    return MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
}

std::pair<DWORD, DWORD> ButtonFlags(Button button)
{
    switch (button) {
    case Button::Right: return {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};
    case Button::Middle: return {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP};
    default: return {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    }
}

bool IsExtended(WORD vk)
{
    switch (vk) {
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
    case VK_INSERT: case VK_DELETE:
        return true;
    default:
        return false;
    }
}

INPUT KeyInput(WORD vk, bool up, bool extended = false)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended || IsExtended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// The keys held for "ctrl", "shift", "alt" and their joins with "+".
std::vector<WORD> HeldKeys(const std::string& held)
{
    std::vector<WORD> keys;
    if (held.find("ctrl") != std::string::npos)
        keys.push_back(VK_CONTROL);
    if (held.find("shift") != std::string::npos)
        keys.push_back(VK_SHIFT);
    if (held.find("alt") != std::string::npos)
        keys.push_back(VK_MENU);
    return keys;
}

// Presses and releases a key with keys held around it.
void Stroke(WORD vk, bool extended, std::vector<WORD> held)
{
    std::vector<INPUT> inputs;
    for (WORD key : held)
        inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(vk, false, extended));
    inputs.push_back(KeyInput(vk, true, extended));
    for (auto key = held.rbegin(); key != held.rend(); ++key)
        inputs.push_back(KeyInput(*key, true));
    send(inputs);
}

// A printable ASCII character as the keyboard layout types it: its key, with
// Shift where the layout needs it.
bool StrokeCharacter(wchar_t c, std::vector<WORD> held)
{
    const SHORT scan = VkKeyScanW(c);
    if (scan == -1)
        return false;
    const BYTE shifts = HIBYTE(scan);
    if ((shifts & 1) && std::find(held.begin(), held.end(), VK_SHIFT) == held.end())
        held.push_back(VK_SHIFT);
    if ((shifts & 2) && std::find(held.begin(), held.end(), VK_CONTROL) == held.end())
        held.push_back(VK_CONTROL);
    if ((shifts & 4) && std::find(held.begin(), held.end(), VK_MENU) == held.end())
        held.push_back(VK_MENU);
    Stroke(LOBYTE(scan), false, held);
    return true;
}

// Text outside the layout's keys: the system's packets of UTF-16 units, which
// reach the window as WM_CHAR.
void StrokeUnicode(const std::wstring& units)
{
    std::vector<INPUT> inputs;
    for (wchar_t unit : units) {
        for (bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = unit;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(input);
        }
    }
    send(inputs);
}

// ---------------------------------------------------------------- windows

bool WindowStable(HWND hwnd)
{
    // Placed and drawn: the window manager has framed and placed it (its
    // rectangle stays put) and nothing of it waits to be painted.
    RECT last{};
    GetWindowRect(hwnd, &last);
    int steady = 0;
    return PumpUntil(
        [&] {
            RECT now{};
            GetWindowRect(hwnd, &now);
            const bool same = EqualRect(&now, &last) != FALSE;
            last = now;
            steady = same && !GetUpdateRect(hwnd, nullptr, FALSE) ? steady + 1 : 0;
            return steady >= 3;
        },
        2000);
}

// Closes a window as the frame's close button does: the window manager's
// close request reaches the window as the system command SC_CLOSE, and not
// at all while the window is disabled (a modal box is up) or its system menu
// has no Close.
void RequestClose(HWND hwnd)
{
    if (!hwnd || !IsWindowEnabled(hwnd))
        return;
    if (HMENU menu = GetSystemMenu(hwnd, FALSE)) {
        const UINT state = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
        if (state == static_cast<UINT>(-1) || (state & (MF_DISABLED | MF_GRAYED)))
            return;
    }
    PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    settle(SettleMs + 100);
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

bool IsClass(HWND hwnd, const wchar_t* kind)
{
    return lstrcmpiW(ClassOf(hwnd).c_str(), kind) == 0;
}

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND ChildWithId(HWND parent, int id)
{
    for (HWND child : Children(parent))
        if (GetDlgCtrlID(child) == id)
            return child;
    return nullptr;
}

// The ids of a box's buttons by the names the tests give them.
int ButtonId(const std::string& name)
{
    if (name == "OK")
        return IDOK;
    if (name == "Yes")
        return IDYES;
    if (name == "No")
        return IDNO;
    if (name == "Cancel")
        return IDCANCEL;
    return 0;
}

// A message box keeps its text in the static with id 0xFFFF.
constexpr int MessageBoxTextId = 0xFFFF;

// The common dialog for a file to open: its list of file types (cmb1) and
// its file-name field beside Open and Cancel.
bool IsFileChooser(HWND box)
{
    HWND types = ChildWithId(box, cmb1);
    return types && lstrcmpiW(ClassOf(types).c_str(), L"ComboBox") == 0 && ChildWithId(box, IDCANCEL);
}

// The chooser's file-name field: the edit inside the name box (cmb13, a
// combo box, or a ComboBoxEx around one), or the plain edit edt1.
HWND FileNameField(HWND chooser)
{
    HWND box = ChildWithId(chooser, cmb13);
    if (box && IsWindowVisible(box)) {
        for (HWND child : Children(box))
            if (lstrcmpiW(ClassOf(child).c_str(), L"Edit") == 0)
                return child;
    }
    return ChildWithId(chooser, edt1);
}

// A text the native control keeps for entry i, read with its own messages.
std::string EntryText(HWND control, UINT lengthMessage, UINT textMessage, WPARAM i)
{
    const LRESULT length = SendMessageW(control, lengthMessage, i, 0);
    if (length < 0)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(control, textMessage, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return Utf8(text);
}

// ---------------------------------------------------------------- the X side

// The X window Wine shows a window as; 0 when there is none.
std::uint32_t XWindowOf(HWND hwnd)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(GetPropW(hwnd, L"__wine_x11_whole_window")));
}

// The X windows as the window manager stacks them, the lowest first.
std::vector<std::uint32_t> XStackingOrder()
{
    const std::string text = MachineCommand("xprop -root _NET_CLIENT_LIST_STACKING");
    std::vector<std::uint32_t> windows;
    for (std::size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2))
        windows.push_back(static_cast<std::uint32_t>(std::strtoul(text.c_str() + at, nullptr, 16)));
    return windows;
}

// Shown and not minimized, as the window manager has the X window.
bool XWindowNormal(std::uint32_t window)
{
    const std::string text = MachineCommand("xprop -id " + std::to_string(window) + " WM_STATE");
    return text.find("window state: Normal") != std::string::npos;
}

const toolkit::TForm* FormOfWindow(HWND hwnd)
{
    for (const toolkit::TForm* form : Forms())
        if (hwnd && HandleOf(form) == hwnd)
            return form;
    return nullptr;
}

bool FormShownOnScreen(const toolkit::TForm* form)
{
    HWND hwnd = HandleOf(form);
    if (!hwnd || !IsWindowVisible(hwnd) || IsIconic(hwnd))
        return false;
    const std::uint32_t window = UnderWine() ? XWindowOf(hwnd) : 0;
    return !window || XWindowNormal(window);
}

class Win32Box : public ModalBox {
public:
    explicit Win32Box(HWND box) : box_(box) {}
    const void* Window() const override { return box_; }

    std::string Kind() const override
    {
        if (!IsWindow(box_))
            return {};
        BoxLooks looks;
        looks.fileChooser = IsFileChooser(box_);
        static const HICON error = LoadIconW(nullptr, IDI_ERROR);
        static const HICON question = LoadIconW(nullptr, IDI_QUESTION);
        for (HWND child : Children(box_)) {
            if (!IsWindowVisible(child))
                continue;
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            if (IsClass(child, L"Static") && (style & SS_TYPEMASK) == SS_ICON) {
                const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                looks.icon = icon == error ? "error" : icon == question ? "question" : "other";
            } else if (IsClass(child, L"Button") &&
                       ((style & BS_TYPEMASK) == BS_PUSHBUTTON || (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)) {
                looks.buttons.push_back(WithoutMnemonic(toolkit::win32::WindowText(child)));
            }
        }
        looks.text = !Text().empty();
        return KindOfBox(looks);
    }
    std::string Caption() const override { return IsWindow(box_) ? toolkit::win32::WindowText(box_) : std::string(); }
    std::string Text() const override
    {
        if (!IsWindow(box_))
            return {};
        if (HWND text = ChildWithId(box_, MessageBoxTextId))
            return toolkit::win32::WindowText(text);
        // A task dialog: its content, the one static that shows text.
        for (HWND child : Children(box_)) {
            if (lstrcmpiW(ClassOf(child).c_str(), L"Static") != 0 || !IsWindowVisible(child))
                continue;
            const LONG type = GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK;
            if (type == SS_ICON || type == SS_BITMAP)
                continue;
            const std::string text = toolkit::win32::WindowText(child);
            if (!text.empty())
                return text;
        }
        return {};
    }
    std::string DefaultButton() const override
    {
        const LRESULT answer = IsWindow(box_) ? SendMessageW(box_, DM_GETDEFID, 0, 0) : 0;
        if (HIWORD(answer) != DC_HASDEFID)
            return {};
        switch (LOWORD(answer)) {
        case IDYES: return "Yes";
        case IDNO: return "No";
        case IDOK: return "OK";
        case IDCANCEL: return "Cancel";
        default: return {};
        }
    }
    bool Shown() const override { return IsWindow(box_) && IsWindowVisible(box_); }
    bool Active() const override
    {
        return Shown() && GetActiveWindow() == box_ && GetForegroundWindow() == box_;
    }
    const toolkit::TForm* Owner() const override
    {
        return IsWindow(box_) ? FormOfWindow(GetWindow(box_, GW_OWNER)) : nullptr;
    }
    std::vector<const toolkit::TForm*> FormsAbove() const override
    {
        std::vector<const toolkit::TForm*> above;
        if (!Shown())
            return above;
        if (const std::uint32_t box = UnderWine() ? XWindowOf(box_) : 0) {
            const std::vector<std::uint32_t> order = XStackingOrder();
            const auto at = std::find(order.begin(), order.end(), box);
            for (auto window = at == order.end() ? at : at + 1; window != order.end(); ++window) {
                for (const toolkit::TForm* form : Forms())
                    if (HandleOf(form) && XWindowOf(HandleOf(form)) == *window && FormShownOnScreen(form))
                        above.push_back(form);
            }
            return above;
        }
        // Windows' own z-order, the front first.
        for (HWND window = GetWindow(box_, GW_HWNDPREV); window; window = GetWindow(window, GW_HWNDPREV))
            if (const toolkit::TForm* form = FormOfWindow(window); form && FormShownOnScreen(form))
                above.push_back(form);
        return above;
    }
    toolkit::Rect Frame() const override { return WindowRectangle(IsWindow(box_) ? box_ : nullptr); }
    toolkit::Rect Screen() const override { return ScreenOfWindow(IsWindow(box_) ? box_ : nullptr); }
    toolkit::Rect TextArea() const override
    {
        return WindowRectangle(IsWindow(box_) ? ChildWithId(box_, MessageBoxTextId) : nullptr);
    }
    int TextLines() const override
    {
        HWND text = IsWindow(box_) ? ChildWithId(box_, MessageBoxTextId) : nullptr;
        if (!text)
            return 0;
        // The static is as high as its lines in its font.
        HDC dc = GetDC(text);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(text, dc);
        RECT client{};
        GetClientRect(text, &client);
        return metrics.tmHeight > 0 ? static_cast<int>((client.bottom + metrics.tmHeight / 2) / metrics.tmHeight) : 0;
    }
    void ClickButton(const std::string& name) override
    {
        HWND button = IsWindow(box_) ? ChildWithId(box_, ButtonId(name)) : nullptr;
        ASSERT_NE(button, nullptr) << "the box has no button " << name;
        // The window manager may still move a box that has just come up;
        // a click aimed before it has settled would land beside the button.
        RECT area{};
        GetWindowRect(button, &area);
        auto since = Clock::now();
        PumpUntil(
            [&] {
                RECT now{};
                GetWindowRect(button, &now);
                if (!EqualRect(&now, &area)) {
                    area = now;
                    since = Clock::now();
                }
                return Clock::now() - since >= std::chrono::milliseconds(150);
            },
            2000);
        const POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        send({MoveTo(centre), MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
        settle();
    }
    void CloseFromFrame() override
    {
        if (IsWindow(box_))
            RequestClose(box_);
    }
    void Dismiss(toolkit::TAnswer answer) override
    {
        if (!IsWindow(box_))
            return;
        int id = ChildWithId(box_, IDCANCEL) ? IDCANCEL : IDOK;
        if (Kind() == "QuestionBox")
            id = answer == toolkit::TAnswer::Yes ? IDYES : IDNO;
        // As the button's own notification: the box ends its modal loop.
        SendMessageW(box_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ChildWithId(box_, id)));
    }

private:
    HWND box_;
};

class Win32Chooser : public FileChooser {
public:
    explicit Win32Chooser(HWND chooser) : chooser_(chooser) {}

    std::vector<toolkit::FileFilter> Filters() const override
    {
        // The list of types shows each as "Name (*.a;*.b)".
        std::vector<toolkit::FileFilter> filters;
        HWND types = IsWindow(chooser_) ? ChildWithId(chooser_, cmb1) : nullptr;
        const LRESULT count = types ? SendMessageW(types, CB_GETCOUNT, 0, 0) : 0;
        for (LRESULT i = 0; i < count; ++i) {
            const std::string line = EntryText(types, CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<WPARAM>(i));
            toolkit::FileFilter filter;
            const std::size_t open = line.rfind(" (");
            if (open == std::string::npos || line.back() != ')') {
                filter.name = line;
            } else {
                filter.name = line.substr(0, open);
                const std::string patterns = line.substr(open + 2, line.size() - open - 3);
                std::size_t start = 0;
                while (start <= patterns.size()) {
                    const std::size_t end = std::min(patterns.find(';', start), patterns.size());
                    if (end > start)
                        filter.patterns.push_back(patterns.substr(start, end - start));
                    start = end + 1;
                }
            }
            filters.push_back(filter);
        }
        return filters;
    }
    std::string Folder() const override
    {
        if (!IsWindow(chooser_))
            return {};
        std::wstring folder(32768, L'\0');
        const LRESULT length = SendMessageW(chooser_, CDM_GETFOLDERPATH, static_cast<WPARAM>(folder.size()),
                                            reinterpret_cast<LPARAM>(folder.data()));
        return length > 0 ? Utf8(folder.c_str()) : std::string();
    }
    void Choose(const std::string& name) override
    {
        ASSERT_TRUE(IsWindow(chooser_));
        HWND field = FileNameField(chooser_);
        ASSERT_NE(field, nullptr) << "the chooser has no file-name field";
        ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == chooser_; }, 2000));
        ::SetFocus(field);
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == field; }, 1000));
        SetWindowTextW(field, Wide(name).c_str());
        Press("Return");
    }
    void Cancel() override
    {
        if (IsWindow(chooser_))
            SendMessageW(chooser_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(ChildWithId(chooser_, IDCANCEL)));
    }

private:
    HWND chooser_;
};

// The first window of this thread, in front first, that is of the class
// and shown, and enabled too when asked.
HWND ShownThreadWindow(const wchar_t* kind, bool enabledOnly)
{
    struct Search {
        const wchar_t* kind;
        bool enabledOnly;
        HWND found;
    } search{kind, enabledOnly, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            if (ClassOf(hwnd) != search->kind || !IsWindowVisible(hwnd) ||
                (search->enabledOnly && !IsWindowEnabled(hwnd)))
                return TRUE;
            search->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The program's dialogs, in front first: the first one shown and enabled
// (a box that opened another is disabled behind it).
HWND FrontDialog()
{
    return ShownThreadWindow(L"#32770", true);
}

// The popup menu shown by this thread, if any.
HWND ShownMenu()
{
    HWND found = ShownThreadWindow(L"#32768", false);
    if (!found) {
        // The menu window may belong to the system's own class list only.
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu && IsWindowVisible(menu) && GetWindowThreadProcessId(menu, nullptr) == GetCurrentThreadId())
            found = menu;
    }
    return found;
}

} // namespace

void BeforeApplication() {}

bool OnRealDisplay()
{
    return true;
}

bool UnderWindowManager()
{
    return true;
}

std::shared_ptr<void> OnActivated(std::function<void(const toolkit::TForm*)> fn)
{
    // Told by the system as it activates a window of this thread.
    static std::vector<std::function<void(const toolkit::TForm*)>*> listeners;
    static HHOOK hook = nullptr;
    auto* listener = new std::function<void(const toolkit::TForm*)>(std::move(fn));
    listeners.push_back(listener);
    if (!hook)
        hook = SetWindowsHookExW(
            WH_CBT,
            [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
                if (code == HCBT_ACTIVATE)
                    if (const toolkit::TForm* form = FormOfWindow(reinterpret_cast<HWND>(wParam)))
                        for (auto* each : std::vector<std::function<void(const toolkit::TForm*)>*>(listeners))
                            (*each)(form);
                return CallNextHookEx(nullptr, code, wParam, lParam);
            },
            nullptr, GetCurrentThreadId());
    return std::shared_ptr<void>(listener, [](void* p) {
        auto* each = static_cast<std::function<void(const toolkit::TForm*)>*>(p);
        listeners.erase(std::remove(listeners.begin(), listeners.end(), each), listeners.end());
        delete each;
        if (listeners.empty() && hook) {
            UnhookWindowsHookEx(hook);
            hook = nullptr;
        }
    });
}

bool TakesInput(const toolkit::TForm* form)
{
    HWND hwnd = HandleOf(form);
    return hwnd && IsWindowEnabled(hwnd);
}

bool WaitUntilShown(const toolkit::TForm* form)
{
    HWND hwnd = H(form);
    return PumpUntil([&] { return IsWindowVisible(hwnd) != FALSE; }, 5000) && WindowStable(hwnd);
}

bool WaitUntilActive(const toolkit::TForm* form)
{
    return PumpUntil([&] { return IsActive(form); }, 5000);
}

bool IsActive(const toolkit::TForm* form)
{
    HWND hwnd = HandleOf(form);
    return hwnd && GetActiveWindow() == hwnd && GetForegroundWindow() == hwnd;
}

void Click(const toolkit::TControl* control)
{
    const toolkit::Rect bounds = control->Bounds();
    ClickAt(control, {bounds.width / 2, bounds.height / 2});
}

void ClickAt(const toolkit::TControl* control, toolkit::Point at, Button button, const Modifiers& held)
{
    const POINT point = ScreenPoint(control, at);
    const auto [down, up] = ButtonFlags(button);
    std::vector<INPUT> inputs;
    const std::vector<WORD> keys = HeldKeys(held);
    for (WORD key : keys)
        inputs.push_back(KeyInput(key, false));
    inputs.push_back(MoveTo(point));
    inputs.push_back(MouseInput(down));
    inputs.push_back(MouseInput(up));
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        inputs.push_back(KeyInput(*key, true));
    send(inputs);
    settle();
}

void PressAndHold(const toolkit::TControl* control, toolkit::Point at, int ms)
{
    send({MoveTo(ScreenPoint(control, at)), MouseInput(MOUSEEVENTF_LEFTDOWN)});
    Wait(ms);
    send({MouseInput(MOUSEEVENTF_LEFTUP)});
    settle();
}

toolkit::Point ArrowCentre(const toolkit::TSpinEdit* spinEdit, int step)
{
    // The arrows are the up-down control the toolkit names after the field.
    HWND field = H(spinEdit);
    const std::wstring name = L"Marlquill.Name." + Wide(spinEdit->Name()) + L"Arrows";
    HWND arrows = nullptr;
    for (HWND child = GetWindow(GetParent(field), GW_CHILD); child && !arrows; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetPropW(child, name.c_str()))
            arrows = child;
    }
    if (!arrows)
        return {};
    RECT r{};
    GetWindowRect(arrows, &r);
    const int quarter = (r.bottom - r.top) / 4;
    POINT centre{(r.left + r.right) / 2, step > 0 ? r.top + quarter : r.bottom - 1 - quarter};
    RECT outer{};
    GetWindowRect(field, &outer);
    return {Unscaled(centre.x - outer.left), Unscaled(centre.y - outer.top)};
}

void DoubleClickAt(const toolkit::TControl* control, toolkit::Point at)
{
    const POINT point = ScreenPoint(control, at);
    // The system makes a press into a double-click when it comes within the
    // double-click time of the last one and near it. Right after a click on
    // the same spot, these two presses would be the second and third of a
    // triple click: the first would finish a double-click with that click,
    // and the second would be a click of its own on the window under the
    // pointer, which would take the keyboard back from any window that the
    // double-click opened. A user's double-click after a click starts once
    // that time is over, and so does this one.
    if (lastLeftPress.pending && std::abs(point.x - lastLeftPress.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
        std::abs(point.y - lastLeftPress.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
        // With a margin for the tick that the system stamps its input with.
        const auto over = lastLeftPress.sent + std::chrono::milliseconds(GetDoubleClickTime() + 50);
        PumpUntil([&] { return Clock::now() >= over; }, static_cast<int>(GetDoubleClickTime()) + 100);
    }
    send({MoveTo(point), MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
    settle(20);
    send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
    // A double-click pairs with nothing after it: the next press starts over.
    lastLeftPress.pending = false;
    settle();
}

void Drag(const toolkit::TControl* control, toolkit::Point from, toolkit::Point to)
{
    const toolkit::Point middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    send({MoveTo(ScreenPoint(control, from)), MouseInput(MOUSEEVENTF_LEFTDOWN)});
    settle(20);
    send({MoveTo(ScreenPoint(control, middle))});
    settle(20);
    send({MoveTo(ScreenPoint(control, to)), MouseInput(MOUSEEVENTF_LEFTUP)});
    settle();
}

toolkit::Point EntryCentre(const toolkit::TListBox* list, int row)
{
    HWND hwnd = H(list);
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT centre{(client.left + client.right) / 2, client.bottom - 2};
    if (row >= 0) {
        RECT item{};
        SendMessageW(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    }
    // From the client area to the control's own pixels at 96 dpi.
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    ClientToScreen(hwnd, &centre);
    return {Unscaled(centre.x - outer.left), Unscaled(centre.y - outer.top)};
}

toolkit::Point TabCentre(const toolkit::TTabbedNotebook* notebook, int page)
{
    HWND hwnd = H(notebook);
    RECT tab{};
    SendMessageW(hwnd, TCM_GETITEMRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&tab));
    POINT centre{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    // From the client area to the control's own pixels at 96 dpi.
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    ClientToScreen(hwnd, &centre);
    return {Unscaled(centre.x - outer.left), Unscaled(centre.y - outer.top)};
}

int VisibleEntries(const toolkit::TListBox* list)
{
    HWND hwnd = H(list);
    RECT client{};
    GetClientRect(hwnd, &client);
    const LRESULT row = SendMessageW(hwnd, LB_GETITEMHEIGHT, 0, 0);
    return row > 0 ? static_cast<int>((client.bottom - client.top) / row) : 0;
}

void Press(const std::string& key)
{
    static const std::map<std::string, std::pair<WORD, bool>> keys = {
        {"Return", {VK_RETURN, false}}, {"KP_Enter", {VK_RETURN, true}}, {"Escape", {VK_ESCAPE, false}},
        {"Tab", {VK_TAB, false}},       {"Up", {VK_UP, false}},          {"Down", {VK_DOWN, false}},
        {"Left", {VK_LEFT, false}},     {"Right", {VK_RIGHT, false}},    {"Prior", {VK_PRIOR, false}},
        {"Next", {VK_NEXT, false}},     {"Home", {VK_HOME, false}},      {"End", {VK_END, false}},
        {"BackSpace", {VK_BACK, false}}, {"Delete", {VK_DELETE, false}}, {"Insert", {VK_INSERT, false}},
        {"space", {VK_SPACE, false}},
    };
    const std::size_t plus = key.rfind('+');
    const std::string held = plus == std::string::npos || key.size() == 1 ? std::string() : key.substr(0, plus);
    const std::string base = held.empty() ? key : key.substr(plus + 1);
    if (auto found = keys.find(base); found != keys.end())
        Stroke(found->second.first, found->second.second, HeldKeys(held));
    else if (base.size() != 1 || !StrokeCharacter(static_cast<wchar_t>(base[0]), HeldKeys(held)))
        ADD_FAILURE() << "no such key: " << key;
    settle();
}

void Type(const std::string& text)
{
    const std::wstring units = Wide(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const wchar_t c = units[i];
        if (c >= 0x20 && c < 0x7F && StrokeCharacter(c, {})) {
            settle();
            continue;
        }
        // A pair of surrogates goes as one character.
        const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < units.size();
        StrokeUnicode(units.substr(i, pair ? 2 : 1));
        if (pair)
            ++i;
        settle();
    }
}

void SetClipboardText(const std::string& text)
{
    // Through the program's own clipboard call, tried again while another
    // program holds the clipboard open and the text does not get there.
    bool put = false;
    for (int attempt = 0; attempt < 50 && !put; ++attempt) {
        toolkit::SetClipboardText(text);
        put = toolkit::ClipboardText() == text;
        if (!put)
            settle(10);
    }
    ASSERT_TRUE(put) << "the clipboard stays open in another program";
}

void CloseFromFrame(const toolkit::TForm* form)
{
    RequestClose(H(form));
}

void Minimize(const toolkit::TForm* form)
{
    HWND hwnd = H(form);
    if (const std::uint32_t window = UnderWine() ? XWindowOf(hwnd) : 0) {
        // The window manager's frame button, as a task bar asks for it
        // (WM_CHANGE_STATE): Wine hears of it from the X window's state.
        MachineCommand("xdotool windowminimize " + std::to_string(window));
    } else {
        // What the frame's button asks of the window.
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }
    PumpUntil([&] { return !FormShownOnScreen(form); }, 2000);
    settle();
}

bool ShownOnScreen(const toolkit::TForm* form)
{
    return FormShownOnScreen(form);
}

void DropFiles(const toolkit::TForm* form, toolkit::Point at, const std::vector<std::string>& paths)
{
    HWND window = H(form);
    POINT point{Scaled(at.x), Scaled(at.y)};
    // The shell drops on the window under the point, or on the nearest of its
    // parents that takes files; a window that takes none gets nothing.
    HWND target = ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE);
    while (target && !(GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        target = target == window ? nullptr : GetParent(target);
    if (!target) {
        settle();
        return;
    }
    MapWindowPoints(window, target, &point, 1);
    // DROPFILES, then each path in UTF-16 with its NUL, then one more NUL.
    std::wstring names;
    for (const std::string& path : paths) {
        names += Wide(path);
        names.push_back(L'\0');
    }
    names.push_back(L'\0');
    const SIZE_T size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    ASSERT_NE(memory, nullptr);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = point;
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES));
    std::copy(names.begin(), names.end(), text);
    GlobalUnlock(memory);
    if (!PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0))
        GlobalFree(memory);
    settle();
}

std::unique_ptr<ModalBox> FrontBox()
{
    HWND found = FrontDialog();
    if (!found)
        return nullptr;
    return std::make_unique<Win32Box>(found);
}

std::unique_ptr<FileChooser> FrontChooser()
{
    HWND found = FrontDialog();
    if (!found || !IsFileChooser(found))
        return nullptr;
    return std::make_unique<Win32Chooser>(found);
}

std::vector<std::string> ShownTexts(const toolkit::TControl* control)
{
    HWND hwnd = H(control);
    std::vector<std::string> texts;
    const std::wstring kind = ClassOf(hwnd);
    if (lstrcmpiW(kind.c_str(), WC_TABCONTROLW) == 0) {
        const LRESULT count = SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[256] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 256;
            SendMessageW(hwnd, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            texts.push_back(Utf8(item.pszText));
        }
    } else if (lstrcmpiW(kind.c_str(), L"ComboBox") == 0) {
        const LRESULT count = SendMessageW(hwnd, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i)
            texts.push_back(EntryText(hwnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<WPARAM>(i)));
    } else if (lstrcmpiW(kind.c_str(), L"ListBox") == 0) {
        const LRESULT count = SendMessageW(hwnd, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i)
            texts.push_back(EntryText(hwnd, LB_GETTEXTLEN, LB_GETTEXT, static_cast<WPARAM>(i)));
    }
    return texts;
}

namespace {

// The up-down control that the toolkit puts beside a spin edit's field and
// names after it; null beside any other control.
HWND SpinArrows(const toolkit::TControl* control, HWND field)
{
    const std::wstring name = L"Marlquill.Name." + Wide(control->Name()) + L"Arrows";
    for (HWND child = GetWindow(GetParent(field), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetPropW(child, name.c_str()))
            return child;
    }
    return nullptr;
}

} // namespace

std::string ShownText(const toolkit::TControl* control)
{
    HWND hwnd = H(control);
    return hwnd ? toolkit::win32::WindowText(hwnd) : std::string();
}

int ShownIndex(const toolkit::TControl* control)
{
    HWND hwnd = H(control);
    if (IsClass(hwnd, WC_TABCONTROLW))
        return static_cast<int>(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0));
    if (IsClass(hwnd, L"ComboBox"))
        return static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
    if (IsClass(hwnd, L"ListBox"))
        return static_cast<int>(SendMessageW(hwnd, LB_GETCURSEL, 0, 0));
    return -1;
}

bool ShownChecked(const toolkit::TCheckBox* checkBox)
{
    return SendMessageW(H(checkBox), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

toolkit::Font ShownFont(const toolkit::TControl* control)
{
    HWND hwnd = H(control);
    const auto font = hwnd ? reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)) : nullptr;
    LOGFONTW logFont{};
    if (!font || !GetObjectW(font, sizeof logFont, &logFont))
        return {}; // the system's font, neither bold nor italic
    return {Utf8(logFont.lfFaceName), Unscaled(logFont.lfHeight < 0 ? -logFont.lfHeight : 0),
            logFont.lfWeight >= FW_BOLD, logFont.lfItalic != 0};
}

std::string ShownKind(const toolkit::TControl* control)
{
    HWND hwnd = H(control);
    if (!hwnd)
        return {};
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    if (IsClass(hwnd, L"Button")) {
        switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: return "check box";
        case BS_PUSHBUTTON: case BS_DEFPUSHBUTTON: return "button";
        default: return {};
        }
    }
    if (IsClass(hwnd, L"Static"))
        return "label";
    if (IsClass(hwnd, L"Edit"))
        return SpinArrows(control, hwnd) ? "spin edit" : "field";
    if (IsClass(hwnd, L"ListBox"))
        return "list";
    if (IsClass(hwnd, L"ComboBox"))
        return "combo box";
    if (IsClass(hwnd, WC_TABCONTROLW))
        return "notebook";
    // The toolkit's own container, which draws nothing but its background.
    if (IsClass(hwnd, L"MarlquillContainer"))
        return "panel";
    return {};
}

toolkit::Rect ShownBounds(const toolkit::TControl* control)
{
    HWND hwnd = H(control);
    if (!hwnd || !control->Parent())
        return {};
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    if (HWND arrows = SpinArrows(control, hwnd)) {
        RECT beside{};
        GetWindowRect(arrows, &beside);
        UnionRect(&outer, &outer, &beside);
    }
    MapWindowPoints(nullptr, H(control->Parent()), reinterpret_cast<POINT*>(&outer), 2);
    return Unscaled(outer);
}

bool ShownVisible(const toolkit::TControl* control)
{
    HWND hwnd = H(control);
    return hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
}

bool ShownEnabled(const toolkit::TControl* control)
{
    HWND hwnd = H(control);
    return hwnd && IsWindowEnabled(hwnd);
}

bool ShowsTextWhole(const toolkit::TControl* control)
{
    HWND hwnd = H(control);
    if (!hwnd)
        return false;
    const std::wstring text = Wide(ShownText(control));
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    RECT room{};
    GetClientRect(hwnd, &room);
    return needed.right <= room.right && needed.bottom <= room.bottom;
}

toolkit::Size ShownClientSize(const toolkit::TForm* form)
{
    RECT client{};
    GetClientRect(H(form), &client);
    return {Unscaled(client.right - client.left), Unscaled(client.bottom - client.top)};
}

toolkit::Rect ShownFrame(const toolkit::TForm* form)
{
    return WindowRectangle(H(form));
}

std::string ShownBorder(const toolkit::TForm* form)
{
    const LONG style = GetWindowLongW(H(form), GWL_STYLE);
    const bool resizable = (style & WS_THICKFRAME) != 0;
    const bool buttons = (style & WS_SYSMENU) && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    const bool none = !(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    if (resizable && buttons)
        return "sizeable";
    if (!resizable && none)
        return "dialog";
    return std::string(resizable ? "resizable" : "fixed") + (none ? " without buttons" : " with buttons");
}

int DoubleClickMs()
{
    return static_cast<int>(GetDoubleClickTime());
}

void PasteFromContextMenu(const toolkit::TControl* field)
{
    // The field's own menu runs a loop of its own until it is closed; a timer
    // (timers run in that loop too) clicks its Paste, known by its text.
    bool chosen = false;
    bool found = false;
    const std::shared_ptr<void> ticks = Every(10, [&] {
        if (chosen)
            return;
        HWND menuWindow = ShownMenu();
        if (!menuWindow)
            return;
        chosen = true;
        auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        const int count = menu ? GetMenuItemCount(menu) : 0;
        for (int i = 0; i < count && !found; ++i) {
            wchar_t text[128] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            RECT area{};
            if (std::wstring(text).rfind(L"&Paste", 0) == 0 &&
                GetMenuItemRect(nullptr, menu, static_cast<UINT>(i), &area)) {
                found = true;
                const POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
                send({MoveTo(centre), MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
            }
        }
        if (!found)
            send({KeyInput(VK_ESCAPE, false), KeyInput(VK_ESCAPE, true)});
    });
    const toolkit::Rect bounds = field->Bounds();
    ClickAt(field, {10, bounds.height / 2}, Button::Right);
    EXPECT_TRUE(PumpUntil([&] { return chosen && !ShownMenu(); }, 2000)) << "no context menu came up";
    EXPECT_TRUE(found) << "the context menu has no Paste";
    settle();
    // The window has the keyboard back from its menu.
    const toolkit::TControl* window = field;
    while (window->Parent())
        window = window->Parent();
    if (auto* form = dynamic_cast<const toolkit::TForm*>(window)) {
        EXPECT_TRUE(WaitUntilActive(form));
    }
}

toolkit::Rect ScreenOf(const toolkit::TForm* form)
{
    return ScreenOfWindow(H(form));
}

void StartedWin32Program::Click(const toolkit::TControl* control)
{
    HWND window = Control(control);
    ASSERT_NE(window, nullptr) << control->Name() << " is not shown";
    RECT r{};
    GetWindowRect(window, &r);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    send({MoveTo(middle), MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
    settle();
}

} // namespace driver
