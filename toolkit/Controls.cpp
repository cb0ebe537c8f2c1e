#include "Controls.h"

#include "Form.h"
#include "System.h"

#include <algorithm>
#include <utility>

namespace toolkit {

TComponent::TComponent(TComponent* owner, std::string name) : owner_(owner), name_(std::move(name))
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::DestroyComponents()
{
    while (!components_.empty())
        delete components_.back(); // takes itself out of the list
}

TControl::TControl(TControl* parent, const std::string& name) : TComponent(parent, name), parent_(parent) {}

TControl::~TControl()
{
    // The controls on this one go before its native twin, which would take
    // their native twins with it.
    DestroyComponents();
}

bool TControl::ReachableByUser() const
{
    for (const TControl* control = this; control; control = control->Parent()) {
        if (!control->Visible() || !control->Enabled())
            return false;
    }
    return true;
}

void TControl::setEnabled(bool enabled)
{
    const bool handOn = !enabled && Focused();
    peer_->SetEnabled(enabled);
    if (!handOn)
        return;
    const TControl* window = this;
    while (window->Parent())
        window = window->Parent();
    const auto* form = dynamic_cast<const TForm*>(window);
    TControl* next = form ? form->NextTabStop(this) : nullptr;
    if (next && !next->Focused())
        next->SetFocus();
}

void TControl::setLabelledBy(TLabel* label)
{
    peer_->SetLabelledBy(*label);
}

void TControl::setFont(const Font& font)
{
    font_ = font;
    peer_->SetFont(font);
}

std::string FirstLine(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r')
            return text.substr(0, i);
        // U+2028 and U+2029 in UTF-8
        if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0)
            return text.substr(0, i);
    }
    return text;
}

TEdit::TEdit(TControl* parent, const std::string& name, const Rect& bounds, const std::string& text)
    : TControl(parent, name), peer_(attach(peers::CreateEdit(*this)))
{
    setBounds(bounds);
    setText(text);
    peer_->SetCaretPosition(0);
}

void TEdit::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    peer_->SetReadOnly(readOnly);
}

void TEdit::Paste(const std::string& text)
{
    if (!ReachableByUser() || readOnly_)
        return;
    std::string line = FirstLine(text);
    if (pastedFileNamesBecomePaths_) {
        if (std::optional<std::string> path = PathOfPastedFileName(line, LocalPathStyle()))
            line = *path;
    }
    peer_->Insert(line);
}

bool TEdit::KeyDown(const KeyEvent& key)
{
    if (!ReachableByUser())
        return true; // taken, and nothing done
    if (!enterPresses_ || key.key != Key::Enter || key.chord())
        return false;
    // Held down, Enter presses the button once.
    if (!key.autoRepeat) {
        if (enterPresses_->Enabled())
            enterPresses_->Click();
        else
            Beep();
    }
    return true;
}

TButton::TButton(TControl* parent, const std::string& name, const Rect& bounds, const std::string& caption)
    : TControl(parent, name), peer_(attach(peers::CreateButton(*this)))
{
    peer_->SetText(caption);
    setBounds(bounds);
}

void TButton::Clicked()
{
    if (ReachableByUser())
        Application->Dispatch(OnClick);
}

bool TButton::KeyDown(const KeyEvent& key)
{
    if (!ReachableByUser())
        return true; // taken, and nothing done
    if (key.key != Key::Enter || key.chord())
        return false;
    // Held down, Enter presses the button once.
    if (!key.autoRepeat)
        Click();
    return true;
}

TLabel::TLabel(TControl* parent, const std::string& name, const Point& place, const std::string& caption)
    : TControl(parent, name), peer_(attach(peers::CreateLabel(*this))), autoSize_(true)
{
    peer_->SetText(caption);
    peer_->SetLayout(TextLayout::Top);
    setBounds(Rect(place, Bounds().size()));
    peer_->FitToText();
}

TLabel::TLabel(TControl* parent, const std::string& name, const Rect& bounds, const std::string& caption)
    : TControl(parent, name), peer_(attach(peers::CreateLabel(*this))), autoSize_(false)
{
    peer_->SetText(caption);
    setBounds(bounds);
    peer_->SetLayout(TextLayout::Top);
}

void TLabel::setCaption(const std::string& caption)
{
    peer_->SetText(caption);
    if (autoSize_)
        peer_->FitToText();
}

void TLabel::setFont(const Font& font)
{
    TControl::setFont(font);
    if (autoSize_)
        peer_->FitToText();
}

