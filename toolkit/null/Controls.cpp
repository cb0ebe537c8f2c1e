/*
 * Peers for the null half, which keeps every control's state in memory with no windowing system.
 * Field holds caret and anchor as byte offsets into its owner's text, edits that text a UTF-8
 * character at a time and reports results through fieldChanged. Keys reach the neutral control
 * first and the field only when the control declines them. Native adds each peer to the shared
 * State's list, and on destruction removes it and clears State's focus if it pointed there. Forms
 * track whether they are mapped and their frame, and timers record a due time against State's
 * clock.
 */
#include "State.h"

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/System.h"

#include <algorithm>

namespace toolkit::null {
namespace {

size_t characterLength(const std::string& text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The length is clipped to the bytes left, so a truncated sequence at the end never steps past
    // size().
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

size_t characterCount(const std::string& text)
{
    size_t count = 0;
    // Counts characters, not bytes: "é1" is three bytes but two characters.
    for (size_t i = 0; i < text.size(); i += characterLength(text, i))
        ++count;
    return count;
}

// The first characters of a text, as many as given.
std::string firstCharacters(const std::string& text, size_t count)
{
    // For example, firstCharacters("héllo", 2) moves end to 1, then to 3, and returns "hé".
    size_t end = 0;
    for (; end < text.size() && count > 0; --count)
        end += characterLength(text, end);
    return text.substr(0, end);
}

size_t previousCharacter(const std::string& text, size_t at)
{
    if (at == 0)
        return 0;
    size_t i = at - 1;
    // Walks back over continuation bytes (10xxxxxx) to the lead byte of the previous character.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

// Text that a key types: no control character (C0, Delete or C1) in it.
bool printable(const std::string& text)
{
    if (text.empty())
        return false;
    for (size_t i = 0; i < text.size(); i += characterLength(text, i)) {
        const auto first = static_cast<unsigned char>(text[i]);
        if (first < 0x20 || first == 0x7F)
            return false;
        // C1 controls, U+0080 to U+009F.
        if (first == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- Field

void Field::textPushed()
{
    const std::string& text = fieldText();
    // The caret goes to the end. A negative maxLength means no limit, and text over the limit is
    // cut and sent back through fieldChanged.
    caret_ = anchor_ = text.size();
    const int maxLength = fieldMaxLength();
    if (maxLength >= 0 && characterCount(text) > static_cast<size_t>(maxLength)) {
        const std::string cut = firstCharacters(text, static_cast<size_t>(maxLength));
        caret_ = anchor_ = cut.size();
        fieldChanged(cut);
    }
}

void Field::placeCaret(int position)
{
    // The position is a byte offset, clamped to 0 .. size().
    caret_ = anchor_ = std::min(static_cast<size_t>(std::max(position, 0)), fieldText().size());
}

void Field::replace(size_t from, size_t to, const std::string& text)
{
    std::string changed = fieldText();
    changed.replace(from, to - from, text);
    // The caret lands after the inserted text. A change is reported only when the text really
    // differs.
    caret_ = anchor_ = from + text.size();
    if (changed != fieldText())
        fieldChanged(changed);
}

void Field::insert(const std::string& text)
{
    const size_t from = std::min(caret_, anchor_);
    const size_t to = std::max(caret_, anchor_);
    std::string taken = text;
    if (const int maxLength = fieldMaxLength(); maxLength >= 0) {
        const std::string& now = fieldText();
        // The room is maxLength less the characters outside the selection. With maxLength 5 and
        // "bc" selected in "abcd", used is 2 and room is 3, so inserting "xyzw" takes "xyz".
        const size_t used = characterCount(now.substr(0, from)) + characterCount(now.substr(to));
        const size_t room = used < static_cast<size_t>(maxLength) ? static_cast<size_t>(maxLength) - used : 0;
        taken = firstCharacters(text, room);
    }
    replace(from, to, taken);
}

bool Field::key(const KeyEvent& key)
{
    if (key.alt || key.meta)
        return false;
    const std::string& text = fieldText();
    if (key.control) {
        // Ctrl+A selects all, whether it comes as a letter or as U+0001. Any other Ctrl key is
        // declined.
        if (key.text == "a" || key.text == "A" || key.text == "\x01") {
            anchor_ = 0;
            caret_ = text.size();
            return true;
        }
        return false;
    }
    const bool selection = caret_ != anchor_;
    switch (key.key) {
    case Key::Left:
        // With a selection, Left collapses to its start. Otherwise the caret moves back one
        // character.
        caret_ = selection ? std::min(caret_, anchor_) : previousCharacter(text, caret_);
        anchor_ = caret_;
        return true;
    case Key::Right:
        if (selection)
            caret_ = std::max(caret_, anchor_);
        else if (caret_ < text.size())
            caret_ += characterLength(text, caret_);
        anchor_ = caret_;
        return true;
    case Key::Home:
        caret_ = anchor_ = 0;
        return true;
    case Key::End:
        caret_ = anchor_ = text.size();
        return true;
    case Key::Other:
        break;
    // Other named keys, such as Up, Down, Enter, Tab and Escape, are declined.
    default:
        return false;
    }
    // Backspace and Delete (U+007F) are taken even in a read-only field, where they change
    // nothing. A selection is deleted whichever of the two is pressed.
    if (key.text == "\b" || key.text == "\x7f") {
        if (fieldReadOnly())
            return true;
        if (selection)
            replace(std::min(caret_, anchor_), std::max(caret_, anchor_), {});
        else if (key.text == "\b" && caret_ > 0)
            replace(previousCharacter(text, caret_), caret_, {});
        else if (key.text == "\x7f" && caret_ < text.size())
            replace(caret_, caret_ + characterLength(text, caret_), {});
        return true;
    }
    // Text that is not printable, such as "\r" or "\t", is left to others.
    if (!printable(key.text))
        return false;
    if (!fieldReadOnly())
        insert(key.text);
    return true;
}

// ---------------------------------------------------------------- Native

Native::Native(TControl& owner, bool takesFocus) : owner_(owner), takesFocus_(takesFocus)
{
    state().natives.push_back(this);
}

Rect Native::device(const Rect& b)
{
    return {Scaled(b.x), Scaled(b.y), Scaled(b.width), Scaled(b.height)};
}

Native::~Native()
{
    State& s = state();
    s.natives.erase(std::remove(s.natives.begin(), s.natives.end(), this), s.natives.end());
    // Cleared so State never points at a destroyed peer.
    if (s.focus == this)
        s.focus = nullptr;
}

// ---------------------------------------------------------------- the controls

EditPeer::EditPeer(TEdit& owner) : PeerOf(owner, true), edit_(owner) {}

namespace {

// A key in the field of an edit or a spin edit: the paste keys hand the
// clipboard's text to the control; any other key goes to the control first,
// then to the field.
template <class Control>
bool fieldKey(Control& control, Field& field, const KeyEvent& key)
{
    if (IsPaste(key)) {
        control.Paste(ClipboardText());
        return true;
    }
    // The field sees a key only when the control declines it. TSpinEdit, for example, returns
    // false for the characters it accepts.
    return control.KeyDown(key) || field.key(key);
}

} // namespace

bool EditPeer::key(const KeyEvent& key)
{
    return fieldKey(edit_, *this, key);
}

ButtonPeer::ButtonPeer(TButton& owner) : PeerOf(owner, true), button_(owner) {}

bool ButtonPeer::key(const KeyEvent& key)
{
    if (button_.KeyDown(key))
        return true;
    // Space clicks the button unless it is held with Ctrl, Alt or Meta.
    if (key.text == " " && !key.chord()) {
        ClickNatively();
        return true;
    }
    return false;
}

Size LabelPeer::FittingSize() const
{
    const std::string& text = label_.Caption();
    size_t widest = 0;
    size_t lines = 0;
    size_t from = 0;
    while (true) {
        const size_t end = text.find('\n', from);
        // When end is npos, substr takes the rest of the text.
        widest = std::max(widest, characterCount(text.substr(from, end - from)));
        ++lines;
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    // 13 pixels a line in the default font.
    const int pixelHeight = label_.font().pixelHeight;
    const int lineHeight = pixelHeight > 0 ? pixelHeight + 2 : 13;
    // Each character is 6 pixels wide. "ab\ncde" gives 3 characters by 2 lines, which is 18 x 26
    // in the default font, or 18 x 24 with pixelHeight 10.
    return {static_cast<int>(widest) * 6, static_cast<int>(lines) * lineHeight};
}

bool CheckBoxPeer::key(const KeyEvent& key)
{
    if (key.text != " " || key.chord())
        return false;
    clicked();
    return true;
}

int ListBoxPeer::VisibleRows() const
{
    // The max keeps a zero item height from dividing by zero.
    return list_.Bounds().height / std::max(list_.ItemHeight(), 1);
}

void ComboBoxPeer::choose(int index)
{
    // An index outside the list is ignored, so Down past the last entry changes nothing.
    if (index < 0 || index >= comboBox_.Count())
        return;
    comboBox_.EntryShown(index);
    textPushed();
}

bool ComboBoxPeer::key(const KeyEvent& key)
{
    if (IsPaste(key)) {
        comboBox_.Paste(ClipboardText());
        return true;
    }
    // The arrows go through the entries.
    if ((key.key == Key::Up || key.key == Key::Down) && !key.chord()) {
        // Up from the first entry gives -1, which is clamped to 0 and chooses the first entry
        // again.
        choose(std::max(comboBox_.ItemIndex() + (key.key == Key::Up ? -1 : 1), 0));
        return true;
    }
    return Field::key(key);
}

void TabbedNotebookPeer::tabClicked(int page)
{
    notebook_.PageChanged(page);
    // The page change may have hidden the focused control.
    FocusMayHaveGone();
}

bool SpinEditPeer::key(const KeyEvent& key)
{
    return fieldKey(spinEdit_, *this, key);
}

// ---------------------------------------------------------------- windows

FormPeer::~FormPeer()
{
    // Cleared so State never keeps a destroyed window as the active one.
    if (state().active == this)
        state().active = nullptr;
}

void FormPeer::PushShown(bool shown)
{
    // Showing a shown window, or hiding a hidden one, does nothing.
    if (shown == mapped)
        return;
    if (shown) {
        form_.Appearing();
        mapped = true;
        // A window manager frames a window as it is mapped.
        if (deviceFrame.isNull())
            deviceFrame = form_.borderStyle() == BorderStyle::Dialog ? state().dialogFrame : state().windowFrame;
        form_.Appeared();
        null::Activate(*this);
        return;
    }
    // Hiding clears minimized, deactivates, rechecks focus, and only then tells the form.
    mapped = false;
    minimized = false;
    Deactivate(*this);
    FocusMayHaveGone();
    form_.Hidden();
}

Margins FormPeer::WindowFrame() const
{
    return {Unscaled(deviceFrame.left), Unscaled(deviceFrame.top), Unscaled(deviceFrame.right),
            Unscaled(deviceFrame.bottom)};
}

namespace {

Rect unscaled(const Rect& r)
{
    return {Unscaled(r.x), Unscaled(r.y), Unscaled(r.width), Unscaled(r.height)};
}

} // namespace

std::optional<Rect> FormPeer::ScreenArea() const
{
    // State keeps the screen and work area in device pixels. Both are always returned as a value
    // here.
    return unscaled(state().screen);
}

std::optional<Rect> FormPeer::WorkArea() const
{
    return unscaled(state().workArea);
}

void FormPeer::ShowInFront()
{
    minimized = false;
    PushShown(true);
    // PushShown activates only a window it newly shows, so an already shown window is activated
    // here.
    null::Activate(*this);
}

void FormPeer::GiveKeyboard()
{
    null::Activate(*this);
}

// ---------------------------------------------------------------- timers

TimerPeer::TimerPeer(TTimer& owner) : timer(owner)
{
    state().timers.push_back(this);
}

TimerPeer::~TimerPeer()
{
    auto& timers = state().timers;
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void TimerPeer::StartTicking(int interval)
{
    // Due at least one tick after now, even for a zero or negative interval. Each start also gets
    // a rising number from State's counter.
    due = state().now + std::max(interval, 1);
    startedAs = ++state().timersStarted;
}

} // namespace toolkit::null
