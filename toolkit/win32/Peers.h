// The Win32 half's peers: a Windows control for each neutral control, which
// hands its native events to the control and does what the control asks.
#pragma once

#include "Native.h"

#include "toolkit/Form.h"
#include "toolkit/SpinEdit.h"

#include <functional>
#include <vector>

namespace toolkit::win32 {

class EditPeer final : public ChildPeer<toolkit::EditPeer> {
public:
    explicit EditPeer(TEdit& owner);
    std::string Text() const override { return WindowText(Handle()); }
    void SetText(const std::string& text) override
    {
        later([this, text] { SetWindowTextUtf8(hwnd_, text); });
    }
    void SetReadOnly(bool readOnly) override
    {
        later([this, readOnly] { SendMessageW(hwnd_, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0); });
    }
    void SetCaretPosition(int position) override
    {
        later([this, position] { SendMessageW(hwnd_, EM_SETSEL, position, position); });
    }
    void Insert(const std::string& text) override;
    bool Key(const MSG& message) override;

private:
    TEdit& owner_;
};

class ButtonPeer final : public ChildPeer<toolkit::ButtonPeer> {
public:
    explicit ButtonPeer(TButton& owner);
    std::string Text() const override { return WindowText(Handle()); }
    void SetText(const std::string& text) override
    {
        later([this, text] { SetWindowTextUtf8(hwnd_, text); });
    }
    void Click() override { SendMessageW(Handle(), BM_CLICK, 0, 0); }
    bool Command(WORD code) override;
    bool Notify(NMHDR* header, LRESULT* result) override;
    bool Key(const MSG& message) override;

private:
    TButton& owner_;
};

class LabelPeer final : public ChildPeer<toolkit::LabelPeer> {
public:
    explicit LabelPeer(TLabel& owner);
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override;
    void FitToText() override;
    void SetLayout(TextLayout layout) override;
    HBRUSH CtlColor(HDC dc) override;
    bool DrawItem(const DRAWITEMSTRUCT* item) override;

private:
    void repaintBackground();
    TextLayout layout_ = TextLayout::Top;
    std::string text_; // as the window holds it
};

class PanelPeer final : public ChildPeer<toolkit::PanelPeer> {
public:
    explicit PanelPeer(TPanel& owner);
    ~PanelPeer() override;
    void SetColor(const Color& color) override;
    HBRUSH brush() const { return brush_; }

private:
    HBRUSH brush_ = nullptr;
};

class CheckBoxPeer final : public ChildPeer<toolkit::CheckBoxPeer> {
public:
    explicit CheckBoxPeer(TCheckBox& owner);
    std::string Text() const override { return WindowText(Handle()); }
    void SetText(const std::string& text) override
    {
        later([this, text] { SetWindowTextUtf8(hwnd_, text); });
    }
    bool Checked() const override { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetChecked(bool checked) override
    {
        later([this, checked] { SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); });
    }
    HBRUSH CtlColor(HDC dc) override;
};

class ListBoxPeer final : public ChildPeer<toolkit::ListBoxPeer> {
public:
    ListBoxPeer(TListBox& owner, int itemHeight);
    void AddItem(const std::string& text) override;
    void SetItem(int index, const std::string& text) override;
    void Clear() override
    {
        later([this] { SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0); });
    }
    void Select(int index) override
    {
        later([this, index] { SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0); });
    }
    int VisibleRows() const override;
    bool Key(const MSG& message) override;
    bool DrawItem(const DRAWITEMSTRUCT* item) override;
    // The list's own mouse handling, taken over.
    bool Mouse(UINT message, LPARAM lParam);

private:
    int rowAt(LPARAM lParam) const;
    TListBox& owner_;
    int itemHeight_;
};

class ComboBoxPeer final : public ChildPeer<toolkit::ComboBoxPeer> {
public:
    ComboBoxPeer(TComboBox& owner, int itemHeight);
    void SetBounds(const Rect& bounds) override;
    void AddItems(const std::vector<std::string>& items) override;
    void ShowEntry(int index) override;
    void ShowTypedEntry(int index) override;
    std::string EditText() const override { return WindowText(Handle()); }
    void SetEditText(const std::string& text) override;
    void InsertText(const std::string& text) override;
    bool Command(WORD code) override;
    // The focus lies in the box's field.
    bool Focused() const override
    {
        HWND focus = GetFocus();
        return made() && focus && (focus == hwnd_ || IsChild(hwnd_, focus));
    }

private:
    TComboBox& owner_;
    HWND field_ = nullptr;
    int itemHeight_;
    bool quiet_ = false; // the peer itself changes the field
};

