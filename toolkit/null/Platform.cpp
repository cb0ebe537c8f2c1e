/*
 * Implements the null platform over one shared State reached through state(): the clock, the
 * timers, the posted and idle calls, the focus, the active window and the recorded boxes. The
 * test's input functions find a control's Native through NativeOf, check it with Reachable, and
 * route through press, Focus and Activate before calling the native or neutral control. Advance
 * and RunLoop both pick timers with nextTimerDueBy, fire them with fire, and drain posted calls
 * with ProcessEvents. Reset replaces the whole State at once.
 */
#include "State.h"

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/SpinEdit.h"

#include <algorithm>
#include <climits>

namespace toolkit::null {
namespace {

// How long the running loop goes on with nothing but timers to wait for
// before it takes it that nothing will ever end it.
constexpr long long LongestWaitOnTimers = 60 * 1000;

// Only enabled timers due at or before the given time count. The earliest due wins, and a tie goes
// to the smaller startedAs. For example, A due 100 started as 2 and B due 100 started as 1 gives
// B. Null when none is due.
TimerPeer* nextTimerDueBy(long long time)
{
    TimerPeer* next = nullptr;
    for (TimerPeer* timer : state().timers) {
        if (!timer->timer.Enabled() || timer->due > time)
            continue;
        if (!next || timer->due < next->due || (timer->due == next->due && timer->startedAs < next->startedAs))
            next = timer;
    }
    return next;
}

void fire(TimerPeer& timer)
{
    // The clock moves up to the due time but never back, so a timer due at 50 fired when now is 80
    // ticks at 80.
    state().now = std::max(state().now, timer.due);
    timer.due += timer.timer.Interval();
    // The outer ticking timer is saved and restored, so a tick that fires another timer (by
    // advancing the clock, say) leaves it set correctly for Record afterwards.
    TimerPeer* outer = state().ticking;
    state().ticking = &timer;
    timer.timer.Tick();
    state().ticking = outer;
}

// The controls of the active window that take the focus, in the order they
// were made.
std::vector<Native*> tabStops()
{
    // Follows state().natives, which keeps the order the controls were made.
    std::vector<Native*> stops;
    for (Native* native : state().natives) {
        if (native->takesFocus() && WindowOf(*native) == state().active && Reachable(*native))
            stops.push_back(native);
    }
    return stops;
}

// Tab and Shift+Tab go round the window in the tab order the program gave
// it (the window's NextTabStop); with nothing focused, to the first or the
// last control made.
void tabFrom(Native* from, bool back)
{
    const std::vector<Native*> stops = tabStops();
    if (stops.empty())
        return;
    // With nothing focused this is the result; with a focus it is only the fallback for going
    // back.
    Native* to = back ? stops.back() : stops.front();
    if (from) {
        const TForm& window = state().active->form();
        if (!back) {
            // Forward trusts the window's NextTabStop; a null next stop or one with no native
            // leaves the focus where it is.
            to = NativeOf(window.NextTabStop(&from->owner()));
        } else {
            // Back looks for the stop whose next stop is the focused control, and the last match
            // wins. With the order A→B→C→A and B focused, A's next stop is B, so the focus goes to
            // A.
            for (Native* stop : stops) {
                if (window.NextTabStop(&stop->owner()) == &from->owner())
                    to = stop;
            }
        }
    }
    if (to)
        Focus(*to);
}

// A press of a mouse button on a control: it takes the focus (and its
// window is activated) where it can.
bool press(TControl& control)
{
    Native* native = NativeOf(&control);
    // A control without a native or out of reach takes no press, and false tells the caller to
    // skip the click itself.
    if (!native || !Reachable(*native))
        return false;
    if (FormPeer* window = WindowOf(*native))
        Activate(*window);
    if (native->takesFocus())
        Focus(*native);
    return true;
}

} // namespace

State& state()
{
    static State theState;
    return theState;
}

void Record(Box box)
{
    box.duringTimerTick = state().ticking != nullptr;
    state().boxes.push_back(std::move(box));
}

void RunBox(Box box)
{
    // The window is deactivated both before and after the action, because the action may activate
    // a window (ActivateWindow, say); after the box, no window is active.
    Record(std::move(box));
    if (state().active)
        Deactivate(*state().active);
    if (state().whileABoxIsUp)
        state().whileABoxIsUp();
    if (state().active)
        Deactivate(*state().active);
}

void WhileABoxIsUp(std::function<void()> action)
{
    state().whileABoxIsUp = std::move(action);
}

void Reset()
{
    state() = State();
}

// ---------------------------------------------------------------- the desktop

int Scaled(int value)
{
    // Rounds half away from zero. At 144 dpi, 5 gives 720, and (720+48)/96 is 8; -5 gives -8.
    const long long product = static_cast<long long>(value) * state().dpi;
    return static_cast<int>(product >= 0 ? (product + 48) / 96 : -((-product + 48) / 96));
}

int Unscaled(int value)
{
    const long long product = static_cast<long long>(value) * 96;
    const int dpi = state().dpi;
    // The same rounding back: 8 at 144 dpi gives (768+72)/144, which is 5.
    return static_cast<int>(product >= 0 ? (product + dpi / 2) / dpi : -((-product + dpi / 2) / dpi));
}

void SetScreen(const Rect& screen, const Rect& workArea, int dpi)
{
    state().screen = screen;
    state().workArea = workArea;
    state().dpi = dpi;
}

void SetWindowFrame(const Margins& frame, std::optional<Margins> dialogFrame)
{
    state().windowFrame = frame;
    // Without a dialog frame, dialog windows get the ordinary frame.
    state().dialogFrame = dialogFrame.value_or(frame);
}

Point DevicePlace(const TForm& form)
{
    return static_cast<const FormPeer*>(NativeOf(&form))->devicePlace;
}

Size DeviceClientSize(const TForm& form)
{
    return static_cast<const FormPeer*>(NativeOf(&form))->deviceClient;
}

std::optional<Rect> DeviceBounds(const TControl& control)
{
    const Native* native = NativeOf(&control);
    // None when the control has no native, or its native has not been made yet.
    return native ? native->deviceBounds() : std::nullopt;
}

void SetWorkingFolder(const std::string& path)
{
    state().workingFolder = path;
}

void SetHomeFolder(const std::string& path)
{
    state().homeFolder = path;
}

void AddFolder(const std::string& path)
{
    state().folders.insert(path);
}

void SetDecimalSeparator(const std::string& separator)
{
    state().decimalSeparator = separator;
}

// ---------------------------------------------------------------- time and the loop

long long Now()
{
    return state().now;
}

void ProcessEvents()
{
    auto& posted = state().posted;
    while (!posted.empty() && !state().quit) {
        // Each call is popped before it runs, so calls it posts join the end of the queue and run
        // in this same pass. A quit stops the pass and leaves the rest queued.
        std::function<void()> call = std::move(posted.front());
        posted.pop_front();
        call();
    }
}

void Advance(int milliseconds)
{
    // The target time is fixed before anything runs. With now at 0 and a 30 ms timer, Advance(100)
    // fires at 30, 60 and 90, then sets the clock to 100.
    const long long until = state().now + milliseconds;
    ProcessEvents();
    while (TimerPeer* timer = nextTimerDueBy(until)) {
        fire(*timer);
        ProcessEvents();
    }
    state().now = until;
}

void WhenIdle(std::function<void()> action)
{
    state().idle.push_back(std::move(action));
}

LoopEnd LastLoopEnd()
{
    return state().lastLoopEnd;
}

// ---------------------------------------------------------------- focus and windows

Native* NativeOf(const TControl* control)
{
    // dynamic_cast, because a peer need not be a Native; null for a null control or a peer of
    // another kind.
    return control ? dynamic_cast<Native*>(control->Peer()) : nullptr;
}

FormPeer* WindowOf(const Native& native)
{
    const TControl* top = &native.owner();
    // The window is the peer of the topmost parent; null when that peer is not a FormPeer.
    while (top->Parent())
        top = top->Parent();
    return dynamic_cast<FormPeer*>(top->Peer());
}

bool Reachable(const Native& native)
{
    const FormPeer* window = WindowOf(native);
    return window && window->mapped && !window->minimized && native.owner().ReachableByUser();
}

Native* FocusedNative()
{
    return state().focus;
}

void Focus(Native& native)
{
    if (!native.takesFocus() || !Reachable(native))
        return;
    FormPeer* window = WindowOf(native);
    // lastFocus is recorded even for an inactive window, so Activate gives the focus back there
    // later.
    window->lastFocus = &native;
    if (window != state().active || state().focus == &native)
        return;
    Native* before = state().focus;
    // The focus is moved before focusLost runs, so the losing control already sees the new focus.
    state().focus = &native;
    if (before)
        before->focusLost();
}

void FocusMayHaveGone()
{
    Native* focus = state().focus;
    if (focus && !Reachable(*focus)) {
        state().focus = nullptr;
        focus->focusLost();
    }
}

void Activate(FormPeer& form)
{
    // A window that is already active, unmapped or minimized is left alone.
    if (state().active == &form || !form.mapped || form.minimized)
        return;
    if (state().active)
        Deactivate(*state().active);
    state().active = &form;
    form.form().Activated();
    Native* again = form.lastFocus;
    const auto& natives = state().natives;
    // lastFocus may name a native that no longer exists, so it is used only while still listed in
    // natives and reachable; otherwise the first tab stop takes the focus.
    if (again && std::find(natives.begin(), natives.end(), again) != natives.end() && Reachable(*again)) {
        Focus(*again);
        return;
    }
    const std::vector<Native*> stops = tabStops();
    if (!stops.empty())
        Focus(*stops.front());
}

void Deactivate(FormPeer& form)
{
    if (state().active != &form)
        return;
    state().active = nullptr;
    // The focus is dropped, but the window's lastFocus stays for its next activation.
    if (Native* focus = state().focus) {
        state().focus = nullptr;
        focus->focusLost();
    }
}

// ---------------------------------------------------------------- input

bool IsPaste(const KeyEvent& key)
{
    // Ctrl held without Alt or Meta, with one of three texts for the key.
    return key.control && !key.alt && !key.meta && (key.text == "v" || key.text == "V" || key.text == "\x16");
}

void PressKey(const KeyEvent& key)
{
    FormPeer* window = state().active;
    if (!window)
        return;
    // The window's preview comes first and can swallow the key before the focused control sees it.
    if (window->form().PreviewKey(key))
        return;
    Native* focus = state().focus;
    if (focus && focus->key(key))
        return;
    // The window's own keys.
    if (key.key == Key::Tab && !key.control && !key.alt && !key.meta)
        tabFrom(focus, key.shift);
}

void PressKey(Key key)
{
    KeyEvent event;
    event.key = key;
    // These keys get the text platforms report for them; every other key has empty text.
    if (key == Key::Enter)
        event.text = "\r";
    else if (key == Key::Escape)
        event.text = "\x1b";
    else if (key == Key::Tab)
        event.text = "\t";
    PressKey(event);
}

void DeliverKey(TControl& control, const KeyEvent& key)
{
    if (Native* native = NativeOf(&control))
        native->key(key);
}

void Type(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Length comes from the UTF-8 lead byte. "é" has lead 0xC3 and takes 2 bytes; a stray
        // continuation byte is sent as one key.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        KeyEvent key;
        key.text = text.substr(i, length);
        if (key.text == "\t")
            key.key = Key::Tab;
        else if (key.text == "\r" || key.text == "\n")
            key = KeyEvent{Key::Enter, "\r"};
        PressKey(key);
        i += length;
    }
}