TPanel::TPanel(TControl* parent, const std::string& name, const Rect& bounds)
    : TControl(parent, name), peer_(attach(peers::CreatePanel(*this)))
{
    setBounds(bounds);
}

TCheckBox::TCheckBox(TControl* parent, const std::string& name, const Rect& bounds, const std::string& caption)
    : TControl(parent, name), peer_(attach(peers::CreateCheckBox(*this)))
{
    peer_->SetText(caption);
    setBounds(bounds);
}

// ---------------------------------------------------------------- TListBox

TListBox::TListBox(TControl* parent, const std::string& name, const Rect& bounds, int itemHeight)
    : TControl(parent, name), peer_(attach(peers::CreateListBox(*this, itemHeight)))
{
    setBounds(bounds);
}

void TListBox::AddItem(const std::string& text)
{
    items_.push_back(text);
    peer_->AddItem(text);
}

void TListBox::setItem(int index, const std::string& text)
{
    items_.at(static_cast<size_t>(index)) = text;
    peer_->SetItem(index, text);
}

void TListBox::Clear()
{
    items_.clear();
    itemIndex_ = -1;
    peer_->Clear();
}

void TListBox::setItemIndex(int index)
{
    if (index < 0 || index >= Count())
        index = -1;
    itemIndex_ = index;
    peer_->Select(index);
}

// The list's own mouse and key handling on a platform may select in ways a
// classic list box does not (other buttons, drags, Ctrl+click and Ctrl+Space
// clearing the selection, typing a letter); the half hands every press and
// key here instead.

void TListBox::MouseDown(MouseButton button, int row)
{
    // A press on an entry selects it, and tells so even when it already was.
    if (!ReachableByUser())
        return;
    if (button == MouseButton::Left && row >= 0 && row < Count()) {
        setItemIndex(row);
        Application->Dispatch(OnClick);
    }
}

void TListBox::DoubleClicked(MouseButton button, int row)
{
    if (button != MouseButton::Left || !ReachableByUser())
        return;
    MouseDown(button, row); // the second press of a double-click
    Application->Dispatch(OnDblClick);
}

bool TListBox::KeyDown(const KeyEvent& key)
{
    if (!ReachableByUser())
        return true; // taken, and nothing done
    const int last = Count() - 1;
    // With nothing selected yet, the focus frame is on the first entry.
    const int from = std::max(itemIndex_, 0);
    // A page key moves by one entry less than the list shows, so that the
    // entry at the edge stays in sight.
    const int page = std::max(peer_->VisibleRows() - 1, 1);
    // The keys that move the selection, and where to. With nothing selected
    // yet, an arrow key selects the entry with the focus frame rather than
    // the one after it.
    const struct {
        Key key;
        int to;
    } moves[] = {
        {Key::Up, itemIndex_ < 0 ? from : from - 1},   {Key::Left, itemIndex_ < 0 ? from : from - 1},
        {Key::Down, itemIndex_ < 0 ? from : from + 1}, {Key::Right, itemIndex_ < 0 ? from : from + 1},
        {Key::PageUp, from - page},                    {Key::PageDown, from + page},
        {Key::Home, 0},                                {Key::End, last},
    };
    for (const auto& move : moves) {
        if (key.key == move.key) {
            if (last >= 0)
                selectByUser(std::min(std::max(move.to, 0), last));
            return true;
        }
    }
    // Enter is the list's own, selected entry or not, as a double-click
    // anywhere in it is: it never goes on to the window's buttons.
    if (key.key == Key::Enter && enterActsAsDoubleClick_ && !key.chord()) {
        if (!key.autoRepeat)
            Application->Dispatch(OnDblClick);
        return true;
    }
    return false;
}

void TListBox::selectByUser(int row)
{
    if (row == itemIndex_)
        return;
    setItemIndex(row);
    Application->Dispatch(OnClick);
}

// ---------------------------------------------------------------- TComboBox

TComboBox::TComboBox(TControl* parent, const std::string& name, const Rect& bounds, int itemHeight)
    : TControl(parent, name), peer_(attach(peers::CreateComboBox(*this, itemHeight)))
{
    setBounds(bounds);
}

void TComboBox::AddItems(const std::vector<std::string>& items)
{
    items_.insert(items_.end(), items.begin(), items.end());
    peer_->AddItems(items);
}

void TComboBox::setItemIndex(int index)
{
    if (index < 0 || index >= Count())
        index = -1;
    peer_->ShowEntry(index);
    itemIndex_ = index;
}

