// The null half's peers: each keeps only what a platform alone knows of its
// native control (a field's caret and selection, whether a window is on the
// screen, minimized and framed, where it is in device pixels, when a timer
// is due next), reads every other value from its neutral control, hands the
// input that Platform.h's functions deliver to that control, and does what
// the control asks. They draw nothing.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Peers.h"
#include "toolkit/SpinEdit.h"

#include <optional>
#include <string>
#include <vector>

namespace toolkit::null {

class FormPeer;

// The caret and the selection of a one-line field (byte offsets at
// character boundaries of its UTF-8 text), as a native edit keeps them. The
// text is its control's: the field reads it there and reports each change
// of it as the half's change event.
class Field {
public:
    virtual ~Field() = default;
    // The program has set a text: the caret goes after it, and a text
    // longer than the field holds is cut.
    void textPushed();
    void placeCaret(int position);
    int caret() const { return static_cast<int>(caret_); }
    // Replaces the selection, or inserts at the caret, as much as the
    // longest length leaves room for.
    void insert(const std::string& text);
    // The field's own keys: typing, Backspace and Delete, the caret keys,
    // Ctrl+A. True when the field took the key.
    bool key(const KeyEvent& key);

protected:
    virtual const std::string& fieldText() const = 0;
    // The field's text has changed (the caret already stands where it goes).
    virtual void fieldChanged(const std::string& text) = 0;
    // How many characters the field holds; -1 for no limit.
    virtual int fieldMaxLength() const { return -1; }
    virtual bool fieldReadOnly() const { return false; }

private:
    void replace(size_t from, size_t to, const std::string& text);

    size_t caret_ = 0;
    size_t anchor_ = 0; // the other end of the selection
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
    // Where the native control stands in its parent, in device pixels:
    // taken from its control when made, then from each bounds pushed; none
    // before it is made.
    const std::optional<Rect>& deviceBounds() const { return deviceBounds_; }

protected:
    void made() { deviceBounds_ = device(owner_.Bounds()); }
    void boundsPushed(const Rect& bounds)
    {
        if (deviceBounds_)
            deviceBounds_ = device(bounds);
    }

private:
    static Rect device(const Rect& b);

    TControl& owner_;
    bool takesFocus_;
    std::optional<Rect> deviceBounds_;
};

// The native twin of a control, or null.
Native* NativeOf(const TControl* control);
// The window a control lies in.
FormPeer* WindowOf(const Native& native);
// Whether the user can reach it: it and what it lies on shown and enabled,
// its window on the screen and not minimized.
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

Native* FocusedNative();

// The part of ControlPeer that every null control does alike: what is
// shown and enabled decides where the focus may be.
template <class Interface>
class PeerOf : public Interface, public Native {
public:
    PeerOf(TControl& owner, bool takesFocus) : Native(owner, takesFocus) {}

    void MakeNative() override { made(); }
    void PushBounds(const Rect& bounds) override { boundsPushed(bounds); }
    void PushShown(bool) override { FocusMayHaveGone(); }
    void PushEnabled(bool) override { FocusMayHaveGone(); }
    void TakeFocus() override { Focus(*this); }
    bool Focused() const override { return FocusedNative() == this; }
};

class EditPeer final : public PeerOf<toolkit::EditPeer>, public Field {
public:
    explicit EditPeer(TEdit& owner);
    void PushText(const std::string&) override { textPushed(); }
    void PlaceCaret(int position) override { placeCaret(position); }
    void InsertAtCaret(const std::string& text) override { insert(text); }
    bool key(const KeyEvent& key) override;

private:
    const std::string& fieldText() const override { return edit_.Text(); }
    void fieldChanged(const std::string& text) override { edit_.TextChanged(text); }
    bool fieldReadOnly() const override { return edit_.ReadOnly(); }

    TEdit& edit_;
};

class ButtonPeer final : public PeerOf<toolkit::ButtonPeer> {
public:
    explicit ButtonPeer(TButton& owner);
    void ClickNatively() override { button_.Clicked(); }
    bool key(const KeyEvent& key) override;
    void clicked() override { ClickNatively(); }

private:
    TButton& button_;
};

class LabelPeer final : public PeerOf<toolkit::LabelPeer> {
public:
    explicit LabelPeer(TLabel& owner) : PeerOf(owner, false), label_(owner) {}
    // Each character 6 pixels wide, each line as tall as the font.
    Size FittingSize() const override;

private:
    TLabel& label_;
};

class PanelPeer final : public PeerOf<toolkit::PanelPeer> {
public:
    explicit PanelPeer(TPanel& owner) : PeerOf(owner, false) {}
};

class CheckBoxPeer final : public PeerOf<toolkit::CheckBoxPeer> {
public:
    explicit CheckBoxPeer(TCheckBox& owner) : PeerOf(owner, true), checkBox_(owner) {}
    bool key(const KeyEvent& key) override;
    void clicked() override { checkBox_.CheckedChanged(!checkBox_.Checked()); }

private:
    TCheckBox& checkBox_;
};

class ListBoxPeer final : public PeerOf<toolkit::ListBoxPeer> {
public:
    explicit ListBoxPeer(TListBox& owner) : PeerOf(owner, true), list_(owner) {}
    // As many whole rows as the list's height holds.
    int VisibleRows() const override;
    bool key(const KeyEvent& key) override { return list_.KeyDown(key); }

private:
    TListBox& list_;
};

class ComboBoxPeer final : public PeerOf<toolkit::ComboBoxPeer>, public Field {
public:
    explicit ComboBoxPeer(TComboBox& owner) : PeerOf(owner, true), comboBox_(owner) {}
    void ShowEntry(int) override { textPushed(); }
    void ShowTypedEntry(int) override { placeCaret(caret()); }
    void PushEditText(const std::string&) override { textPushed(); }
    // An edit, as typing is.
    void InsertAtCaret(const std::string& text) override { insert(text); }
    bool key(const KeyEvent& key) override;
    // An entry chosen from the drop-down list.
    void choose(int index);

private:
    const std::string& fieldText() const override { return comboBox_.Text(); }
    void fieldChanged(const std::string& text) override { comboBox_.TextEdited(text); }

