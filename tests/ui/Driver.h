// What a window test does to the program, in the toolkit's own terms: it
// reads state through the neutral controls, and gives input as the platform
// delivers it. Each toolkit half has its own implementation (qt/Driver.cpp:
// Qt's test events offscreen, xdotool on X; win32/Driver.cpp: SendInput, with
// the waiting and the programs started in win32/Harness.cpp), and what they
// do alike is written once (Driver.cpp, SharedDriver.h), so that a test
// written against this header describes the program on every half.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace driver {

// Which platform and display the window tests run on.
enum class Run {
    Offscreen, // Qt's offscreen platform
    X11,       // Qt on a real X server with no window manager
    Openbox,   // Qt on a real X server with the openbox window manager
    Wine,      // the Win32 half under Wine, on an X server with openbox
};
Run CurrentRun();
// A real display with real input devices (everything but offscreen).
bool OnRealDisplay();
// A window manager draws the frames (openbox; Wine's windows run under it).
bool UnderWindowManager();

// Called before each test makes its application: what the platform needs.
void BeforeApplication();

// Runs the event loop until the condition holds, or the time is up; says
// whether it held.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 1000);
// Runs the event loop for a while.
void Wait(int ms);
// Runs fn every ms milliseconds from the event loop, modal loops included,
// for as long as the returned object lives.
std::shared_ptr<void> Every(int ms, std::function<void()> fn);

// Runs fn with each window of the program as the platform makes it the
// active one, for as long as the returned object lives.
std::shared_ptr<void> OnActivated(std::function<void(const toolkit::TForm*)> fn);

// The window takes clicks and keys: neither disabled nor blocked by a
// modal box, as the platform has it.
bool TakesInput(const toolkit::TForm* form);

// The window is on the screen and drawn.
bool WaitUntilShown(const toolkit::TForm* form);
// The window has the keyboard.
bool WaitUntilActive(const toolkit::TForm* form);
bool IsActive(const toolkit::TForm* form);

enum class Button { Left, Middle, Right };
// Keys held during a click: "", "ctrl", "shift" or "ctrl+shift".
using Modifiers = std::string;

// A click in the middle of a control, or at a point of it (the control's own
// pixels at 96 dpi, from its top left corner).
void Click(const toolkit::TControl* control);
void ClickAt(const toolkit::TControl* control, toolkit::Point at, Button button = Button::Left,
             const Modifiers& held = {});
