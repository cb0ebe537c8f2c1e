/*
 * Gathers the Win32 helpers that the peers share. Text crosses between UTF-8 and UTF-16 in two
 * passes, and sizes move between 96 dpi and the screen's dpi, which is read once per run. Fonts
 * are made once for each family, height, bold and italic, then shared. Each NativeWindow registers
 * its handles in one process-wide map, which NativeWindow::Of reads and the destructor clears.
 * Container window procedures call ForwardToChild, which finds the child's peer in that map and
 * calls its virtual handler, and KeyFrom turns key and character messages into the toolkit's
 * KeyEvent.
 */
#include "Native.h"

#include "toolkit/Fonts.h"

#include <iterator>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace toolkit::win32 {
namespace {

// The dpi is read on the first call only. A missing screen DC or a non-positive answer falls back
// to 96, so Scaled and Unscaled never divide by zero.
int screenDpi()
{
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen)
            ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return dpi;
}

// The callback sets the flag and returns 0, which stops the enumeration at the first matching
// font. The face name is cut to LF_FACESIZE characters, terminator included.
bool installed(const std::wstring& family)
{
    HDC dc = MeasuringDC();
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, family.c_str(), LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The installed family that stands for a family, asked of the system once
// for each family.
std::wstring installedFamily(const std::string& family)
{
    static InstalledFamilies families([](const std::string& candidate) { return installed(Wide(candidate)); });
    return Wide(families.For(family));
}

} // namespace

// GetWindowRect gives screen coordinates. MapWindowPoints then treats the RECT as two POINTs and
// turns both corners into the parent's client coordinates.
RECT PlaceInParent(HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The comparison is done in device pixels after scaling the 96-dpi bounds, so a push that would
// land on the same pixels is seen as no change. A handle that is not a window gives false.
bool IsAt(HWND child, const Rect& b)
{
    if (!IsWindow(child))
        return false;
    const RECT r = PlaceInParent(child);
    return r.left == Scaled(b.x) && r.top == Scaled(b.y) && r.right - r.left == Scaled(b.width) &&
           r.bottom - r.top == Scaled(b.height);
}

HDC MeasuringDC()
{
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

// The first call asks for the UTF-16 length, and the second converts into a string of exactly that
// size. Empty text returns at once without calling the system.
std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

// Uses the same two-pass sizing as Wide, in the other direction.
std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length, nullptr,
                        nullptr);
    return result;
}

// A null pointer gives an empty string.
std::string Utf8(const wchar_t* text)
{
    return text ? Utf8(std::wstring(text)) : std::string();
}

// MulDiv rounds to the nearest value. At 144 dpi, 100 becomes 100*144/96 = 150.
int Scaled(int value)
{
    return MulDiv(value, screenDpi(), 96);
}

// At 144 dpi, 150 goes back to 100. A value that Scaled did not produce may not survive the round
// trip exactly.
int Unscaled(int value)
{
    return MulDiv(value, 96, screenDpi());
}

// Width and height are scaled from the corner differences. At 144 dpi, left 15 and right 165 give
// x 10 and width 100.
Rect Unscaled(const RECT& r)
{
    return {Unscaled(r.left), Unscaled(r.top), Unscaled(r.right - r.left), Unscaled(r.bottom - r.top)};
}

namespace {
// The nearest monitor is chosen even for a window that lies off every screen, so only a failing
// GetMonitorInfoW gives none.
std::optional<MONITORINFO> monitorOf(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info))
        return std::nullopt;
    return info;
}
} // namespace

std::optional<Rect> ScreenOf(HWND window)
{
    const std::optional<MONITORINFO> monitor = monitorOf(window);
    return monitor ? std::optional<Rect>(Unscaled(monitor->rcMonitor)) : std::nullopt;
}

std::optional<Rect> WorkAreaOf(HWND window)
{
    const std::optional<MONITORINFO> monitor = monitorOf(window);
    return monitor ? std::optional<Rect>(Unscaled(monitor->rcWork)) : std::nullopt;
}

// WithDefaults fills in the family and height. Bold and italic are read from the given font. A
// cache hit returns the earlier handle, and no handle is ever deleted, so callers share it and
// must not delete it.
HFONT FontFor(const Font& font)
{
    static std::map<std::tuple<std::string, int, bool, bool>, HFONT> fonts;
    const Font whole = WithDefaults(font);
    const std::string& family = whole.family;
    const int height = whole.pixelHeight;
    const auto key = std::make_tuple(family, height, font.bold, font.italic);
    if (auto known = fonts.find(key); known != fonts.end())
        return known->second;
    LOGFONTW logFont{};
    // At 144 dpi, a 12-pixel font asks for -18.
    logFont.lfHeight = -Scaled(height); // the character height, as a pixel size is
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = font.italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(logFont.lfFaceName, installedFamily(family).c_str(), LF_FACESIZE);
    HFONT handle = CreateFontIndirectW(&logFont);
    fonts[key] = handle;
    return handle;
}

HFONT DefaultFont()
{
    return FontFor(Font{});
}

