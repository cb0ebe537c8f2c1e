// The widgetset interface: what a neutral control asks of its native twin,
// the peer, which a toolkit half (toolkit/qt/, toolkit/win32/) implements.
// A peer only translates: it makes the native control from its neutral
// control's state, hands the native events to the control (the methods
// marked "from the half" in the controls' headers), pushes to the native
// control what the neutral control sets, and answers what only the platform
// knows (focus, minimized, the frame, where a window is). Every value and
// every rule stays with the neutral controls; a peer holds only native
// resources. Each half creates its peers in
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

// Every method has a body that does nothing, or gives the answer of a
// platform that knows nothing, so that a half implements what it has. The
// Push methods hand the peer a value that the neutral control has just
// taken; MakeNative makes the native control from its control's current
// state, so that a peer never keeps a value of its own. No method is named
// as a Qt or Win32 function but for case.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    // Makes the native control from the neutral control's current state
    // (its parent's native control exists by then).
    virtual void MakeNative() {}
    virtual void PushBounds(const Rect& /*bounds*/) {}
    // A control: not hidden itself.
    virtual void PushShown(bool /*shown*/) {}
    virtual void PushEnabled(bool /*enabled*/) {}
    virtual void PushFont(const Font& /*font*/) {}
    virtual void PushTextColor(const Color& /*color*/) {}
    // The label assistive technology names the control by.
    virtual void PushLabelledBy(TLabel& /*label*/) {}
    // A name (and a description) for assistive technology, where no label
    // names the control.
    virtual void PushAccessibleName(const std::string& /*name*/, const std::string& /*description*/) {}
    virtual void TakeFocus() {}
    virtual bool Focused() const { return false; }
};

class TextPeer : public ControlPeer {
public:
    virtual void PushText(const std::string& /*text*/) {}
};

class EditPeer : public TextPeer {
public:
    // Only TEdit offers it; a spin edit's field is never read-only.
    virtual void PushReadOnly(bool /*readOnly*/) {}
    virtual void PlaceCaret(int /*position*/) {}
    // Replaces the selection, or inserts at the caret, as typing does; the
    // half's change event brings the new text to the neutral control.
    virtual void InsertAtCaret(const std::string& /*text*/) {}
};

class ButtonPeer : public TextPeer {
public:
    // Presses the button as a click does (down, up, clicked).
    virtual void ClickNatively() {}
};

class LabelPeer : public TextPeer {
public:
    // The size that fits the label's caption in its font, measured without
    // the native control; empty where nothing is drawn.
    virtual Size FittingSize() const { return {}; }
    virtual void PushTextLayout(TextLayout /*layout*/) {}
};

class PanelPeer : public ControlPeer {
public:
    virtual void PushColor(const Color& /*color*/) {}
};

class CheckBoxPeer : public TextPeer {
public:
    virtual void PushChecked(bool /*checked*/) {}
};

class ListBoxPeer : public ControlPeer {
public:
    virtual void AppendItem(const std::string& /*text*/) {}
    virtual void ReplaceItem(int /*index*/, const std::string& /*text*/) {}
    virtual void RemoveAllItems() {}
    // Shows the entry as the selected one (scrolled into view); -1 shows none.
    virtual void PushSelection(int /*index*/) {}
    // How many entries the list shows at once.
    virtual int VisibleRows() const { return 0; }
};

class ComboBoxPeer : public ControlPeer {
public:
    virtual void AppendItems(const std::vector<std::string>& /*items*/) {}
    // Shows an entry in the field; -1 shows none and empties the field.
    virtual void ShowEntry(int /*index*/) {}
    // Shows an entry typed to match it, keeping the caret where it was.
    virtual void ShowTypedEntry(int /*index*/) {}
    virtual void PushEditText(const std::string& /*text*/) {}
    // Replaces the selection in the field, or inserts at the caret, as
    // typing does; the half's change event brings the new text back.
    virtual void InsertAtCaret(const std::string& /*text*/) {}
};

class TabbedNotebookPeer : public ControlPeer {
public:
    virtual void PushPageIndex(int /*index*/) {}
    // Gives the keyboard to the tab strip.
    virtual void FocusStrip() {}
};

class SpinEditPeer : public EditPeer {
public:
    virtual void PushMaxLength(int /*length*/) {}
};

class FormPeer : public ControlPeer {
public:
    virtual void PushCaption(const std::string& /*caption*/) {}
    virtual void PushBorderStyle(BorderStyle /*style*/) {}
    virtual void PushRole(WindowRole /*role*/) {}
    // The outer (frame) top-left corner on the screen, where the window is
    // or will be; nothing where the platform has no say yet.
    virtual std::optional<Point> WindowPlace() const { return std::nullopt; }
    virtual void PushPlace(const Point& /*place*/) {}
    // A fixed size cannot be changed by the user.
    virtual void PushClientSize(const Size& /*client*/, bool /*fixed*/) {}
    // The frame the window manager has put around the window; empty until
    // the window is framed.
    virtual Margins WindowFrame() const { return {}; }
    // The whole screen the window is on, and the part of it windows may use.
    virtual std::optional<Rect> ScreenArea() const { return std::nullopt; }
    virtual std::optional<Rect> WorkArea() const { return std::nullopt; }
    // Shows the window, restoring it when minimized, and brings it to the front.
    virtual void ShowInFront() {}
    // Asks the window to close, as its close button does.
    virtual void RequestClose() {}
    virtual bool Minimized() const { return false; }
    // Makes the window the active one, with the keyboard.
    virtual void GiveKeyboard() {}
    virtual void PushAcceptsDrops(bool /*accepts*/) {}
    // Makes the second control follow the first one when Tab is pressed.
    virtual void PushTabOrder(TControl& /*first*/, TControl& /*second*/) {}
};

class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    // Ticks every interval milliseconds from now on, until StopTicking.
    virtual void StartTicking(int /*interval*/) {}
    virtual void StopTicking() {}
};

// What the application asks of its platform.
class ApplicationPeer {
public:
    virtual ~ApplicationPeer() = default;
    virtual int RunLoop() { return 0; }
    virtual void EndLoop() {}
    // Runs a call from the event loop, once the current handler is over.
    virtual void Post(std::function<void()> /*call*/) {}
    // Whether a window of the program, or a modal box, has the keyboard.
    virtual bool AnyWindowActive() const { return false; }
    // The error box, owned by a window of the program (TApplication::BoxOwner)
    // or by none.
    virtual void ShowErrorBox(TForm* /*owner*/, const std::string& /*caption*/, const std::string& /*text*/) {}
    virtual void SetDesktopEntry(const std::string& /*name*/) {}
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
std::unique_ptr<ListBoxPeer> CreateListBox(TListBox& owner);
std::unique_ptr<ComboBoxPeer> CreateComboBox(TComboBox& owner);
std::unique_ptr<TabbedNotebookPeer> CreateTabbedNotebook(TTabbedNotebook& owner);
// A page of a notebook, added as its last tab.
std::unique_ptr<ControlPeer> CreateTabPage(TTabPage& owner);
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
