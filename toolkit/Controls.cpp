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

// A window starts hidden, a control shown (where its window is).
TControl::TControl(TControl* parent, const std::string& name)
    : TComponent(parent, name), parent_(parent), visible_(parent != nullptr)
{
    TControl* top = parent;
    while (top && top->Parent())
        top = top->Parent();
    window_ = dynamic_cast<TForm*>(top);
    if (window_)
        window_->controls_.push_back(this);
}

TControl::~TControl()
{
    // The controls on this one go before its native twin, which would take
    // their native twins with it.
    DestroyComponents();
    if (window_) {
        auto& controls = window_->controls_;
        controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
    }
}

bool TControl::ReachableByUser() const
{
    for (const TControl* control = this; control; control = control->Parent()) {
        if (!control->Visible() || !control->Enabled())
            return false;
    }
    return true;
}

void TControl::setBounds(const Rect& bounds)
{
    bounds_ = bounds;
    peer_->PushBounds(bounds);
}

void TControl::setVisible(bool visible)
{
    visible_ = visible;
    peer_->PushShown(visible);
}

void TControl::setEnabled(bool enabled)
{
    const bool handOn = !enabled && Focused();
    enabled_ = enabled;
    peer_->PushEnabled(enabled);
    if (!handOn)
        return;
    TControl* next = Window() ? Window()->NextTabStop(this) : nullptr;
    if (next && !next->Focused())
        next->SetFocus();
}

void TControl::setTextColor(const Color& color)
{
    textColor_ = color;
    peer_->PushTextColor(color);
}

void TControl::setLabelledBy(TLabel* label)
{
    labelledBy_ = label;
    if (label)
        peer_->PushLabelledBy(*label);
}

void TControl::setAccessibleName(const std::string& name, const std::string& description)
{
    accessibleName_ = name;
    accessibleDescription_ = description;
    peer_->PushAccessibleName(name, description);
}