void Click(TControl& control, MouseButton button)
{
    // A press of any button focuses the control, but only the left button clicks it.
    if (press(control) && button == MouseButton::Left)
        NativeOf(&control)->clicked();
}

void ClickRow(TListBox& list, int row, MouseButton button)
{
    if (press(list))
        list.MouseDown(button, row);
}

void DoubleClickRow(TListBox& list, int row, MouseButton button)
{
    // The second press of a double-click comes as the double-click.
    ClickRow(list, row, button);
    // Reachability is checked again, because the first click may have hidden or disabled the list.
    if (Native* native = NativeOf(&list); native && Reachable(*native))
        list.DoubleClicked(button, row);
}

void PressArrow(TSpinEdit& spinEdit, int step)
{
    // The arrows take no focus.
    Native* native = NativeOf(&spinEdit);
    // The window is activated but the focus stays where it was.
    if (!native || !Reachable(*native))
        return;
    if (FormPeer* window = WindowOf(*native))
        Activate(*window);
    spinEdit.ArrowPressed(step);
}

void ReleaseArrow(TSpinEdit& spinEdit)
{
    spinEdit.ArrowReleased();
}

void ChooseEntry(TComboBox& comboBox, int index)
{
    if (press(comboBox))
        static_cast<ComboBoxPeer*>(NativeOf(&comboBox))->choose(index);
}

