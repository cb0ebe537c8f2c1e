// The null half's peers: each keeps what a platform's native control would
// hold (its place, whether it is shown and enabled, a field's text and
// caret, a list's entries and the row it shows selected), hands the input
// that Platform.h's functions deliver to its neutral control, and does what
// the neutral control asks. They draw nothing.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Peers.h"

#include <string>
#include <vector>

namespace toolkit::null {

class FormPeer;

// The text of a one-line field, with its caret and selection (byte offsets
// at character boundaries of the UTF-8 text), as a native edit keeps them.
class Field {
public:
    const std::string& text() const { return text_; }
    // Shows a text whole, the caret after it (cut to the longest length).
    void setText(const std::string& text);
    void setCaret(int position);
    int caret() const { return static_cast<int>(caret_); }
    void setMaxLength(int length) { maxLength_ = length; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Replaces the selection, or inserts at the caret, as much as the
    // longest length leaves room for.
    void insert(const std::string& text);
    // The field's own keys: typing, Backspace and Delete, the caret keys,
    // Ctrl+A. True when the field took the key.
    bool key(const KeyEvent& key);

private:
    void erase(size_t from, size_t to);

    std::string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0; // the other end of the selection
    int maxLength_ = -1;
    bool readOnly_ = false;
};

// What the platform knows of every control it shows.
class Native {
public:
    Native(TControl& owner, bool takesFocus);
    virtual ~Native();
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    TControl& owner() const { return owner_; }
    bool takesFocus() const { return takesFocus_; }
    // A key while the control has the focus; true when the control (the
    // neutral one, or the native one after it) took it.
    virtual bool key(const KeyEvent&) { return false; }
    // A click of the left button on it.
    virtual void clicked() {}
    virtual void focusLost() {}

    Rect bounds;
    bool shown = true;
    bool enabled = true;
    Font font;
    Color textColor;
    TLabel* labelledBy = nullptr;
    std::string accessibleName;
    std::string accessibleDescription;

private:
    TControl& owner_;
    bool takesFocus_;
};

// The native twin of a control, or null.
Native* NativeOf(const TControl* control);
// The window a control lies in.
FormPeer* WindowOf(const Native& native);
// Whether the user can reach it: it, what it lies on and its window shown
// and enabled.
bool Reachable(const Native& native);
// Gives the focus to a control, as the platform does on a click or when the
// program asks.
void Focus(Native& native);
// Takes the focus from a control that can no longer be reached.
void FocusMayHaveGone();
void Activate(FormPeer& form);
void Deactivate(FormPeer& form);
bool IsPaste(const KeyEvent& key);
// The pixels of the screen at its dots per inch, and back.
int Scaled(int value);
int Unscaled(int value);

// The part of ControlPeer that every null control does alike.
template <class Interface>
class PeerOf : public Interface, public Native {
public:
    PeerOf(TControl& owner, bool takesFocus) : Native(owner, takesFocus) {}

    void SetBounds(const Rect& b) override { bounds = b; }
    Rect Bounds() const override { return bounds; }
    bool Visible() const override { return shown; }
    void SetVisible(bool visible) override
    {
        shown = visible;
        FocusMayHaveGone();
    }
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool on) override
    {
        enabled = on;
        FocusMayHaveGone();
    }
    void SetFont(const Font& f) override { font = f; }
    void SetTextColor(const Color& color) override { textColor = color; }
    void SetFocus() override { Focus(*this); }
    bool Focused() const override;
    void SetLabelledBy(TLabel& label) override { labelledBy = &label; }
    void SetAccessibleName(const std::string& name, const std::string& description) override
    {
        accessibleName = name;
        accessibleDescription = description;
    }
};

Native* FocusedNative();

template <class Interface>
bool PeerOf<Interface>::Focused() const
{
    return FocusedNative() == this;
}

class EditPeer final : public PeerOf<toolkit::EditPeer> {
public:
    explicit EditPeer(TEdit& owner);
    std::string Text() const override { return field.text(); }
    void SetText(const std::string& text) override { field.setText(text); }
    void SetReadOnly(bool readOnly) override { field.setReadOnly(readOnly); }
    void SetCaretPosition(int position) override { field.setCaret(position); }
    void Insert(const std::string& text) override { field.insert(text); }
    bool key(const KeyEvent& key) override;

    Field field;

private:
    TEdit& edit_;
};

class ButtonPeer final : public PeerOf<toolkit::ButtonPeer> {
public:
    explicit ButtonPeer(TButton& owner);
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void Click() override;
    bool key(const KeyEvent& key) override;
    void clicked() override { Click(); }

    std::string text;

private:
    TButton& button_;
};

class LabelPeer final : public PeerOf<toolkit::LabelPeer> {
public:
    explicit LabelPeer(TLabel& owner) : PeerOf(owner, false) {}
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void FitToText() override;
    void SetLayout(TextLayout l) override { layout = l; }

    std::string text;
    TextLayout layout = TextLayout::Top;
};

class PanelPeer final : public PeerOf<toolkit::PanelPeer> {
public:
    explicit PanelPeer(TPanel& owner) : PeerOf(owner, false) {}
    void SetColor(const Color& c) override { color = c; }

    Color color;
};

class CheckBoxPeer final : public PeerOf<toolkit::CheckBoxPeer> {
public:
    explicit CheckBoxPeer(TCheckBox& owner) : PeerOf(owner, true) {}
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    bool Checked() const override { return checked; }
    void SetChecked(bool on) override { checked = on; }
    bool key(const KeyEvent& key) override;
    void clicked() override { checked = !checked; }