class TabbedNotebookPeer final : public ChildPeer<toolkit::TabbedNotebookPeer> {
public:
    explicit TabbedNotebookPeer(TTabbedNotebook& owner);
    void SetBounds(const Rect& bounds) override;
    int PageIndex() const override { return static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0)); }
    void SetPageIndex(int index) override;
    void FocusStrip() override
    {
        later([this] { ::SetFocus(hwnd_); });
    }
    bool Notify(NMHDR* header, LRESULT* result) override;
    bool Key(const MSG& message) override;

    void AddPage(HWND page, const std::string& caption);

private:
    TTabbedNotebook& owner_;
    void layOutPages();
    void showCurrentPage();
    std::vector<HWND> pages_;
};

class TabPagePeer final : public ChildPeer<toolkit::ControlPeer> {
public:
    TabPagePeer(TTabPage& owner, const std::string& caption);
};

class SpinEditPeer final : public ChildPeer<toolkit::SpinEditPeer> {
public:
    explicit SpinEditPeer(TSpinEdit& owner);
    void SetBounds(const Rect& bounds) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    std::string Text() const override { return WindowText(Handle()); }
    void SetText(const std::string& text) override
    {
        later([this, text] { SetWindowTextUtf8(hwnd_, text); });
    }
    void SetCaretPosition(int position) override
    {
        later([this, position] { SendMessageW(hwnd_, EM_SETSEL, position, position); });
    }
    void Insert(const std::string& text) override;
    void SetMaxLength(int length) override
    {
        later([this, length] { SendMessageW(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(length), 0); });
    }
    bool Key(const MSG& message) override;
    bool Command(WORD code) override;
    bool Notify(NMHDR* header, LRESULT* result) override;

private:
    TSpinEdit& owner_;
    HWND arrows_ = nullptr;
};

class TimerPeer final : public toolkit::TimerPeer {
public:
    explicit TimerPeer(TTimer& owner) : owner_(owner) {}
    ~TimerPeer() override { Stop(); }
    void Start(int interval) override;
    void Stop() override;
    bool Active() const override { return id_ != 0; }

private:
    static void CALLBACK Ticked(HWND, UINT, UINT_PTR id, DWORD);
    TTimer& owner_;
    UINT_PTR id_ = 0;
};

class FormPeer final : public ChildPeer<toolkit::FormPeer> {
public:
    explicit FormPeer(TForm& owner);
    ~FormPeer() override;
    void SetBounds(const Rect& bounds) override;
    Rect Bounds() const override;
    // A window not made yet has never been shown.
    bool Visible() const override { return made() && IsWindowVisible(hwnd_) != FALSE; }
    void SetVisible(bool visible) override;
    void SetFocus() override { SetForegroundWindow(Handle()); }
    bool Focused() const override { return made() && GetActiveWindow() == hwnd_; }
    void SetCaption(const std::string& caption) override
    {
        later([this, caption] { SetWindowTextUtf8(hwnd_, caption); });
    }
    std::string Caption() const override { return WindowText(Handle()); }
    void SetBorderStyle(BorderStyle style) override;
    void SetRole(WindowRole role) override
    {
        if (role == WindowRole::Dialog)
            later([this] { AnnotateDialogRole(hwnd_); });
    }
    Point Place() const override;
    void Move(const Point& place) override;
    Size ClientSize() const override { return client_; }
    void Resize(const Size& client) override;
    void SetFixedSize(const Size& client) override;
    Margins FrameMargins() const override;
    std::optional<Rect> ScreenArea() const override;
    std::optional<Rect> WorkArea() const override;
    void ShowInFront() override;
    void Close() override { SendMessageW(Handle(), WM_CLOSE, 0, 0); }
    bool Minimized() const override { return made() && IsIconic(hwnd_) != FALSE; }
    void Activate() override;
    void SetAcceptsDrops(bool accepts) override;
    void SetTabOrder(TControl* first, TControl* second) override;
    bool PreviewKey(const MSG& message) override;

    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void applyClientSize();
    DWORD style() const;
    DWORD exStyle() const;
    PendingWindows windows_; // this window's and its controls'
    TForm& owner_;
    Size client_;
    bool fixed_ = false;
    BorderStyle border_ = BorderStyle::Sizeable;
    HWND lastFocus_ = nullptr;
};

class ApplicationPeer final : public toolkit::ApplicationPeer {
public:
    ApplicationPeer();
    ~ApplicationPeer() override;
    int RunLoop() override;
    void Quit() override { PostQuitMessage(0); }
    void Post(std::function<void()> call) override;
    bool AnyWindowActive() const override { return GetActiveWindow() != nullptr; }
    void ShowErrorBox(TForm* owner, const std::string& caption, const std::string& text) override;
    void SetDesktopEntry(const std::string&) override {}

private:
    static LRESULT CALLBACK PostedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND posts_ = nullptr;
    std::vector<std::function<void()>> calls_;
};

// Runs a modal box owned by a window of the program (or by none), modal to
// every window of the program.
int ModalBox(TForm* owner, const std::function<int(HWND owner)>& box);

} // namespace toolkit::win32
