#include "Peers.h"

#include <shellapi.h>

namespace toolkit::win32 {
namespace {

constexpr const wchar_t* FormClass = L"MarlquillForm";

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* peer = reinterpret_cast<FormPeer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (peer && peer->hwnd() == hwnd)
        return peer->Message(message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerFormClass()
{
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = FormProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        windowClass.lpszClassName = FormClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    (void)registered;
}

// Without WS_CLIPCHILDREN: the window's background goes beneath the labels,
// which draw only their text.
constexpr DWORD SizeableStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION;
constexpr DWORD ExStyle = WS_EX_CONTROLPARENT;

// The outer size of a window of these styles around a client area.
SIZE outerSize(const Size& client, DWORD style, DWORD exStyle)
{
    RECT r{0, 0, Scaled(client.width), Scaled(client.height)};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return {r.right - r.left, r.bottom - r.top};
}

bool isPushButton(HWND hwnd)
{
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if (lstrcmpiW(name, L"BUTTON") != 0)
        return false;
    const LONG type = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

} // namespace

HWND FormPeer::make()
{
    registerFormClass();
    const std::optional<Point> place = owner_.PlaceGiven();
    const DWORD dropping = owner_.AcceptsDrops() ? WS_EX_ACCEPTFILES : 0;
    // Made at the size its client area asks for, where one is set, so that
    // it is not sized again once made.
    const Size client = owner_.ClientSize();
    const SIZE outer = client.empty() ? SIZE{200, 100} : outerSize(client, style(), exStyle() | dropping);
    return CreateWindowExW(exStyle() | dropping, FormClass, Wide(owner_.Caption()).c_str(), style(),
                           place ? Scaled(place->x) : CW_USEDEFAULT, place ? Scaled(place->y) : CW_USEDEFAULT,
                           outer.cx, outer.cy, nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

void FormPeer::MakeNative()
{
    if (hwnd_)
        return;
    adopt(make(), owner_.Name());
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), FALSE);
    if (!owner_.ClientSize().empty())
        applyClientSize();
    if (owner_.Role() == WindowRole::Dialog)
        AnnotateDialogRole(hwnd_);
}

FormPeer::~FormPeer()
{
    if (!hwnd_)
        return;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

DWORD FormPeer::style() const
{
    return owner_.borderStyle() == BorderStyle::Dialog ? DialogStyle : SizeableStyle;
}

DWORD FormPeer::exStyle() const
{
    return ExStyle | (owner_.borderStyle() == BorderStyle::Dialog ? WS_EX_DLGMODALFRAME : 0);
}

void FormPeer::PushShown(bool visible)
{
    if (!hwnd_)
        return; // never shown
    const bool shown = IsWindowVisible(hwnd_) != FALSE;
    if (visible && !shown) {
        owner_.Appearing();
        ShowWindow(hwnd_, SW_SHOW);
        owner_.Appeared();
    } else if (!visible && shown) {
        ShowWindow(hwnd_, SW_HIDE);
        owner_.Hidden();
    }
}

void FormPeer::PushCaption(const std::string& caption)
{
    if (hwnd_)
        SetWindowTextUtf8(hwnd_, caption);
}

void FormPeer::PushBorderStyle(BorderStyle)
{
    if (!hwnd_)
        return;
    SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>(style() | (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE)));
    const LONG dropping = GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES;
    SetWindowLongW(hwnd_, GWL_EXSTYLE, static_cast<LONG>(exStyle()) | dropping);
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (!owner_.ClientSize().empty())
        applyClientSize();
}

void FormPeer::PushRole(WindowRole role)
{
    if (hwnd_ && role == WindowRole::Dialog)
        AnnotateDialogRole(hwnd_);
}

std::optional<Point> FormPeer::WindowPlace() const
{
    if (!hwnd_)
        return std::nullopt;
    RECT r;
    GetWindowRect(hwnd_, &r);
    return Point{Unscaled(r.left), Unscaled(r.top)};
}

void FormPeer::PushPlace(const Point& place)
{
    if (hwnd_)
        SetWindowPos(hwnd_, nullptr, Scaled(place.x), Scaled(place.y), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormPeer::applyClientSize()
{
    const Size client = owner_.ClientSize();
    RECT now;
    if (GetClientRect(hwnd_, &now) && now.right == Scaled(client.width) && now.bottom == Scaled(client.height))
        return;
    const SIZE outer = outerSize(client, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)),
                                 static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormPeer::PushClientSize(const Size&, bool)
{
    // A dialog's frame cannot be resized: its size is fixed by its style.
    if (hwnd_)
        applyClientSize();
}

Margins FormPeer::WindowFrame() const
{
    if (!hwnd_) {
        // The frame that the window's style gives it.
        RECT frame{0, 0, 0, 0};
        AdjustWindowRectEx(&frame, style(), FALSE, exStyle());
        return {Unscaled(-frame.left), Unscaled(-frame.top), Unscaled(frame.right), Unscaled(frame.bottom)};
    }
    RECT outer;
    RECT inner;
    GetWindowRect(hwnd_, &outer);
    GetClientRect(hwnd_, &inner);
    POINT corner{0, 0};
    ClientToScreen(hwnd_, &corner);
    return {Unscaled(corner.x - outer.left), Unscaled(corner.y - outer.top),
            Unscaled(outer.right - corner.x - inner.right), Unscaled(outer.bottom - corner.y - inner.bottom)};
}

std::optional<Rect> FormPeer::monitorArea(bool work) const
{
    if (hwnd_)
        return work ? WorkAreaOf(hwnd_) : ScreenOf(hwnd_);
    // Not made yet: the monitor it will be on at its place.
    const Point place = owner_.Place();
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(POINT{Scaled(place.x), Scaled(place.y)}, MONITOR_DEFAULTTONEAREST), &info))
        return std::nullopt;
    return Unscaled(work ? info.rcWork : info.rcMonitor);
}

std::optional<Rect> FormPeer::ScreenArea() const
{
    return monitorArea(false);
}

std::optional<Rect> FormPeer::WorkArea() const
{
    return monitorArea(true);
}

void FormPeer::ShowInFront()
{
    if (!hwnd_)
        return;
    if (IsIconic(hwnd_)) {
        ShowWindow(hwnd_, SW_RESTORE);
    } else if (owner_.borderStyle() == BorderStyle::Dialog && IsWindowVisible(hwnd_) &&
               GetForegroundWindow() != hwnd_) {
        // A window with no minimize box may still have been minimized by a
        // window manager's frame (openbox offers the button to every window),
        // and Wine then leaves it unminimized for Windows: nothing says so,
        // and neither SW_RESTORE nor SW_SHOW brings it back. Shown anew, a
        // window comes back from wherever the frame has put it.
        ShowWindow(hwnd_, SW_HIDE);
        ShowWindow(hwnd_, SW_SHOW);
    }
    PushShown(true);
    BringWindowToTop(hwnd_);
    SetForegroundWindow(hwnd_);
}

void FormPeer::GiveKeyboard()
{
    if (!hwnd_)
        return;
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
}

void FormPeer::PushAcceptsDrops(bool accepts)
{
    // What the shell's DragAcceptFiles does, without loading the shell at
    // start-up: the style makes the system send WM_DROPFILES.
    if (!hwnd_)
        return;
    const LONG style = GetWindowLongW(hwnd_, GWL_EXSTYLE);
    SetWindowLongW(hwnd_, GWL_EXSTYLE, accepts ? style | WS_EX_ACCEPTFILES : style & ~WS_EX_ACCEPTFILES);
}

void FormPeer::PushTabOrder(TControl& first, TControl& second)
{
    // The dialog manager's Tab follows the order of the children.
    HWND before = NativeWindow::Of(&first);
    HWND after = NativeWindow::Of(&second);
    if (before && after)
        SetWindowPos(after, before, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

namespace {

bool isTabStopContainer(HWND hwnd)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    return (style & WS_TABSTOP) && (exStyle & WS_EX_CONTROLPARENT) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The outermost container below the window that holds inner (or is it) and
// is a tab stop itself, or null.
HWND tabStopContainerOf(HWND window, HWND inner)
{
    HWND found = nullptr;
    for (HWND hwnd = inner; hwnd && hwnd != window; hwnd = GetParent(hwnd)) {
        if (isTabStopContainer(hwnd))
            found = hwnd;
    }
    return found;
}

bool within(HWND container, HWND hwnd)
{
    return hwnd == container || IsChild(container, hwnd);
}

// The first control in a container that Tab stops at, as the dialog manager
// walks the children.
HWND firstTabStopIn(HWND container)
{
    for (HWND child = GetWindow(container, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (!(style & WS_VISIBLE) || (style & WS_DISABLED))
            continue;
        if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
            if (HWND inner = firstTabStopIn(child))
                return inner;
        } else if (style & WS_TABSTOP) {
            return child;
        }
    }
    return nullptr;
}

// The dialog manager never stops Tab at a container, such as the tab control
// that holds the notebook's pages. One that is a tab stop itself takes the
// keyboard on the way in (Tab from before it, Shift+Tab from its first
// control), and Tab from it goes to its first control.
bool tabThroughContainers(HWND window, const MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || GetKeyState(VK_CONTROL) < 0 ||
        GetKeyState(VK_MENU) < 0)
        return false;
    const bool back = GetKeyState(VK_SHIFT) < 0;
    HWND focus = GetFocus();
    if (!focus || !IsChild(window, focus))
        return false;
    if (!back && isTabStopContainer(focus)) {
        if (HWND first = firstTabStopIn(focus)) {
            ::SetFocus(first);
            return true;
        }
        return false;
    }
    HWND next = GetNextDlgTabItem(window, focus, back ? TRUE : FALSE);
    if (!next)
        return false;
    HWND container = tabStopContainerOf(window, back ? focus : next);
    if (!container || container == focus || within(container, back ? next : focus))
        return false;
    ::SetFocus(container);
    return true;
}

} // namespace

bool FormPeer::PreviewKey(const MSG& message)
{
    if (message.message == WM_KEYDOWN && owner_.PreviewKey(KeyFrom(message)))
        return true;
    return hwnd_ && tabThroughContainers(hwnd_, message);
}

LRESULT FormPeer::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (ForwardToChild(message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_CLOSE:
        // The neutral form hides it; DefWindowProc would destroy it.
        owner_.CloseRequested();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd_, focus))
                lastFocus_ = focus;
        } else {
            HWND focus = lastFocus_ && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)
                             ? lastFocus_
                             : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
            if (focus)
                ::SetFocus(focus);
            owner_.Activated();
        }
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            owner_.Resized({Unscaled(LOWORD(lParam)), Unscaled(HIWORD(lParam))});
        return 0;
    case DM_GETDEFID: {
        // Enter presses the focused push button, and no other.
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus) && isPushButton(focus))
            return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
        return 0;
    }
    case WM_COMMAND:
        return 0; // IDOK and IDCANCEL from the dialog manager: no default button
    case WM_DROPFILES: {
        auto drop = reinterpret_cast<HDROP>(wParam);
        auto* query = SystemFunction<decltype(DragQueryFileW)>(L"shell32.dll", "DragQueryFileW");
        auto* finish = SystemFunction<decltype(DragFinish)>(L"shell32.dll", "DragFinish");
        if (!query || !finish)
            return 0;
        DropData data;
        const UINT count = query(drop, 0xFFFFFFFF, nullptr, 0);
        data.items = static_cast<int>(count);
        for (UINT i = 0; i < count; ++i) {
            const UINT length = query(drop, i, nullptr, 0);
            std::wstring path(length + 1, L'\0');
            query(drop, i, path.data(), length + 1);
            path.resize(length);
            data.localFiles.push_back(Utf8(path));
        }
        finish(drop);
        owner_.Dropped(data);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

} // namespace toolkit::win32
