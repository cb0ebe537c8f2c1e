// The Win32 half's peers: a Windows control for each neutral control, made
// from the control's state when its window is first shown, which hands its
// native events to the control and does what the control pushes.
//
// Native here: the windows and controls (EDIT, BUTTON, STATIC drawn by the
// peer, LISTBOX drawn by the peer, COMBOBOX, the tab control, the up-down),
// fonts, brushes, the dialog manager's Tab and Enter, the focus, minimized,
// the frame, the monitor's areas, the timers, the message loop and the
// boxes. Left to the neutral part: every value (read through the peer's
// owner), the list box's gestures, the spin edit's keys and repeat, the
// notebook's page keys, placement, the end of the run, file URLs and quoted
// paths (the half says only how its paths are spelt), the command line and
// its texts (the half reads the arguments as Windows hands them over, and
// gives its own spellings of the help option and where the lines go), what
// a box gives back and where the keyboard goes after it, closing
// hides, the font stand-ins (the half says which families are installed)
// and the focus handed on from a disabled control.
#pragma once

#include "Native.h"

#include "toolkit/Form.h"
#include "toolkit/SpinEdit.h"

#include <functional>
#include <vector>

namespace toolkit::win32 {

class EditPeer final : public ChildPeer<toolkit::EditPeer, TEdit> {
public:
    using ChildPeer::ChildPeer;
    void PushText(const std::string& text) override;
    void PushReadOnly(bool readOnly) override;
    void PlaceCaret(int position) override;
    void InsertAtCaret(const std::string& text) override;
    bool Command(WORD code) override;
    bool Key(const MSG& message) override;

protected:
    HWND make() override;
    void madeFrom() override;
};

class ButtonPeer final : public ChildPeer<toolkit::ButtonPeer, TButton> {
public:
    using ChildPeer::ChildPeer;
    void PushText(const std::string& text) override;
    void ClickNatively() override;
    bool Command(WORD code) override;
    bool Notify(NMHDR* header, LRESULT* result) override;
    bool Key(const MSG& message) override;

protected:
    HWND make() override;
};

class LabelPeer final : public ChildPeer<toolkit::LabelPeer, TLabel> {
public:
    using ChildPeer::ChildPeer;
    void PushText(const std::string& text) override;
    Size FittingSize() const override;
    void PushTextLayout(TextLayout layout) override;
    HBRUSH CtlColor(HDC dc) override;
    bool DrawItem(const DRAWITEMSTRUCT* item) override;

protected:
    HWND make() override;

private:
    void repaintBackground();
};

class PanelPeer final : public ChildPeer<toolkit::PanelPeer, TPanel> {
public:
    using ChildPeer::ChildPeer;
    ~PanelPeer() override;
    void PushColor(const Color& color) override;
    // The brush made for the panel's colour; null for the button face.
    HBRUSH brush() const { return brush_; }

protected:
    HWND make() override;
    void madeFrom() override;

private:
    HBRUSH brush_ = nullptr;
};

class CheckBoxPeer final : public ChildPeer<toolkit::CheckBoxPeer, TCheckBox> {
public:
    using ChildPeer::ChildPeer;
    void PushText(const std::string& text) override;
    void PushChecked(bool checked) override;
    bool Command(WORD code) override;
    HBRUSH CtlColor(HDC dc) override;

protected:
    HWND make() override;
    void madeFrom() override;
};

class ListBoxPeer final : public ChildPeer<toolkit::ListBoxPeer, TListBox> {
public:
    using ChildPeer::ChildPeer;
    void AppendItem(const std::string& text) override;
    void ReplaceItem(int index, const std::string& text) override;
    void RemoveAllItems() override;
    void PushSelection(int index) override;
    int VisibleRows() const override;
    bool Key(const MSG& message) override;
    bool DrawItem(const DRAWITEMSTRUCT* item) override;
    // The list's own mouse handling, taken over.
    bool Mouse(UINT message, LPARAM lParam);

protected:
    HWND make() override;
    void madeFrom() override;

private:
    int rowAt(LPARAM lParam) const;
};

class ComboBoxPeer final : public ChildPeer<toolkit::ComboBoxPeer, TComboBox> {
public:
    using ChildPeer::ChildPeer;
    void PushBounds(const Rect& bounds) override;
    void AppendItems(const std::vector<std::string>& items) override;
    void ShowEntry(int index) override;
    void ShowTypedEntry(int index) override;
    void PushEditText(const std::string& text) override;
    void InsertAtCaret(const std::string& text) override;
    bool Command(WORD code) override;
    // The focus lies in the box's field.
    bool Focused() const override
    {
        HWND focus = GetFocus();
        return hwnd_ && focus && (focus == hwnd_ || IsChild(hwnd_, focus));
    }

protected:
    HWND make() override;
    void madeFrom() override;

private:
    HWND field_ = nullptr;
    bool quiet_ = false; // the peer itself changes the field
};

class TabbedNotebookPeer final : public ChildPeer<toolkit::TabbedNotebookPeer, TTabbedNotebook> {
public:
    using ChildPeer::ChildPeer;
    void PushBounds(const Rect& bounds) override;
    void PushPageIndex(int index) override;
    void FocusStrip() override
    {
        if (hwnd_)
            ::SetFocus(hwnd_);
    }
    bool Notify(NMHDR* header, LRESULT* result) override;
    bool Key(const MSG& message) override;