void ClickTab(TTabbedNotebook& notebook, int page)
{
    if (press(notebook))
        static_cast<TabbedNotebookPeer*>(NativeOf(&notebook))->tabClicked(page);
}

void CloseWindow(TForm& form)
{
    // The frame's close button asks the window, which decides.
    if (static_cast<FormPeer*>(NativeOf(&form))->mapped)
        form.CloseRequested();
}

void MinimizeWindow(TForm& form)
{
    auto* window = static_cast<FormPeer*>(NativeOf(&form));
    if (!window->mapped)
        return;
    // Activate refuses the window while minimized is set.
    window->minimized = true;
    Deactivate(*window);
}

void ActivateWindow(TForm& form)
{
    Activate(*static_cast<FormPeer*>(NativeOf(&form)));
}

bool Drop(TForm& form, const DropData& data)
{
    auto* window = static_cast<FormPeer*>(NativeOf(&form));
    // Checked in order: AcceptsDrop is not asked when the window takes no drops at all.
    if (!window->mapped || !form.AcceptsDrops() || !form.AcceptsDrop(data))
        return false;
    return form.Dropped(data);
}

// ---------------------------------------------------------------- what the platform shows

TControl* FocusedControl()
{
    return state().focus ? &state().focus->owner() : nullptr;
}