namespace {

// The peer of each native window the half made, kept here rather than as a
// window property: under Wine every read of a property is a round trip to
// the Wine server, and a window reads its children's peers for each command,
// colour and drawing message they send it.
std::unordered_map<HWND, NativeWindow*>& peers()
{
    static std::unordered_map<HWND, NativeWindow*> map;
    return map;
}

} // namespace

// Every entry that names this peer is removed, not only hwnd_, since speakFor may have added
// further handles. Because erase returns the next entry, the loop stays valid.
NativeWindow::~NativeWindow()
{
    std::unordered_map<HWND, NativeWindow*>& map = peers();
    for (auto entry = map.begin(); entry != map.end();)
        entry = entry->second == this ? map.erase(entry) : std::next(entry);
}

NativeWindow* NativeWindow::Of(HWND hwnd)
{
    // A null handle is not looked up, and an unknown handle also gives null.
    const auto found = hwnd ? peers().find(hwnd) : peers().end();
    return found != peers().end() ? found->second : nullptr;
}

void NativeWindow::speakFor(HWND hwnd)
{
    // This replaces any peer registered earlier for the same handle.
    peers()[hwnd] = this;
}

void NativeWindow::adopt(HWND hwnd, const std::string& name)
{
    hwnd_ = hwnd;
    speakFor(hwnd);
    // The property's name carries the control's name, and its value is 1. A control without a name
    // gets no property.
    if (!name.empty())
        SetPropW(hwnd, (L"Marlquill.Name." + Wide(name)).c_str(), reinterpret_cast<HANDLE>(1));
}

HWND NativeWindow::Of(const TControl* control)
{
    // dynamic_cast gives null when the control's peer is null or is not a NativeWindow.
    auto* native = control ? dynamic_cast<NativeWindow*>(control->Peer()) : nullptr;
    return native ? native->hwnd() : nullptr;
}

HWND ParentHwnd(const TControl& control)
{
    // A control without a parent gives null.
    return NativeWindow::Of(control.Parent());
}

std::string WindowText(HWND hwnd)
{
    // The buffer holds the length plus a terminator. The result is cut to what GetWindowTextW
    // really copied, which may be fewer characters, or to empty on failure.
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int read = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(read > 0 ? read : 0));
    return Utf8(text);
}

void SetWindowTextUtf8(HWND hwnd, const std::string& text)
{
    SetWindowTextW(hwnd, Wide(text).c_str());
}

KeyEvent KeyFrom(const MSG& message)
{
    KeyEvent key;
    // WM_CHAR carries the character as text, and a carriage return is also marked as Enter. Any
    // other message is read as a virtual-key code, and unmapped keys keep KeyEvent's defaults.
    if (message.message == WM_CHAR) {
        const wchar_t c = static_cast<wchar_t>(message.wParam);
        key.text = Utf8(std::wstring(1, c));
        if (c == L'\r')
            key.key = Key::Enter;
    } else {
        switch (message.wParam) {
        case VK_UP: key.key = Key::Up; break;
        case VK_DOWN: key.key = Key::Down; break;
        case VK_LEFT: key.key = Key::Left; break;
        case VK_RIGHT: key.key = Key::Right; break;
        case VK_PRIOR: key.key = Key::PageUp; break;
        case VK_NEXT: key.key = Key::PageDown; break;
        case VK_HOME: key.key = Key::Home; break;
        case VK_END: key.key = Key::End; break;
        case VK_RETURN: key.key = Key::Enter; break;
        case VK_ESCAPE: key.key = Key::Escape; break;
        case VK_TAB: key.key = Key::Tab; break;
        default: break;
        }
    }
    // Bit 30 is the key's previous state, which is set when the key was already down.
    key.autoRepeat = (message.lParam & (1 << 30)) != 0;
    // GetKeyState gives the state as of the message being read, and a negative value means the key
    // is down.
    key.shift = GetKeyState(VK_SHIFT) < 0;
    key.control = GetKeyState(VK_CONTROL) < 0;
    key.alt = GetKeyState(VK_MENU) < 0;
    key.meta = GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0;
    return key;
}

bool ForwardToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Each case finds the peer through the handle that the message names as its child. No peer, or
    // a peer that declines, returns false, so the container's own handling runs.
    switch (message) {
    case WM_COMMAND:
        if (NativeWindow* child = NativeWindow::Of(reinterpret_cast<HWND>(lParam)))
            return child->Command(HIWORD(wParam)) && ((*result = 0), true);
        return false;
    case WM_NOTIFY: {
        // Notifications name their sender in the NMHDR header rather than in lParam.
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (NativeWindow* child = NativeWindow::Of(header->hwndFrom))
            return child->Notify(header, result);
        return false;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        if (NativeWindow* child = NativeWindow::Of(reinterpret_cast<HWND>(lParam))) {
            // A null brush counts as not taken.
            if (HBRUSH brush = child->CtlColor(reinterpret_cast<HDC>(wParam))) {
                *result = reinterpret_cast<LRESULT>(brush);
                return true;
            }
        }
        return false;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (NativeWindow* child = NativeWindow::Of(item->hwndItem))
            return child->DrawItem(item) && ((*result = TRUE), true);
        return false;
    }
    default:
        return false;
    }
}

} // namespace toolkit::win32