    // A page's window is made: its tab goes in at its place in the strip.
    void AddPage(const TTabPage& page, int index);

protected:
    HWND make() override;

private:
    void layOutPage(HWND page);
    void layOutPages();
    void showCurrentPage();
};

class TabPagePeer final : public ChildPeer<toolkit::ControlPeer, TTabPage> {
public:
    using ChildPeer::ChildPeer;
    // The notebook places, shows and hides its pages itself.
    void PushBounds(const Rect&) override {}
    void PushShown(bool) override {}

protected:
    HWND make() override;
    void madeFrom() override;
};

class SpinEditPeer final : public ChildPeer<toolkit::SpinEditPeer, TSpinEdit> {
public:
    using ChildPeer::ChildPeer;
    void PushBounds(const Rect& bounds) override;
    void PushShown(bool shown) override;
    void PushEnabled(bool enabled) override;
    void PushText(const std::string& text) override;
    void PlaceCaret(int position) override;
    void InsertAtCaret(const std::string& text) override;
    void PushMaxLength(int length) override;
    bool Key(const MSG& message) override;
    bool Command(WORD code) override;
    bool Notify(NMHDR* header, LRESULT* result) override;

protected:
    HWND make() override;
    void madeFrom() override;

private:
    HWND arrows_ = nullptr;
};

class TimerPeer final : public toolkit::TimerPeer {
public:
    explicit TimerPeer(TTimer& owner) : owner_(owner) {}
    ~TimerPeer() override { StopTicking(); }
    void StartTicking(int interval) override;
    void StopTicking() override;

private:
    static void CALLBACK Ticked(HWND, UINT, UINT_PTR id, DWORD);
    TTimer& owner_;
    UINT_PTR id_ = 0;
};

class FormPeer final : public ChildPeer<toolkit::FormPeer, TForm> {
public:
    using ChildPeer::ChildPeer;
    ~FormPeer() override;
    void MakeNative() override;
    void PushBounds(const Rect&) override {}
    void PushShown(bool shown) override;
    void TakeFocus() override
    {
        if (hwnd_)
            SetForegroundWindow(hwnd_);
    }
    bool Focused() const override { return hwnd_ && GetActiveWindow() == hwnd_; }
    void PushCaption(const std::string& caption) override;
    void PushBorderStyle(BorderStyle style) override;
    void PushRole(WindowRole role) override;
    std::optional<Point> WindowPlace() const override;
    void PushPlace(const Point& place) override;
    void PushClientSize(const Size& client, bool fixed) override;
    Margins WindowFrame() const override;
    std::optional<Rect> ScreenArea() const override;
    std::optional<Rect> WorkArea() const override;
    void ShowInFront() override;
    void RequestClose() override
    {
        if (hwnd_)
            SendMessageW(hwnd_, WM_CLOSE, 0, 0);
    }
    bool Minimized() const override { return hwnd_ && IsIconic(hwnd_) != FALSE; }
    void GiveKeyboard() override;
    void PushAcceptsDrops(bool accepts) override;
    void PushTabOrder(TControl& first, TControl& second) override;
    bool PreviewKey(const MSG& message) override;

    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    HWND make() override;

private:
    void applyClientSize();
    std::optional<Rect> monitorArea(bool work) const;
    DWORD style() const;
    DWORD exStyle() const;
    HWND lastFocus_ = nullptr;
};

class ApplicationPeer final : public toolkit::ApplicationPeer {
public:
    ApplicationPeer();
    ~ApplicationPeer() override;
    int RunLoop() override;
    void EndLoop() override { PostQuitMessage(0); }
    void Post(std::function<void()> call) override;
    bool AnyWindowActive() const override { return GetActiveWindow() != nullptr; }
    void ShowErrorBox(TForm* owner, const std::string& caption, const std::string& text) override;
    void SetDesktopEntry(const std::string&) override {}

private:
    static LRESULT CALLBACK PostedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND posts();
    HWND posts_ = nullptr;
    std::vector<std::function<void()>> calls_;
};

// Runs a modal box owned by a window of the program (or by none), modal to
// every window of the program.
int ModalBox(TForm* owner, const std::function<int(HWND owner)>& box);

} // namespace toolkit::win32