void DoubleClickAt(const toolkit::TControl* control, toolkit::Point at);
// Presses the left button at a point of a control, holds it for ms
// milliseconds while the program runs, and lets it go.
void PressAndHold(const toolkit::TControl* control, toolkit::Point at, int ms);
// Where a spin edit shows its up arrow (step +1) or its down arrow (-1), in
// the spin edit's pixels.
toolkit::Point ArrowCentre(const toolkit::TSpinEdit* spinEdit, int step);
// Presses the left button at one point, moves to another, releases it there.
void Drag(const toolkit::TControl* control, toolkit::Point from, toolkit::Point to);
// A click and a double-click of the left button on an entry of a list; row -1
// is below the last entry.
void ClickEntry(const toolkit::TListBox* list, int row);
void DoubleClickEntry(const toolkit::TListBox* list, int row);
// Where a list shows an entry, in the list's pixels (-1: below the entries).
toolkit::Point EntryCentre(const toolkit::TListBox* list, int row);
// Where a notebook shows the tab of a page, in the notebook's pixels.
toolkit::Point TabCentre(const toolkit::TTabbedNotebook* notebook, int page);
// How many whole entries the list shows at once.
int VisibleEntries(const toolkit::TListBox* list);
// The texts the native control shows, read back from the platform: a
// notebook's tab captions, a combo box's or a list box's entries; empty for
// any other control.
std::vector<std::string> ShownTexts(const toolkit::TControl* control);
// What else the native control shows, read back from the platform rather
// than from the toolkit's copy: its text (a label's, button's or check box's
// caption, a field's text, a combo box's or spin edit's field, a window's
// caption).
std::string ShownText(const toolkit::TControl* control);
// The entry a list box or combo box shows selected (-1: none), or the page a
// notebook shows in front.
int ShownIndex(const toolkit::TControl* control);
bool ShownChecked(const toolkit::TCheckBox* checkBox);
// The font the native control draws its text in, as the platform reports
// it: family, pixel height at 96 dpi (0: not given in pixels), bold, italic.
toolkit::Font ShownFont(const toolkit::TControl* control);
// The kind of native control that shows it: "label", "button", "check box",
// "field", "spin edit", "list", "combo box", "notebook" or "panel"; empty
// for anything else.
std::string ShownKind(const toolkit::TControl* control);
// Its place and size as the platform has it, in pixels at 96 dpi of its
// parent control's client area (a spin edit with its arrows).
toolkit::Rect ShownBounds(const toolkit::TControl* control);
// Its own flag: it shows wherever the control it lies on does.
bool ShownVisible(const toolkit::TControl* control);
bool ShownEnabled(const toolkit::TControl* control);
// Its text, drawn in its own font on one line, fits inside it uncut.
bool ShowsTextWhole(const toolkit::TControl* control);
// A window's client area, and its outer rectangle on the screen (the frame
// included, as far as the platform reports one).
toolkit::Size ShownClientSize(const toolkit::TForm* form);
toolkit::Rect ShownFrame(const toolkit::TForm* form);
// Its border: "sizeable" (the frame resizes it, and it has the title-bar
// buttons) or "dialog" (a fixed size, and no title-bar buttons); anything
// else is described as "resizable" or "fixed", "with" or "without buttons".
std::string ShownBorder(const toolkit::TForm* form);
// The longest time between the two clicks of a double-click, in ms.
int DoubleClickMs();

// Presses and releases a key in the window that has the keyboard, with the
// modifiers written before it, as xdotool names them: "Return", "KP_Enter",
// "Escape", "Tab", "shift+Tab", "Up", "Down", "Left", "Right", "Prior",
// "Next", "Home", "End", "BackSpace", "Delete", "space", "ctrl+space",
// "ctrl+a", "ctrl+v", "shift+Insert", "shift+End", "shift+Delete", or one
// printable character ("b", "4").
void Press(const std::string& key);
// Types UTF-8 text, one key press a character, characters outside ASCII
// included.
void Type(const std::string& text);

// The clipboard's text, as another program would have put it there.
void SetClipboardText(const std::string& text);
// Opens a field's context menu, as a right click on it does, and chooses
// its Paste.
void PasteFromContextMenu(const toolkit::TControl* field);

// Closes a window as its title-bar button does.
void CloseFromFrame(const toolkit::TForm* form);
// Minimizes a window as its title-bar button does.
void Minimize(const toolkit::TForm* form);
// The window is shown and not minimized, as the window manager (the X
// server, Windows) has it.
bool ShownOnScreen(const toolkit::TForm* form);
// The whole screen a window is on (pixels at 96 dpi).
toolkit::Rect ScreenOf(const toolkit::TForm* form);

// Drops files on a window at a point of its client area, as a file manager
// does.
void DropFiles(const toolkit::TForm* form, toolkit::Point at, const std::vector<std::string>& paths);