    std::string text;
    bool checked = false;
};

class ListBoxPeer final : public PeerOf<toolkit::ListBoxPeer> {
public:
    ListBoxPeer(TListBox& owner, int itemHeight);
    void AddItem(const std::string& text) override { items.push_back(text); }
    void SetItem(int index, const std::string& text) override { items.at(static_cast<size_t>(index)) = text; }
    void Clear() override;
    void Select(int index) override { selected = index; }
    // As many whole rows as the list's height holds.
    int VisibleRows() const override;
    bool key(const KeyEvent& key) override;

    TListBox& list() const { return list_; }

    std::vector<std::string> items;
    int selected = -1; // the row shown selected
    int itemHeight;

private:
    TListBox& list_;
};

class ComboBoxPeer final : public PeerOf<toolkit::ComboBoxPeer> {
public:
    ComboBoxPeer(TComboBox& owner, int itemHeight);
    void AddItems(const std::vector<std::string>& entries) override;
    void ShowEntry(int index) override;
    void ShowTypedEntry(int index) override;
    std::string EditText() const override { return field.text(); }
    void SetEditText(const std::string& text) override { field.setText(text); }
    // An edit, as typing is.
    void InsertText(const std::string& text) override;
    bool key(const KeyEvent& key) override;
    // An entry chosen from the drop-down list.
    void choose(int index);

    std::vector<std::string> items;
    int current = -1; // the entry the field shows
    int itemHeight;
    Field field;

private:
    TComboBox& comboBox_;
};

class TabbedNotebookPeer final : public PeerOf<toolkit::TabbedNotebookPeer> {
public:
    explicit TabbedNotebookPeer(TTabbedNotebook& owner);
    int PageIndex() const override { return current; }
    void SetPageIndex(int index) override;
    void FocusStrip() override { Focus(*this); }
    // The strip's keys.
    bool key(const KeyEvent& key) override;
    void addPage(Native& page);

    std::vector<Native*> pages;
    int current = -1;

private:
    TTabbedNotebook& notebook_;
};

class TabPagePeer final : public PeerOf<toolkit::ControlPeer> {
public:
    TabPagePeer(TTabPage& owner, const std::string& caption);
    std::string caption;
};

class SpinEditPeer final : public PeerOf<toolkit::SpinEditPeer> {
public:
    explicit SpinEditPeer(TSpinEdit& owner);
    std::string Text() const override { return field.text(); }
    void SetText(const std::string& text) override { field.setText(text); }
    void SetCaretPosition(int position) override { field.setCaret(position); }
    void Insert(const std::string& text) override { field.insert(text); }
    void SetMaxLength(int length) override { field.setMaxLength(length); }
    bool key(const KeyEvent& key) override;
    void focusLost() override;

    TSpinEdit& spinEdit() const { return spinEdit_; }

    Field field;

private:
    TSpinEdit& spinEdit_;
};

class FormPeer final : public PeerOf<toolkit::FormPeer> {
public:
    explicit FormPeer(TForm& owner);
    ~FormPeer() override;
    TForm& form() const { return form_; }

    void SetBounds(const Rect& b) override;
    Rect Bounds() const override { return Rect(Place(), ClientSize()); }
    void SetVisible(bool visible) override;
    void SetCaption(const std::string& text) override { caption = text; }
    std::string Caption() const override { return caption; }
    void SetBorderStyle(BorderStyle style) override { border = style; }
    void SetRole(WindowRole r) override { role = r; }
    Point Place() const override { return {Unscaled(devicePlace.x), Unscaled(devicePlace.y)}; }
    void Move(const Point& place) override { devicePlace = {Scaled(place.x), Scaled(place.y)}; }
    Size ClientSize() const override { return {Unscaled(deviceClient.width), Unscaled(deviceClient.height)}; }
    void Resize(const Size& client) override;
    void SetFixedSize(const Size& client) override;
    Margins FrameMargins() const override;
    std::optional<Rect> ScreenArea() const override;
    std::optional<Rect> WorkArea() const override;
    void ShowInFront() override;
    void Close() override;
    bool Minimized() const override { return minimized; }
    void Activate() override;
    void SetAcceptsDrops(bool accepts) override { acceptsDrops = accepts; }
    void SetTabOrder(TControl* first, TControl* second) override { tabOrder.push_back({first, second}); }

    std::string caption;
    BorderStyle border = BorderStyle::Sizeable;
    WindowRole role = WindowRole::Frame;
    Point devicePlace;
    Size deviceClient;
    bool fixedSize = false;
    Margins deviceFrame; // empty until the window is first shown under a window manager
    bool minimized = false;
    bool acceptsDrops = false;
    Native* lastFocus = nullptr; // what takes the focus again when the window is activated
    std::vector<std::pair<TControl*, TControl*>> tabOrder;

private:
    TForm& form_;
};

class TimerPeer final : public toolkit::TimerPeer {
public:
    explicit TimerPeer(TTimer& owner);
    ~TimerPeer() override;
    void Start(int interval) override;
    void Stop() override { active = false; }
    bool Active() const override { return active; }

    TTimer& timer;
    int interval = 0;
    long long due = 0;
    long long startedAs = 0; // timers due at the same time fire in the order they were started
    bool active = false;
};

class ApplicationPeer final : public toolkit::ApplicationPeer {
public:
    ApplicationPeer();
    ~ApplicationPeer() override;
    int RunLoop() override;
    void Quit() override;
    void Post(std::function<void()> call) override;
    bool AnyWindowActive() const override;
    void ShowErrorBox(TForm* owner, const std::string& caption, const std::string& text) override;
    void SetDesktopEntry(const std::string& name) override { desktopEntry = name; }

    std::string desktopEntry;
};

} // namespace toolkit::null
