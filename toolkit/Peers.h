// The widgetset interface: what a neutral control asks of its native twin,
// the peer, which a toolkit half (toolkit/qt/, toolkit/win32/) implements.
// A peer only translates: it creates the native control, hands the native
// events to its neutral control (the methods marked "from the half" in the
// controls' headers), and reads and writes what the neutral control asks.
// The rules stay with the neutral controls. Each half creates its peers in
// one factory file, through the Create* functions at the end.
#pragma once

#include "CommandLine.h"
#include "Dialogs.h"
#include "FileUrl.h"
#include "Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {

class TApplication;
class TButton;
class TCheckBox;
class TComboBox;
class TControl;
class TEdit;
class TForm;
class TLabel;
class TListBox;
class TPanel;
class TSpinEdit;
class TTabbedNotebook;
class TTabPage;
class TTimer;

// What a window is to assistive technology.
enum class WindowRole {
    Frame,  // a main window of the program
    Dialog, // a dialog over one
};

enum class BorderStyle {
    Sizeable, // resizable frame with the title-bar buttons
    Dialog,   // fixed frame, caption only, no title-bar buttons
};

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void SetBounds(const Rect& bounds) = 0;
    virtual Rect Bounds() const = 0;
    // A window: shown (also when minimized); a control: not hidden itself.
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetFont(const Font& font) = 0;
    virtual void SetTextColor(const Color& color) = 0;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
    // The label assistive technology names the control by.
    virtual void SetLabelledBy(TLabel& label) = 0;
    // A name (and a description) for assistive technology, where no label
    // names the control.
    virtual void SetAccessibleName(const std::string& name, const std::string& description) = 0;
};