void TControl::setFont(const Font& font)
{
    font_ = font;
    peer_->PushFont(font);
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
    : TControl(parent, name), peer_(nullptr)
{
    peer_ = attach(peers::CreateEdit(*this));
    setBounds(bounds);
    setText(text);
    placedCaret_ = 0;
    peer_->PlaceCaret(0);
}

void TEdit::setText(const std::string& text)
{
    text_ = text;
    placedCaret_.reset();
    peer_->PushText(text);
}

void TEdit::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    peer_->PushReadOnly(readOnly);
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
    peer_->InsertAtCaret(line);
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
    : TControl(parent, name), peer_(nullptr), caption_(caption)
{
    peer_ = attach(peers::CreateButton(*this));
    peer_->PushText(caption);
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
    : TControl(parent, name), peer_(nullptr), caption_(caption), autoSize_(true)
{
    peer_ = attach(peers::CreateLabel(*this));
    peer_->PushText(caption);
    peer_->PushTextLayout(layout_);
    setBounds(Rect(place, Size{}));
    fitToText();
}

TLabel::TLabel(TControl* parent, const std::string& name, const Rect& bounds, const std::string& caption)
    : TControl(parent, name), peer_(nullptr), caption_(caption), autoSize_(false)
{
    peer_ = attach(peers::CreateLabel(*this));
    peer_->PushText(caption);
    setBounds(bounds);
    peer_->PushTextLayout(layout_);
}

void TLabel::fitToText()
{
    if (!autoSize_)
        return;
    fitPending_ = true;
    if (NativeMade())
        settleSize();
}

void TLabel::settleSize() const
{
    if (!fitPending_)
        return;
    fitPending_ = false;
    const_cast<TLabel*>(this)->setBounds(Rect(Bounds().topLeft(), peer_->FittingSize()));
}

void TLabel::setCaption(const std::string& caption)
{
    caption_ = caption;
    peer_->PushText(caption);
    fitToText();
}

void TLabel::setFont(const Font& font)
{
    TControl::setFont(font);
    fitToText();
}

void TLabel::setLayout(TextLayout layout)
{
    layout_ = layout;
    peer_->PushTextLayout(layout);
}

TPanel::TPanel(TControl* parent, const std::string& name, const Rect& bounds)
    : TControl(parent, name), peer_(nullptr)
{
    peer_ = attach(peers::CreatePanel(*this));
    setBounds(bounds);
}

void TPanel::setColor(const Color& color)
{
    color_ = color;
    peer_->PushColor(color);
}

TCheckBox::TCheckBox(TControl* parent, const std::string& name, const Rect& bounds, const std::string& caption)
    : TControl(parent, name), peer_(nullptr), caption_(caption)
{
    peer_ = attach(peers::CreateCheckBox(*this));
    peer_->PushText(caption);
    setBounds(bounds);
}

void TCheckBox::setChecked(bool checked)
{
    checked_ = checked;
    peer_->PushChecked(checked);
}

// ---------------------------------------------------------------- TListBox

TListBox::TListBox(TControl* parent, const std::string& name, const Rect& bounds, int itemHeight)
    : TControl(parent, name), peer_(nullptr), itemHeight_(itemHeight)
{
    peer_ = attach(peers::CreateListBox(*this));
    setBounds(bounds);
}

void TListBox::AddItem(const std::string& text)
{
    items_.push_back(text);
    peer_->AppendItem(text);
}

void TListBox::setItem(int index, const std::string& text)
{
    items_.at(static_cast<size_t>(index)) = text;
    peer_->ReplaceItem(index, text);
}

void TListBox::Clear()
{
    items_.clear();
    itemIndex_ = -1;
    peer_->RemoveAllItems();
}

void TListBox::setItemIndex(int index)
{
    if (index < 0 || index >= Count())
        index = -1;
    itemIndex_ = index;
    peer_->PushSelection(index);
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
    : TControl(parent, name), peer_(nullptr), itemHeight_(itemHeight)
{
    peer_ = attach(peers::CreateComboBox(*this));
    setBounds(bounds);
}

void TComboBox::AddItems(const std::vector<std::string>& items)
{
    items_.insert(items_.end(), items.begin(), items.end());
    peer_->AppendItems(items);
}

void TComboBox::setItemIndex(int index)
{
    if (index < 0 || index >= Count())
        index = -1;
    itemIndex_ = index;
    text_ = index < 0 ? std::string() : items_[static_cast<size_t>(index)];
    peer_->ShowEntry(index);
}

void TComboBox::setText(const std::string& text)
{
    setItemIndex(-1);
    text_ = text;
    peer_->PushEditText(text);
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
    text_ = text;
    const int match = matchingEntry(text);
    itemIndex_ = match;
    if (match >= 0) {
        text_ = items_[static_cast<size_t>(match)]; // as the list spells it
        peer_->ShowTypedEntry(match);
    }
}

void TComboBox::EntryShown(int index)
{
    itemIndex_ = index < Count() ? index : -1;
    if (itemIndex_ >= 0)
        text_ = items_[static_cast<size_t>(itemIndex_)];
}

void TComboBox::TextShown(const std::string& text)
{
    text_ = text;
}

void TComboBox::Paste(const std::string& text)
{
    if (!ReachableByUser())
        return;
    peer_->InsertAtCaret(FirstLine(text));
}

// ---------------------------------------------------------------- TTabbedNotebook

TTabPage::TTabPage(TTabbedNotebook* notebook, const std::string& caption) : TControl(notebook, caption)
{
    notebook->addPage(this);
    attach(peers::CreateTabPage(*this));
}

TTabbedNotebook::TTabbedNotebook(TControl* parent, const std::string& name, const Rect& bounds,
                                 const std::vector<std::string>& pages)
    : TControl(parent, name), peer_(nullptr)
{
    peer_ = attach(peers::CreateTabbedNotebook(*this));
    setBounds(bounds);
    // The first page is in front.
    if (!pages.empty())
        pageIndex_ = 0;
    for (const std::string& caption : pages)
        new TTabPage(this, caption); // it joins pages_ itself
    // The page keys work from anywhere in the window.
    if (Window())
        Window()->addNotebook(this);
}

TTabbedNotebook::~TTabbedNotebook()
{
    if (Window())
        Window()->removeNotebook(this);
    // The pages go while the notebook is whole, since the platform may
    // report a change of page as they go; it concerns no page by then.
    pages_.clear();
    pageIndex_ = -1;
    DestroyComponents();
}

void TTabbedNotebook::addPage(TTabPage* page)
{
    pages_.push_back(page);
    page->shownAsCurrent(PageCount() - 1 == pageIndex_);
}

int TTabbedNotebook::IndexOfPage(const TTabPage* page) const
{
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void TTabbedNotebook::showPage(int index)
{
    pageIndex_ = index;
    for (int i = 0; i < PageCount(); ++i)
        Page(i)->shownAsCurrent(i == index);
}

void TTabbedNotebook::setPageIndex(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    showPage(index);
    peer_->PushPageIndex(index);
}

void TTabbedNotebook::PageChanged(int index)
{
    if (index >= 0 && index < PageCount())
        showPage(index);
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
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        peer_->StartTicking(interval_);
    else
        peer_->StopTicking();
}

void TTimer::setInterval(int interval)
{
    interval_ = std::max(interval, ShortestInterval);
    if (enabled_)
        peer_->StartTicking(interval_);
}

void TTimer::Tick()
{
    // A handler's error box comes up once the tick is over, so that the
    // timer keeps ticking while the box is shown (Qt, for one, never lets a
    // timer fire again while its own timeout is being handled).
    Application->Dispatch(OnTimer, TApplication::ErrorBox::AfterHandler);
}

} // namespace toolkit