    TComboBox& comboBox_;
};

class TabbedNotebookPeer final : public PeerOf<toolkit::TabbedNotebookPeer> {
public:
    explicit TabbedNotebookPeer(TTabbedNotebook& owner) : PeerOf(owner, true), notebook_(owner) {}
    // The neutral pages know which of them is shown.
    void PushPageIndex(int) override { FocusMayHaveGone(); }
    void FocusStrip() override { Focus(*this); }
    // The strip's keys.
    bool key(const KeyEvent& key) override { return notebook_.KeyDown(key); }
    // A click on a tab.
    void tabClicked(int page);

private:
    TTabbedNotebook& notebook_;
};

class TabPagePeer final : public PeerOf<toolkit::ControlPeer> {
public:
    explicit TabPagePeer(TTabPage& owner) : PeerOf(owner, false) {}
};

class SpinEditPeer final : public PeerOf<toolkit::SpinEditPeer>, public Field {
public:
    explicit SpinEditPeer(TSpinEdit& owner) : PeerOf(owner, true), spinEdit_(owner) {}
    void PushText(const std::string&) override { textPushed(); }
    void PlaceCaret(int position) override { placeCaret(position); }
    void InsertAtCaret(const std::string& text) override { insert(text); }
    bool key(const KeyEvent& key) override;
    void focusLost() override { spinEdit_.FocusLost(); }

private:
    const std::string& fieldText() const override { return spinEdit_.Text(); }
    void fieldChanged(const std::string& text) override { spinEdit_.TextChanged(text); }
    int fieldMaxLength() const override { return spinEdit_.MaxLength(); }

    TSpinEdit& spinEdit_;
};

class FormPeer final : public PeerOf<toolkit::FormPeer> {
public:
    explicit FormPeer(TForm& owner) : PeerOf(owner, false), form_(owner) {}
    ~FormPeer() override;
    TForm& form() const { return form_; }

    void PushShown(bool shown) override;
    std::optional<Point> WindowPlace() const override
    {
        return Point{Unscaled(devicePlace.x), Unscaled(devicePlace.y)};
    }
    void PushPlace(const Point& place) override { devicePlace = {Scaled(place.x), Scaled(place.y)}; }
    void PushClientSize(const Size& client, bool) override
    {
        deviceClient = {Scaled(client.width), Scaled(client.height)};
    }
    Margins WindowFrame() const override;
    std::optional<Rect> ScreenArea() const override;
    std::optional<Rect> WorkArea() const override;
    void ShowInFront() override;
    void RequestClose() override { form_.CloseRequested(); }
    bool Minimized() const override { return minimized; }
    void GiveKeyboard() override;

    // What the platform alone knows of the window.
    bool mapped = false; // on the screen (also when minimized)
    bool minimized = false;
    Point devicePlace;
    Size deviceClient;
    Margins deviceFrame;         // empty until the window is first shown under a window manager
    Native* lastFocus = nullptr; // what takes the focus again when the window is activated

private:
    TForm& form_;
};

class TimerPeer final : public toolkit::TimerPeer {
public:
    explicit TimerPeer(TTimer& owner);
    ~TimerPeer() override;
    void StartTicking(int interval) override;

    // The timer ticks while its control is enabled, every interval it has.
    TTimer& timer;
    long long due = 0;
    long long startedAs = 0; // timers due at the same time fire in the order they were started
};

class ApplicationPeer final : public toolkit::ApplicationPeer {
public:
    ~ApplicationPeer() override;
    int RunLoop() override;
    void EndLoop() override;
    void Post(std::function<void()> call) override;
    bool AnyWindowActive() const override;
    void ShowErrorBox(TForm* owner, const std::string& caption, const std::string& text) override;
};

// Paths by '/' against the working folder the test sets, the folders it
// declared, the platform's clipboard, beeps and decimal separator.
class SystemPeer final : public toolkit::SystemPeer {
public:
    PathStyle LocalPathStyle() const override { return PathStyle::Posix; }
    std::string AbsoluteFilePath(const std::string& path) const override;
    std::string AbsoluteFolderOf(const std::string& path) const override;
    bool FolderExists(const std::string& path) const override;
    std::string HomeFolder() const override;
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;
    void Beep() override;
    std::string DecimalSeparator() const override;
};

// The boxes recorded and answered as the test said (Platform.h).
class DialogsPeer final : public toolkit::DialogsPeer {
public:
    TForm* ActiveForm() const override;
    void ShowMessage(TForm* owner, const std::string& caption, const std::string& text) override;
    std::optional<TAnswer> AskYesNo(TForm* owner, const std::string& caption, const std::string& text,
                                    TAnswer defaultButton) override;
    std::optional<std::string> ChooseFileToOpen(TForm* owner, const std::string& caption, const std::string& folder,
                                                const std::vector<FileFilter>& filters) override;
};

// The command line as given, no options of the platform's own, the text
// written to standard output and standard error.
class CommandLinePeer final : public toolkit::CommandLinePeer {
public:
    Given Read(int argc, char** argv, const CommandLineSyntax& syntax) override;
    void Write(const std::string& text, bool error) override;
};

} // namespace toolkit::null
