// The Win32 half's common ground: UTF-8 <-> UTF-16 at the half's edge, the
// 96-dpi scaling that Windows leaves to the program, fonts by family with
// fallbacks, and the base of every peer, a native window that knows the
// neutral control it shows.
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

// A font handle for the toolkit's font: the family, or the first installed
// stand-in for it; an empty family is the windows' default font. Handles are
// shared and live as long as the program.
HFONT FontFor(const Font& font);
HFONT DefaultFont();

// The native windows of a form and of the controls on it are made when the
// form is first shown, or sooner when something asks what only they can
// tell: each native window costs time and memory at start, and most of the
// program's windows are not needed then. Until then a peer's calls that only
// set state wait in the form's list, and run in their order when the windows
// are made, as they would have run at once.
class PendingWindows {
public:
    bool Made() const { return made_; }
    void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // Runs the waiting steps, the first one making the form's own window;
    // every step after that runs at once.
    void Make();

private:
    std::vector<std::function<void()>> steps_;
    bool made_ = false;
};

// Every native window of a control carries its peer, so that the messages its
// parent receives (commands, notifications, colours, drawing) reach it, and
// its name as a window property, so that other programs (the tests) find it.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    // The native window as it is: null while it is not made yet.
    HWND hwnd() const { return hwnd_; }
    // The native window, made now (with its form's) if it is not yet.
    HWND Handle() const
    {
        need();
        return hwnd_;
    }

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

protected:
    void adopt(HWND hwnd, const std::string& name);
    // Waits with the form of this control (a form: its own) for its windows.
    void joinPendingOf(const TControl& control);
    // Runs a step that only sets state now, or when the windows are made.
    void later(std::function<void()> step) const
    {
        if (pending_ && !pending_->Made())
            pending_->Add(std::move(step));
        else
            step();
    }
    // Makes the windows now if they are not yet.
    void need() const
    {
        if (pending_ && !pending_->Made())
            pending_->Make();
    }
    bool made() const { return !pending_ || pending_->Made(); }
    HWND hwnd_ = nullptr;
    PendingWindows* pending_ = nullptr;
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

// The part of ControlPeer that every child control does alike.
template <class Interface>
class ChildPeer : public Interface, public NativeWindow {
public:
    void SetBounds(const Rect& b) override
    {
        bounds_ = b;
        later([this, b] { MoveWindow(hwnd_, Scaled(b.x), Scaled(b.y), Scaled(b.width), Scaled(b.height), TRUE); });
    }
    Rect Bounds() const override { return bounds_; }
    bool Visible() const override
    {
        need();
        return (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
    }
    void SetVisible(bool visible) override
    {
        later([this, visible] { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); });
    }
    bool Enabled() const override
    {
        need();
        return IsWindowEnabled(hwnd_) != FALSE;
    }
    void SetEnabled(bool enabled) override
    {
        later([this, enabled] { EnableWindow(hwnd_, enabled ? TRUE : FALSE); });
    }
    void SetFont(const Font& font) override
    {
        font_ = FontFor(font);
        later([this, font = font_] { SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); });
    }
    void SetTextColor(const Color& color) override
    {
        textColor_ = RGB(color.red, color.green, color.blue);
        hasTextColor_ = true;
        later([this] { InvalidateRect(hwnd_, nullptr, TRUE); });
    }
    void SetFocus() override { ::SetFocus(Handle()); }
    bool Focused() const override { return made() && GetFocus() == hwnd_; }
    void SetLabelledBy(TLabel& label) override
    {
        auto* caption = dynamic_cast<NativeWindow*>(label.Peer());
        later([this, caption] { PlaceLabelBefore(caption ? caption->hwnd() : nullptr, hwnd_); });
    }
    void SetAccessibleName(const std::string& name, const std::string& description) override
    {
        later([this, name, description] { AnnotateName(hwnd_, name, description); });
    }

protected:
    Rect bounds_;
    HFONT font_ = nullptr;
    COLORREF textColor_ = 0;
    bool hasTextColor_ = false;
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