TForm* ActiveWindow()
{
    return state().active ? &state().active->form() : nullptr;
}

int Beeps()
{
    return state().beeps;
}

const std::vector<Box>& Boxes()
{
    return state().boxes;
}

void AnswerQuestions(Answer answer)
{
    state().answer = answer;
}

void ChooseFile(std::optional<std::string> path)
{
    state().chosenFile = std::move(path);
}

// ---------------------------------------------------------------- the application

ApplicationPeer::~ApplicationPeer()
{
    // The calls posted to the loop go with it.
    state().posted.clear();
    // Idle actions are dropped along with the posted calls.
    state().idle.clear();
}

int ApplicationPeer::RunLoop()
{
    State& s = state();
    s.loopRunning = true;
    // Posted calls come first, then one idle action at a time, then timers. lastInput restarts
    // after each idle action.
    s.quit = false;
    long long lastInput = s.now;
    while (!s.quit) {
        if (!s.posted.empty()) {
            ProcessEvents();
            continue;
        }
        if (!s.idle.empty()) {
            std::function<void()> action = std::move(s.idle.front());
            s.idle.pop_front();
            action();
            lastInput = s.now;
            continue;
        }
        TimerPeer* timer = nextTimerDueBy(LLONG_MAX);
        // The loop ends when no enabled timer remains, or the next one is due more than a minute
        // after the last idle action. With lastInput at 0, a timer due at 60001 ends the run as
        // NothingLeft.
        if (!timer || timer->due - lastInput > LongestWaitOnTimers)
            break;
        fire(*timer);
    }
    s.loopRunning = false;
    s.lastLoopEnd = s.quit ? LoopEnd::Quit : LoopEnd::NothingLeft;
    // quit is cleared so the next run starts fresh; a run ended by quit returns 0, and any other
    // end returns 1.
    s.quit = false;
    return s.lastLoopEnd == LoopEnd::Quit ? 0 : 1;
}

void ApplicationPeer::EndLoop()
{
    // As a platform's loop does: a quit asked for outside the loop is lost.
    if (state().loopRunning)
        state().quit = true;
}

void ApplicationPeer::Post(std::function<void()> call)
{
    state().posted.push_back(std::move(call));
}

bool ApplicationPeer::AnyWindowActive() const
{
    return state().active != nullptr;
}

void ApplicationPeer::ShowErrorBox(TForm* owner, const std::string& caption, const std::string& text)
{
    RunBox({Box::Kind::Error, owner, caption, text});
}

} // namespace toolkit::null
