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
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

size_t characterCount(const std::string& text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += characterLength(text, i))
        ++count;
    return count;
}

// The first characters of a text, as many as given.
std::string firstCharacters(const std::string& text, size_t count)
{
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
        if (first == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- Field

void Field::setText(const std::string& text)
{
    text_ = maxLength_ >= 0 ? firstCharacters(text, static_cast<size_t>(maxLength_)) : text;
    caret_ = anchor_ = text_.size();
}

void Field::setCaret(int position)
{
    caret_ = anchor_ = std::min(static_cast<size_t>(std::max(position, 0)), text_.size());
}

void Field::erase(size_t from, size_t to)
{
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
}

void Field::insert(const std::string& text)
{
    if (caret_ != anchor_)
        erase(std::min(caret_, anchor_), std::max(caret_, anchor_));
    std::string taken = text;
    if (maxLength_ >= 0) {
        const size_t used = characterCount(text_);
        const size_t room = used < static_cast<size_t>(maxLength_) ? static_cast<size_t>(maxLength_) - used : 0;
        taken = firstCharacters(text, room);
    }
    text_.insert(caret_, taken);
    caret_ = anchor_ = caret_ + taken.size();
}

bool Field::key(const KeyEvent& key)
{
    if (key.alt || key.meta)
        return false;
    if (key.control) {
        if (key.text == "a" || key.text == "A" || key.text == "\x01") {
            anchor_ = 0;
            caret_ = text_.size();
            return true;
        }
        return false;
    }
    const bool selection = caret_ != anchor_;
    switch (key.key) {
    case Key::Left:
        caret_ = selection ? std::min(caret_, anchor_) : previousCharacter(text_, caret_);
        anchor_ = caret_;
        return true;
    case Key::Right:
        if (selection)
            caret_ = std::max(caret_, anchor_);
        else if (caret_ < text_.size())
            caret_ += characterLength(text_, caret_);
        anchor_ = caret_;
        return true;
    case Key::Home:
        caret_ = anchor_ = 0;
        return true;
    case Key::End:
        caret_ = anchor_ = text_.size();
        return true;
    case Key::Other:
        break;
    default:
        return false;
    }
    if (key.text == "\b" || key.text == "\x7f") {
        if (readOnly_)
            return true;
        if (selection)
            erase(std::min(caret_, anchor_), std::max(caret_, anchor_));
        else if (key.text == "\b" && caret_ > 0)
            erase(previousCharacter(text_, caret_), caret_);
        else if (key.text == "\x7f" && caret_ < text_.size())
            erase(caret_, caret_ + characterLength(text_, caret_));
        return true;
    }
    if (!printable(key.text))
        return false;
    if (!readOnly_)
        insert(key.text);
    return true;
}

// ---------------------------------------------------------------- Native

Native::Native(TControl& owner, bool takesFocus) : owner_(owner), takesFocus_(takesFocus)
{
    state().natives.push_back(this);
}

Native::~Native()
{
    State& s = state();
    s.natives.erase(std::remove(s.natives.begin(), s.natives.end(), this), s.natives.end());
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
    return control.KeyDown(key) || field.key(key);
}

} // namespace

bool EditPeer::key(const KeyEvent& key)
{
    return fieldKey(edit_, field, key);
}

ButtonPeer::ButtonPeer(TButton& owner) : PeerOf(owner, true), button_(owner) {}

void ButtonPeer::Click()
{
    if (enabled)
        button_.Clicked();
}

bool ButtonPeer::key(const KeyEvent& key)
{
    if (button_.KeyDown(key))
        return true;
    if (key.text == " " && !key.chord()) {
        Click();
        return true;
    }
    return false;
}

void LabelPeer::FitToText()
{
    // Each character 6 pixels wide, each line as tall as the font (13
    // pixels for the default one).
    size_t widest = 0;
    size_t lines = 0;
    size_t from = 0;
    while (true) {
        const size_t end = text.find('\n', from);
        widest = std::max(widest, characterCount(text.substr(from, end - from)));
        ++lines;
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    const int lineHeight = font.pixelHeight > 0 ? font.pixelHeight + 2 : 13;
    bounds.width = static_cast<int>(widest) * 6;
    bounds.height = static_cast<int>(lines) * lineHeight;
}

bool CheckBoxPeer::key(const KeyEvent& key)
{
    if (key.text != " " || key.chord())
        return false;
    checked = !checked;
    return true;
}

ListBoxPeer::ListBoxPeer(TListBox& owner, int height) : PeerOf(owner, true), itemHeight(height), list_(owner) {}

void ListBoxPeer::Clear()
{
    items.clear();
    selected = -1;
}

int ListBoxPeer::VisibleRows() const
{
    return bounds.height / std::max(itemHeight, 1);
}

bool ListBoxPeer::key(const KeyEvent& key)
{
    return list_.KeyDown(key);
}

ComboBoxPeer::ComboBoxPeer(TComboBox& owner, int height) : PeerOf(owner, true), itemHeight(height), comboBox_(owner)
{
}

void ComboBoxPeer::AddItems(const std::vector<std::string>& entries)
{
    items.insert(items.end(), entries.begin(), entries.end());
}

void ComboBoxPeer::ShowEntry(int index)
{
    current = index >= 0 && index < static_cast<int>(items.size()) ? index : -1;
    field.setText(current >= 0 ? items[static_cast<size_t>(current)] : std::string());
}

void ComboBoxPeer::ShowTypedEntry(int index)
{
    const int caret = field.caret();
    ShowEntry(index);
    field.setCaret(caret);
}

void ComboBoxPeer::InsertText(const std::string& text)
{
    // An insertion is an edit, as typing is.
    const std::string before = field.text();
    field.insert(text);
    if (field.text() != before)
        comboBox_.TextEdited(field.text());
}

void ComboBoxPeer::choose(int index)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        return;
    ShowEntry(index);
    comboBox_.EntryShown(index);
}

bool ComboBoxPeer::key(const KeyEvent& key)
{
    if (IsPaste(key)) {
        comboBox_.Paste(ClipboardText());
        return true;
    }
    // The arrows go through the entries.
    if ((key.key == Key::Up || key.key == Key::Down) && !key.chord()) {
        choose(std::max(current + (key.key == Key::Up ? -1 : 1), 0));
        return true;
    }
    const std::string before = field.text();
    if (!field.key(key))
        return false;
    if (field.text() != before)
        comboBox_.TextEdited(field.text());
    return true;
}

TabbedNotebookPeer::TabbedNotebookPeer(TTabbedNotebook& owner) : PeerOf(owner, true), notebook_(owner) {}

void TabbedNotebookPeer::SetPageIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return;
    current = index;
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i]->shown = static_cast<int>(i) == index;
    FocusMayHaveGone();
}