// A modal box (error box, message dialog, question box, file chooser) while
// it is up.
class ModalBox {
public:
    virtual ~ModalBox() = default;
    // "ErrorBox", "MessageDialog", "QuestionBox" or "FileChooser".
    virtual std::string Kind() const = 0;
    virtual std::string Caption() const = 0;
    virtual std::string Text() const = 0;
    // Of a question box: "Yes" or "No".
    virtual std::string DefaultButton() const = 0;
    virtual bool Shown() const = 0;
    virtual bool Active() const = 0;
    // The window of the program that the platform has as the box's owner
    // (its transient parent on X, its owner window on Windows); null when
    // it has none, or one that is no window of the program.
    virtual const toolkit::TForm* Owner() const = 0;
    // The shown windows of the program that the platform stacks above the
    // box, as the window manager (or the X server, or Windows) keeps them;
    // empty where windows are not stacked (offscreen).
    virtual std::vector<const toolkit::TForm*> FormsAbove() const = 0;
    // Its outer rectangle on the screen, the frame included, as the window
    // manager drew it (on X its X window widened by _NET_FRAME_EXTENTS; on
    // Windows its window rectangle), and the whole screen it is on, as the
    // platform has them (pixels at 96 dpi).
    virtual toolkit::Rect Frame() const = 0;
    virtual toolkit::Rect Screen() const = 0;
    // Where the native control that shows its text lies on the screen
    // (pixels at 96 dpi), and on how many lines it shows the text.
    virtual toolkit::Rect TextArea() const = 0;
    virtual int TextLines() const = 0;
    // The platform's window that shows it (a widget, a window handle), which
    // tells one box from another.
    virtual const void* Window() const = 0;
    // A real click on one of its buttons ("OK", "Yes", "No").
    virtual void ClickButton(const std::string& name) = 0;
    // Its frame's close button.
    virtual void CloseFromFrame() = 0;
    // Closes it at once, as the test harness (no user gesture): a question
    // box with the given answer, any other box as dismissed.
    virtual void Dismiss(toolkit::TAnswer answer) = 0;
};
// The modal box in front, or null; the same box gives an object that
// compares equal by Same().
std::unique_ptr<ModalBox> FrontBox();
bool Same(const ModalBox& a, const ModalBox& b);

// The file chooser (toolkit::ChooseFileToOpen) while it is up. The modal
// boxes' FrontBox() sees it too, as a box of the kind "FileChooser", so
// that the watcher closes one that a test leaves open.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The kinds of file it offers, in the order of its list of types, as
    // that list shows them: a name and its patterns.
    virtual std::vector<toolkit::FileFilter> Filters() const = 0;
    // The folder it shows, absolute, as the platform spells it.
    virtual std::string Folder() const = 0;
    // Puts a name (or a whole path) into its file-name field and presses
    // Enter there, as a user does.
    virtual void Choose(const std::string& name) = 0;
    // Closes it as its Cancel button does.
    virtual void Cancel() = 0;
};
// The file chooser in front, or null.
std::unique_ptr<FileChooser> FrontChooser();

// The program itself (marlquill, or marlquill.exe), started as from a
// terminal: with these arguments, in the test's working folder, with the
// test's environment changed by `environment` (a value sets a variable,
// nothing removes it). It has timeoutMs to end, and is ended after that.
// Where the run's windows are shown is the half's choice unless
// `environment` says it (on Qt: offscreen unless QT_QPA_PLATFORM is named).
struct ProgramRun {
    bool timedOut = false; // still running at the time-out, then ended
    int status = 0;        // its exit status, when it ended by itself
    bool crashed = false;  // it ended by a crash
    // What it wrote to its standard output and error, each line ended by
    // "\n" whatever the platform ends lines with.
    std::string out;
    std::string err;
};
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;
ProgramRun RunProgram(const std::vector<std::string>& arguments, const Environment& environment = {},
                      int timeoutMs = 10000);

// The program itself, started as a user starts it and left running with its
// windows on the test's display; ended when this is destroyed. The test
// reaches it only from outside, as a user or the desktop does. A control of
// it is named by the test's own twin of that control (its name, its place).
class StartedProgram {
public:
    virtual ~StartedProgram() = default;
    // A shown window of the program holds the control.
    virtual bool WaitUntilShown(const toolkit::TControl* control, int timeoutMs = 20000) = 0;
    // The text a field of it shows, read as from outside: on X the field is
    // clicked, all of it selected and copied (ctrl+a, ctrl+c) and the
    // clipboard read; on Windows WM_GETTEXT asks its window, as screen
    // readers do.
    virtual std::string FieldText(const toolkit::TControl* field) = 0;
};
// Starts the program with these arguments as RunProgram does; null where
// its windows cannot be reached from outside (Qt's offscreen platform).
std::unique_ptr<StartedProgram> StartProgram(const std::vector<std::string>& arguments,
                                             const Environment& environment = {});

} // namespace driver