void TComboBox::setText(const std::string& text)
{
    setItemIndex(-1);
    peer_->SetEditText(text);
}

int TComboBox::matchingEntry(const std::string& text) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string& entry = items_[static_cast<size_t>(i)];
        if (matcher_ ? matcher_(entry, text) : entry == text)
            return i;
    }
    return -1;
}

void TComboBox::TextEdited(const std::string& text)
{
    const int match = matchingEntry(text);
    if (match >= 0)
        peer_->ShowTypedEntry(match); // as the list spells it
    itemIndex_ = match;
}

void TComboBox::EntryShown(int index)
{
    itemIndex_ = index < Count() ? index : -1;
}

void TComboBox::Paste(const std::string& text)
{
    if (!ReachableByUser())
        return;
    peer_->InsertText(FirstLine(text));
}

// ---------------------------------------------------------------- TTabbedNotebook

TTabPage::TTabPage(TTabbedNotebook* notebook, const std::string& caption) : TControl(notebook, caption)
{
    attach(peers::CreateTabPage(*this, caption));
}

TTabbedNotebook::TTabbedNotebook(TControl* parent, const std::string& name, const Rect& bounds,
                                 const std::vector<std::string>& pages)
    : TControl(parent, name), peer_(attach(peers::CreateTabbedNotebook(*this)))
{
    setBounds(bounds);
    for (const std::string& caption : pages)
        pages_.push_back(new TTabPage(this, caption));
    // The page keys work from anywhere in the window.
    TControl* top = this;
    while (top->Parent())
        top = top->Parent();
    form_ = dynamic_cast<TForm*>(top);
    if (form_)
        form_->addNotebook(this);
}

TTabbedNotebook::~TTabbedNotebook()
{
    if (form_)
        form_->removeNotebook(this);
}

bool TTabbedNotebook::KeyDown(const KeyEvent& key)
{
    if (!ReachableByUser())
        return true; // taken, and nothing done
    if (key.control || key.alt || key.meta)
        return false;
    const int page = PageIndex();
    switch (key.key) {
    case Key::Left:
    case Key::Up:
        turnTo(std::max(page - 1, 0));
        return true;
    case Key::Right:
    case Key::Down:
        turnTo(std::min(page + 1, PageCount() - 1));
        return true;
    default:
        return false;
    }
}

bool TTabbedNotebook::WindowKey(const KeyEvent& key)
{
    if (!key.control || key.alt || key.meta || PageCount() == 0 || !ReachableByUser())
        return false;
    int step = 0;
    if (key.key == Key::Tab)
        step = key.shift ? -1 : 1;
    else if (key.key == Key::PageDown && !key.shift)
        step = 1;
    else if (key.key == Key::PageUp && !key.shift)
        step = -1;
    if (step == 0)
        return false;
    turnTo((PageIndex() + step + PageCount()) % PageCount());
    return true;
}

namespace {

bool holdsFocus(const TControl* control)
{
    if (control->Focused())
        return true;
    for (const TComponent* child : control->Components()) {
        if (auto* childControl = dynamic_cast<const TControl*>(child); childControl && holdsFocus(childControl))
            return true;
    }
    return false;
}

} // namespace

void TTabbedNotebook::turnTo(int page)
{
    const int current = PageIndex();
    if (page == current || page < 0 || page >= PageCount())
        return;
    const bool focusOnPage = current >= 0 && holdsFocus(Page(current));
    setPageIndex(page);
    if (focusOnPage)
        peer_->FocusStrip();
}

// ---------------------------------------------------------------- TTimer

TTimer::TTimer(TComponent* owner, const std::string& name, int interval, bool enabled)
    : TComponent(owner, name), peer_(peers::CreateTimer(*this)), interval_(std::max(interval, ShortestInterval))
{
    setEnabled(enabled);
}

TTimer::~TTimer() = default;

void TTimer::setEnabled(bool enabled)
{
    if (enabled == peer_->Active())
        return;
    if (enabled)
        peer_->Start(interval_);
    else
        peer_->Stop();
}

void TTimer::setInterval(int interval)
{
    interval_ = std::max(interval, ShortestInterval);
    if (peer_->Active())
        peer_->Start(interval_);
}

void TTimer::Tick()
{
    // A handler's error box comes up once the tick is over, so that the
    // timer keeps ticking while the box is shown (Qt, for one, never lets a
    // timer fire again while its own timeout is being handled).
    Application->Dispatch(OnTimer, TApplication::ErrorBox::AfterHandler);
}

} // namespace toolkit
