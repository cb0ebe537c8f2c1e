// The null half of the toolkit: a platform that draws nothing, for the
// toolkit's own tests. It answers as a plain desktop would: one screen of a
// size the test sets, with a scale, a window manager's frame or none, a
// keyboard focus, a clipboard, a clock that moves only when the test
// advances it, and an event loop the test steps or runs until it quits.
//
// Natively, as a platform's controls do: a field's caret and selection,
// typing and Backspace in it, Ctrl+V handed to the control as a paste; Space
// pressing a button or ticking a check box; Tab and Shift+Tab moving the
// focus round a window in its tab order; a click focusing what takes the
// focus; windows mapped, activated, minimized and framed, their places and
// sizes in device pixels; the boxes up (no window active while one is, nor
// after). Every value is its neutral control's, read there. Left to the
// neutral part: every rule of the controls (the list box's gestures, the
// spin edit's keys, value, clamp and repeat, the combo box's matcher, the
// notebook's page keys, Enter pressing a button, the focus handed on from a
// disabled control, the drops a window takes, placement, closing hides, the
// end of the run, the dispatch point and the error box's text, the boxes'
// answers and the keyboard given back after them, the command line, file
// URLs).
//
// The functions below stand for the user and the system: input reaches the
// controls as native events would, through their "from the half" methods.
#pragma once

#include "toolkit/Dialogs.h"
#include "toolkit/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {
class TComboBox;
class TControl;
class TForm;
class TListBox;
class TSpinEdit;
class TTabbedNotebook;
struct DropData;
} // namespace toolkit

namespace toolkit::null {

// Forgets everything: the default screen (1024 x 768, the whole of it a
// work area, at 96 dpi), no window manager, the folders /, /home and
// /home/user (the working and the home folder), no focus, an empty
// clipboard, the clock at 0, no posted calls, no boxes, no beeps. A test
// calls it before it makes its application, while no control exists.
void Reset();

// ---------------------------------------------------------------- the desktop

// The screen and the part of it windows may use, in device pixels, and the
// screen's dots per inch (96 is a scale of 1, 192 a scale of 2).
void SetScreen(const Rect& screen, const Rect& workArea, int dpi = 96);
// The frame a window manager puts around a window when it is shown, in
// device pixels, and around a window of the dialog border where that one
// differs; none (the default) is a desktop without a window manager.
void SetWindowFrame(const Margins& frame, std::optional<Margins> dialogFrame = std::nullopt);
// Where a window's frame corner is on the screen, and its client size, in
// device pixels.
Point DevicePlace(const TForm& form);
Size DeviceClientSize(const TForm& form);
// Where a control stands in its parent as the platform shows it, in device
// pixels; none before its window is first shown.
std::optional<Rect> DeviceBounds(const TControl& control);

// The working folder and the home folder, and the folders that exist
// (FolderExists answers from them).
void SetWorkingFolder(const std::string& path);
void SetHomeFolder(const std::string& path);
void AddFolder(const std::string& path);
void SetDecimalSeparator(const std::string& separator);

// ---------------------------------------------------------------- time and the loop

// Milliseconds since Reset.
long long Now();
// Moves the clock on, firing every timer that falls due on the way, each
// at its time, and running the posted calls after each.
void Advance(int milliseconds);
// Runs the calls posted to the event loop, and those they post.
void ProcessEvents();
// Something the user does once the running loop has nothing else to do
// (TApplication::Run's loop); the loop runs these in turn.
void WhenIdle(std::function<void()> action);
// How a run of the loop ended: by a quit, or by having nothing left that
// could ever happen (a real loop would wait for ever).
enum class LoopEnd { NotRun, Quit, NothingLeft };
LoopEnd LastLoopEnd();

// ---------------------------------------------------------------- input

// A key pressed and released: to the active window first, then to the
// control with the focus, then the platform's own handling (typing into a
// field, Tab to the next control).
void PressKey(const KeyEvent& key);
void PressKey(Key key);
// A key handed to a control whatever its state or its window's, as a
// platform may still do for a window it takes for the active one (Qt on X
// after the window was hidden).
void DeliverKey(TControl& control, const KeyEvent& key);
// Each character typed as a key of its own.
void Type(const std::string& text);
// A press and a release of a button on a control: a button or a check box,
// or a field to put the focus in.
void Click(TControl& control, MouseButton button = MouseButton::Left);
// A press and a release on a row of a list (-1: below the entries), and a
// double-click there.
void ClickRow(TListBox& list, int row, MouseButton button = MouseButton::Left);
void DoubleClickRow(TListBox& list, int row, MouseButton button = MouseButton::Left);
// The left button down on a spin edit's arrow (+1 up, -1 down), and up.
void PressArrow(TSpinEdit& spinEdit, int step);
void ReleaseArrow(TSpinEdit& spinEdit);
// An entry chosen from a combo box's drop-down list.
void ChooseEntry(TComboBox& comboBox, int index);
// A click on a notebook's tab.
void ClickTab(TTabbedNotebook& notebook, int page);
// The frame's close button, its minimize button, and a click on a window
// that activates it.
void CloseWindow(TForm& form);
void MinimizeWindow(TForm& form);
void ActivateWindow(TForm& form);
// A drag dropped on a window; false when the window took it not.
bool Drop(TForm& form, const DropData& data);

// ---------------------------------------------------------------- what the platform shows

// The control with the keyboard focus, and the active window; null when none.
TControl* FocusedControl();
TForm* ActiveWindow();
// How often the platform has beeped.
int Beeps();

// The modal boxes shown so far, in order.
struct Box {
    enum class Kind { Error, Message, Question, FileChooser };
    Kind kind;
    const TForm* owner; // the window it belongs to, or null
    std::string caption;
    std::string text; // the file chooser's: its folder
    // Shown while a timer's tick was being handled, when the platform
    // could not tick that timer again until the box is closed.
    bool duringTimerTick = false;
};
const std::vector<Box>& Boxes();
// How the user answers each question box from now on: with one of its
// buttons, or by closing it with Escape or with the frame's close button;
// No until a test says otherwise.
enum class Answer { Yes, No, Escape, CloseButton };
void AnswerQuestions(Answer answer);
// The file each file chooser is answered with from now on; cancelled
// (nothing) until a test says otherwise.
void ChooseFile(std::optional<std::string> path);
// What happens while each message, question or error box is up, before the
// user answers it (the clock moving on, say). While a box is up no window of
// the program is active; once it is answered none is, as on a desktop that
// gives the keyboard back to nobody.
void WhileABoxIsUp(std::function<void()> action);

} // namespace toolkit::null
