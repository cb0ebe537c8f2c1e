// The Win32 half's common ground: UTF-8 <-> UTF-16 at the half's edge, the
// 96-dpi scaling that Windows leaves to the program, fonts by family with
// fallbacks, and the base of every peer, a native window that knows the
// neutral control it shows and is made from it.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Peers.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::win32 {

std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);
std::string Utf8(const wchar_t* text);

// Places and sizes at 96 dpi to the screen's pixels and back.
int Scaled(int value);
int Unscaled(int value);
Rect Unscaled(const RECT& r);
// Where a child window stands in its parent's client area, in pixels.
RECT PlaceInParent(HWND child);
// True when a child window stands at a control's bounds in its parent.
bool IsAt(HWND child, const Rect& bounds);

// A memory device context on the screen's device, kept for the whole run:
// text is measured and fonts are looked for on it without a window, and so
// without a round trip to the window system each time.
HDC MeasuringDC();

// The whole screen a window is on, and the part of it that windows may take
// (less the task bar), at 96 dpi; none where the system cannot tell.
std::optional<Rect> ScreenOf(HWND window);
std::optional<Rect> WorkAreaOf(HWND window);

// A font handle for the toolkit's font: the family, or the first installed
// stand-in for it; an empty family is the windows' default font. Handles are
// shared and live as long as the program.
HFONT FontFor(const Font& font);
HFONT DefaultFont();

// Every native window of a control knows its peer, so that the messages its
// parent receives (commands, notifications, colours, drawing) reach it, and
// carries its name as a window property, so that other programs (the tests)
// find it.
class NativeWindow {
public:
    virtual ~NativeWindow();
    // The native window: null while it is not made.
    HWND hwnd() const { return hwnd_; }

    // WM_COMMAND and WM_NOTIFY sent to the parent on the control's behalf.
    virtual bool Command(WORD) { return false; }
    virtual bool Notify(NMHDR*, LRESULT*) { return false; }
    // WM_CTLCOLOR*: a brush for the control's background, or null.
    virtual HBRUSH CtlColor(HDC) { return nullptr; }
    virtual bool DrawItem(const DRAWITEMSTRUCT*) { return false; }
    // A key for the control, before the dialog manager sees it; true when taken.
    virtual bool Key(const MSG&) { return false; }
    // Of a window: a key for any of its controls, before that control has
    // it; true when taken.
    virtual bool PreviewKey(const MSG&) { return false; }

    static NativeWindow* Of(HWND hwnd);
    // The native window of a control, null while it is not made.
    static HWND Of(const TControl* control);

protected:
    void adopt(HWND hwnd, const std::string& name);
    // Another native window of the peer's (a spin edit's arrows): Of(hwnd)
    // answers this peer.
    void speakFor(HWND hwnd);
    HWND hwnd_ = nullptr;
};

// The native parent for a control's children: the window, a panel or a page.
HWND ParentHwnd(const TControl& control);

// A container of the half's own (a panel, a page) as a child of the
// control's parent.
HWND CreateContainer(const TControl& owner, DWORD exStyle);

// Puts a label just before its control among their siblings, where Windows
// looks for the name of an edit, a list box or a combo box.
void PlaceLabelBefore(HWND label, HWND control);
// A name and a description for assistive technology (empty: none).
void AnnotateName(HWND hwnd, const std::string& name, const std::string& description);
// Makes assistive technology read a window as a dialog.
void AnnotateDialogRole(HWND window);

// The part of a control's peer that every native window does alike: the
// window is made by make() from the control's state, and the pushes reach
// it once it exists. The peer reads every value from its control.
template <class Interface, class Control>
class ChildPeer : public Interface, public NativeWindow {
public:
    explicit ChildPeer(Control& owner) : owner_(owner) {}

    void MakeNative() override
    {
        if (hwnd_)
            return;
        adopt(make(), owner_.Name());
        PushBounds(owner_.Bounds());
        if (!owner_.Visible())
            PushShown(false);
        if (!owner_.Enabled())
            PushEnabled(false);
        PushFont(owner_.font());
        if (!owner_.AccessibleName().empty() || !owner_.AccessibleDescription().empty())
            PushAccessibleName(owner_.AccessibleName(), owner_.AccessibleDescription());
        madeFrom();
    }

    void PushBounds(const Rect& b) override
    {
        if (hwnd_ && !IsAt(hwnd_, b))
            MoveWindow(hwnd_, Scaled(b.x), Scaled(b.y), Scaled(b.width), Scaled(b.height), TRUE);
    }
    void PushShown(bool shown) override
    {
        if (hwnd_)
            ShowWindow(hwnd_, shown ? SW_SHOWNA : SW_HIDE);
    }
    void PushEnabled(bool enabled) override
    {
        if (hwnd_)
            EnableWindow(hwnd_, enabled ? TRUE : FALSE);
    }
    void PushFont(const Font& font) override
    {
        if (!hwnd_)
            return;
        HFONT handle = FontFor(font);
        if (reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)) != handle)
            SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
    }
    void PushTextColor(const Color&) override
    {
        if (hwnd_)
            InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void TakeFocus() override
    {
        if (hwnd_)
            ::SetFocus(hwnd_);
    }
    bool Focused() const override { return hwnd_ && GetFocus() == hwnd_; }
    void PushLabelledBy(TLabel& label) override
    {
        if (HWND caption = NativeWindow::Of(&label); caption && hwnd_)
            PlaceLabelBefore(caption, hwnd_);
    }
    void PushAccessibleName(const std::string& name, const std::string& description) override
    {
        if (hwnd_)
            AnnotateName(hwnd_, name, description);
    }

protected:
    // Makes the native window, a child of the parent's (a form: of none).
    virtual HWND make() = 0;
    // Gives the new window the rest of the control's state.
    virtual void madeFrom() {}
    // The control's font, as a handle.
    HFONT font() const { return FontFor(owner_.font()); }
    // The colour of the control's text: its own, or the system's for text on
    // a button face.
    COLORREF textColor() const
    {
        const std::optional<Color>& color = owner_.TextColor();
        return color ? RGB(color->red, color->green, color->blue) : GetSysColor(COLOR_BTNTEXT);
    }

    Control& owner_;
};

// A function of one of Windows' own DLLs that only some runs need (the file
// chooser, the shell's drops), loaded from the system folder on its first
// use instead of imported: an imported DLL loads at every start with all it
// pulls in (comdlg32 brings the print spooler, and under Wine CUPS and
// GnuTLS). Null when the DLL or the function is missing.
template <class Function>
Function* SystemFunction(const wchar_t* dll, const char* name)
{
    HMODULE module = GetModuleHandleW(dll);
    if (!module)
        module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

std::string WindowText(HWND hwnd);
void SetWindowTextUtf8(HWND hwnd, const std::string& text);

// The toolkit's key for a WM_KEYDOWN or WM_CHAR message.
KeyEvent KeyFrom(const MSG& message);

// For the window procedures of the half's own containers (windows, panels,
// pages): hands a child's command, notification, colour or drawing message
// to the child's peer; true when the peer took it.
bool ForwardToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

} // namespace toolkit::win32