class TextPeer : public ControlPeer {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

class EditPeer : public TextPeer {
public:
    // Only TEdit offers it; a spin edit's field is never read-only.
    virtual void SetReadOnly(bool /*readOnly*/) {}
    virtual void SetCaretPosition(int position) = 0;
    // Replaces the selection, or inserts at the caret, as typing does.
    virtual void Insert(const std::string& text) = 0;
};

class ButtonPeer : public TextPeer {
public:
    // Presses the button as a click does (down, up, clicked).
    virtual void Click() = 0;
};

class LabelPeer : public TextPeer {
public:
    // Sizes the label to its text.
    virtual void FitToText() = 0;
    virtual void SetLayout(TextLayout layout) = 0;
};

class PanelPeer : public ControlPeer {
public:
    virtual void SetColor(const Color& color) = 0;
};

class CheckBoxPeer : public TextPeer {
public:
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

class ListBoxPeer : public ControlPeer {
public:
    virtual void AddItem(const std::string& text) = 0;
    virtual void SetItem(int index, const std::string& text) = 0;
    virtual void Clear() = 0;
    // Shows the entry as the selected one (scrolled into view); -1 shows none.
    virtual void Select(int index) = 0;
    // How many entries the list shows at once.
    virtual int VisibleRows() const = 0;
};

class ComboBoxPeer : public ControlPeer {
public:
    virtual void AddItems(const std::vector<std::string>& items) = 0;
    // Shows an entry in the field; -1 shows none and empties the field.
    virtual void ShowEntry(int index) = 0;
    // Shows an entry typed to match it, keeping the caret where it was.
    virtual void ShowTypedEntry(int index) = 0;
    virtual std::string EditText() const = 0;
    virtual void SetEditText(const std::string& text) = 0;
    // Replaces the selection in the field, or inserts at the caret, as typing does.
    virtual void InsertText(const std::string& text) = 0;
};

class TabbedNotebookPeer : public ControlPeer {
public:
    virtual int PageIndex() const = 0;
    virtual void SetPageIndex(int index) = 0;
    // Gives the keyboard to the tab strip.
    virtual void FocusStrip() = 0;
};

class SpinEditPeer : public EditPeer {
public:
    virtual void SetMaxLength(int length) = 0;
};

class FormPeer : public ControlPeer {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetBorderStyle(BorderStyle style) = 0;
    virtual void SetRole(WindowRole role) = 0;
    // The outer (frame) top-left corner on the screen.
    virtual Point Place() const = 0;
    virtual void Move(const Point& place) = 0;
    virtual Size ClientSize() const = 0;
    virtual void Resize(const Size& client) = 0;
    virtual void SetFixedSize(const Size& client) = 0;
    // The frame the window manager has put around the window; empty until
    // the window is framed.
    virtual Margins FrameMargins() const = 0;
    // The whole screen the window is on, and the part of it windows may use.
    virtual std::optional<Rect> ScreenArea() const = 0;
    virtual std::optional<Rect> WorkArea() const = 0;
    // Shows the window, restoring it when minimized, and brings it to the front.
    virtual void ShowInFront() = 0;
    // Asks the window to close, as its close button does.
    virtual void Close() = 0;
    virtual bool Minimized() const = 0;
    virtual void Activate() = 0;
    virtual void SetAcceptsDrops(bool accepts) = 0;
    virtual void SetTabOrder(TControl* first, TControl* second) = 0;
};

class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    virtual void Start(int interval) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
};

// What the application asks of its platform.
class ApplicationPeer {
public:
    virtual ~ApplicationPeer() = default;
    virtual int RunLoop() = 0;
    virtual void Quit() = 0;
    // Runs a call from the event loop, once the current handler is over.
    virtual void Post(std::function<void()> call) = 0;
    // Whether a window of the program, or a modal box, has the keyboard.
    virtual bool AnyWindowActive() const = 0;
    // The error box, owned by a window of the program (TApplication::BoxOwner)
    // or by none.
    virtual void ShowErrorBox(TForm* owner, const std::string& caption, const std::string& text) = 0;
    virtual void SetDesktopEntry(const std::string& name) = 0;
};

// What a drag carries, as the platform gives it.
struct DropData {
    std::vector<std::string> localFiles; // the items that name local files (file: URLs), as paths
    int items = 0;                       // how many items it carries (files, addresses); 0 for text
};

namespace peers {
std::unique_ptr<ApplicationPeer> CreateApplication(TApplication& owner, int& argc, char** argv);
std::unique_ptr<FormPeer> CreateForm(TForm& owner);
std::unique_ptr<EditPeer> CreateEdit(TEdit& owner);
std::unique_ptr<ButtonPeer> CreateButton(TButton& owner);
std::unique_ptr<LabelPeer> CreateLabel(TLabel& owner);
std::unique_ptr<PanelPeer> CreatePanel(TPanel& owner);
std::unique_ptr<CheckBoxPeer> CreateCheckBox(TCheckBox& owner);
std::unique_ptr<ListBoxPeer> CreateListBox(TListBox& owner, int itemHeight);
std::unique_ptr<ComboBoxPeer> CreateComboBox(TComboBox& owner, int itemHeight);
std::unique_ptr<TabbedNotebookPeer> CreateTabbedNotebook(TTabbedNotebook& owner);
// A page of a notebook, added as its last tab.
std::unique_ptr<ControlPeer> CreateTabPage(TTabPage& owner, const std::string& caption);
std::unique_ptr<SpinEditPeer> CreateSpinEdit(TSpinEdit& owner);
std::unique_ptr<TimerPeer> CreateTimer(TTimer& owner);
} // namespace peers

// What the command line asks of its platform; the rule is CommandLine.h's.
class CommandLinePeer {
public:
    virtual ~CommandLinePeer() = default;
    struct Given {
        std::string calledAs;               // the program's name as the usage line shows it
        std::vector<std::string> arguments; // those after the name, UTF-8
    };
    // The command line as the platform hands it over; the half may also tell
    // its platform the program's name and version here.
    virtual Given Read(int argc, char** argv, const CommandLineSyntax& syntax) = 0;
    // The options the platform adds to the program's own.
    virtual PlatformOptions Options() const { return {}; }
    // Why no window can be shown, by the pass-through options given, in one
    // line that may say what to do; empty when windows can be shown.
    virtual std::string WhyNoWindowCanShow(const std::map<std::string, std::string>& /*given*/,
                                           const std::string& /*program*/) const
    {
        return {};
    }
    // Writes the program's text where the platform's programs write theirs:
    // to standard output, or with error to standard error.
    virtual void Write(const std::string& text, bool error) = 0;
};

// What the program asks of the system beyond windows; System.h says what
// each call answers.
class SystemPeer {
public:
    virtual ~SystemPeer() = default;
    virtual PathStyle LocalPathStyle() const = 0;
    virtual std::string AbsoluteFilePath(const std::string& path) const = 0;
    virtual std::string AbsoluteFolderOf(const std::string& path) const = 0;
    virtual bool FolderExists(const std::string& path) const = 0;
    virtual std::string HomeFolder() const = 0;
    virtual std::string ClipboardText() const = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual void Beep() = 0;
    virtual std::string DecimalSeparator() const = 0;
};

// The boxes of Dialogs.h as the platform shows them; the policy that every
// box follows is Dialogs.h's.
class DialogsPeer {
public:
    virtual ~DialogsPeer() = default;
    // The window of the program that is the active one; null when none is,
    // or a box is.
    virtual TForm* ActiveForm() const = 0;
    // A box owned by the owner (or by none), that blocks every window of the
    // program while it is up.
    virtual void ShowMessage(TForm* owner, const std::string& caption, const std::string& text) = 0;
    // The button pressed; nothing when the box was closed any other way.
    virtual std::optional<TAnswer> AskYesNo(TForm* owner, const std::string& caption, const std::string& text,
                                            TAnswer defaultButton) = 0;
    virtual std::optional<std::string> ChooseFileToOpen(TForm* owner, const std::string& caption,
                                                        const std::string& folder,
                                                        const std::vector<FileFilter>& filters) = 0;
};

namespace peers {
std::unique_ptr<CommandLinePeer> CreateCommandLine();
std::unique_ptr<DialogsPeer> CreateDialogs();
std::unique_ptr<SystemPeer> CreateSystem();
} // namespace peers

} // namespace toolkit