bool TabbedNotebookPeer::key(const KeyEvent& key)
{
    return notebook_.KeyDown(key);
}

void TabbedNotebookPeer::addPage(Native& page)
{
    pages.push_back(&page);
    page.shown = current < 0;
    if (current < 0)
        current = 0;
}

TabPagePeer::TabPagePeer(TTabPage& owner, const std::string& text) : PeerOf(owner, false), caption(text)
{
    if (auto* notebook = dynamic_cast<TabbedNotebookPeer*>(NativeOf(owner.Parent())))
        notebook->addPage(*this);
}

SpinEditPeer::SpinEditPeer(TSpinEdit& owner) : PeerOf(owner, true), spinEdit_(owner) {}

bool SpinEditPeer::key(const KeyEvent& key)
{
    return fieldKey(spinEdit_, field, key);
}

void SpinEditPeer::focusLost()
{
    spinEdit_.FocusLost();
}

// ---------------------------------------------------------------- windows

FormPeer::FormPeer(TForm& owner) : PeerOf(owner, false), form_(owner)
{
    shown = false;
}

FormPeer::~FormPeer()
{
    if (state().active == this)
        state().active = nullptr;
}

void FormPeer::SetBounds(const Rect& b)
{
    Move(b.topLeft());
    Resize(b.size());
}

void FormPeer::SetVisible(bool visible)
{
    if (visible == shown)
        return;
    if (visible) {
        form_.Appearing();
        shown = true;
        // A window manager frames a window as it is mapped.
        if (deviceFrame.isNull())
            deviceFrame = border == BorderStyle::Dialog ? state().dialogFrame : state().windowFrame;
        form_.Appeared();
        null::Activate(*this);
        return;
    }
    shown = false;
    minimized = false;
    Deactivate(*this);
    FocusMayHaveGone();
    form_.Hidden();
}

void FormPeer::Resize(const Size& client)
{
    // A window of a fixed size keeps it.
    if (!fixedSize)
        deviceClient = {Scaled(client.width), Scaled(client.height)};
}

void FormPeer::SetFixedSize(const Size& client)
{
    fixedSize = true;
    deviceClient = {Scaled(client.width), Scaled(client.height)};
}

Margins FormPeer::FrameMargins() const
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
    return unscaled(state().screen);
}

std::optional<Rect> FormPeer::WorkArea() const
{
    return unscaled(state().workArea);
}

void FormPeer::ShowInFront()
{
    minimized = false;
    SetVisible(true);
    null::Activate(*this);
}

void FormPeer::Close()
{
    // The close button asks the window, and the window goes.
    form_.CloseRequested();
    SetVisible(false);
}

void FormPeer::Activate()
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

void TimerPeer::Start(int period)
{
    interval = std::max(period, 1);
    due = state().now + interval;
    startedAs = ++state().timersStarted;
    active = true;
}

} // namespace toolkit::null
