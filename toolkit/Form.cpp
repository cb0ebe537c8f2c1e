#include "Form.h"

#include "SpinEdit.h"
#include "System.h"

#include <algorithm>

namespace toolkit {
namespace {

// How long a newly shown window waits for its window manager's frame, and
// how often it looks. Without a window manager no frame ever comes.
constexpr int FrameWatchInterval = 10;
constexpr int FrameWatchTicks = 100;

} // namespace

Point KeptInside(const Rect& outer, const Rect& area)
{
    return {std::max(area.x, std::min(outer.x, area.right() - outer.width)),
            std::max(area.y, std::min(outer.y, area.bottom() - outer.height))};
}

Point CentredIn(const Size& outer, const Rect& area)
{
    return {area.x + std::max(0, (area.width - outer.width) / 2),
            area.y + std::max(0, (area.height - outer.height) / 2)};
}

TForm::TForm()
    : TControl(nullptr, std::string()), peer_(nullptr),
      frameWatch_(nullptr, "FrameWatch", FrameWatchInterval, false)
{
    peer_ = attach(peers::CreateForm(*this));
    frameWatch_.OnTimer = [this] { watchForFrame(); };
}

TForm::~TForm()
{
    // Hidden first, as a closed window is, so that its controls go without
    // the focus moving among them; they go while the window is still whole.
    if (Visible())
        setVisible(false);
    DestroyComponents();
}

void TForm::setCaption(const std::string& caption)
{
    caption_ = caption;
    peer_->PushCaption(caption);
}

void TForm::setRole(WindowRole role)
{
    role_ = role;
    peer_->PushRole(role);
}

void TForm::setBorderStyle(BorderStyle style)
{
    borderStyle_ = style;
    peer_->PushBorderStyle(style);
    // A dialog's frame keeps its size.
    if (style == BorderStyle::Dialog && !clientSize_.empty())
        pushClientSize();
}

void TForm::pushClientSize()
{
    peer_->PushClientSize(clientSize_, borderStyle_ == BorderStyle::Dialog);
}

void TForm::setClientSize(int width, int height)
{
    clientSize_ = {width, height};
    pushClientSize();
}

void TForm::setOuterSize(int width, int height)
{
    outerSize_ = {width, height};
    clientSize_ = outerSize_;
    pushClientSize();
}

void TForm::setPlace(int left, int top)
{
    place_ = Point{left, top};
    peer_->PushPlace(*place_);
}

Point TForm::Place() const
{
    return peer_->WindowPlace().value_or(place_.value_or(Point{}));
}

void TForm::setTabOrder(TControl* first, TControl* second)
{
    tabOrder_.emplace_back(first, second);
    peer_->PushTabOrder(*first, *second);
}

void TForm::MakeNativeWindows()
{
    if (nativeMade_)
        return;
    // Each control after the one it lies on, in the order they were made,
    // which is the order Tab goes in where no tab order says otherwise.
    makeNative();
    for (TControl* control : controls_)
        control->makeNative();
    // Then what relates one control to another.
    for (TControl* control : controls_) {
        if (TLabel* label = control->LabelledBy())
            control->Peer()->PushLabelledBy(*label);
    }
    for (const auto& [first, second] : tabOrder_)
        peer_->PushTabOrder(*first, *second);
}

void MakeNativeWindowsOf(const TControl* control)
{
    TForm* window = control ? control->Window() : nullptr;
    if (!window)
        window = dynamic_cast<TForm*>(const_cast<TControl*>(control));
    if (window)
        window->MakeNativeWindows();
}

void TForm::Show()
{
    MakeNativeWindows();
    keepShown(true);
    peer_->ShowInFront();
}

void TForm::setVisible(bool visible)
{
    if (visible)
        MakeNativeWindows();
    keepShown(visible);
    peer_->PushShown(visible);
}

Margins TForm::expectedFrame() const
{
    Margins any;
    for (const TForm* other : Application->Forms()) {
        if (other == this)
            continue;
        const Margins frame = other->FrameMargins();
        if (frame.isNull())
            continue;
        if (other->borderStyle() == borderStyle_)
            return frame;
        any = frame;
    }
    return any;
}

void TForm::place(const Margins& frame)
{
    placedFor_ = frame;
    const Size frameSize{frame.left + frame.right, frame.top + frame.bottom};
    if (!outerSize_.empty()) {
        clientSize_ = {outerSize_.width - frameSize.width, outerSize_.height - frameSize.height};
        pushClientSize();
    }
    const std::optional<Rect> screen = peer_->ScreenArea();
    const std::optional<Rect> workArea = peer_->WorkArea();
    if (!screen || !workArea)
        return;
    // Place() is where the frame's corner is or will be.
    const Point at = Place();
    const Size client = clientSize_;
    Rect outer(at, Size{client.width + frameSize.width, client.height + frameSize.height});
    if (position_ == FormPosition::ScreenCenter) {
        const Point centre = CentredIn(outer.size(), *screen);
        outer.x = centre.x;
        outer.y = centre.y;
    }
    const Point kept = KeptInside(outer, *workArea);
    if (kept != at)
        setPlace(kept.x, kept.y);
}

void TForm::Appearing()
{
    appearingFirstTime_ = !placed_;
    if (appearingFirstTime_) {
        // Placed once, when first shown: before the window exists, so that
        // the place is taken as the frame's corner, by the frame the window
        // is expected to get; once the real frame is known and differs, once
        // more by that. After that it stays wherever the user puts it.
        placed_ = true;
        place(expectedFrame());
    }
}

void TForm::Appeared()
{
    if (!appearingFirstTime_)
        return;
    appearingFirstTime_ = false;
    frameWatchTicks_ = 0;
    frameWatch_.setEnabled(true);
}

void TForm::watchForFrame()
{
    const Margins frame = FrameMargins();
    if (frame.isNull() && ++frameWatchTicks_ < FrameWatchTicks)
        return;
    frameWatch_.setEnabled(false);
    if (!frame.isNull() && frame != placedFor_)
        place(frame);
}

void TForm::Hidden()
{
    if (Application)
        Application->FormHidden(this);
}

void TForm::Activated()
{
    if (Application)
        Application->FormActivated(this);
}

void TForm::CloseRequested()
{
    if (Application && this == Application->MainForm())
        Application->Terminate();
    // Closing hides a window; it lives as long as the program.
    Hide();
}

namespace {

void addControlsOn(const TComponent* parent, std::vector<TControl*>& controls)
{
    for (TComponent* component : parent->Components()) {
        if (auto* control = dynamic_cast<TControl*>(component)) {
            controls.push_back(control);
            addControlsOn(control, controls);
        }
    }
}

// The controls that Tab stops at; labels, panels and pages only hold or
// name others.
bool takesTheKeyboard(const TControl* control)
{
    return dynamic_cast<const TEdit*>(control) || dynamic_cast<const TButton*>(control) ||
           dynamic_cast<const TCheckBox*>(control) || dynamic_cast<const TListBox*>(control) ||
           dynamic_cast<const TComboBox*>(control) || dynamic_cast<const TSpinEdit*>(control) ||
           dynamic_cast<const TTabbedNotebook*>(control);
}

} // namespace

TControl* TForm::NextTabStop(const TControl* from) const
{
    std::vector<TControl*> order;
    addControlsOn(this, order);
    for (const auto& [first, second] : tabOrder_) {
        order.erase(std::remove(order.begin(), order.end(), second), order.end());
        const auto after = std::find(order.begin(), order.end(), first);
        order.insert(after == order.end() ? after : after + 1, second);
    }
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end())
        return nullptr;
    for (size_t step = 1; step < order.size(); ++step) {
        TControl* control = order[(static_cast<size_t>(at - order.begin()) + step) % order.size()];
        if (takesTheKeyboard(control) && control->ReachableByUser())
            return control;
    }
    return nullptr;
}

bool TForm::PreviewKey(const KeyEvent& key)
{
    if (!Visible())
        return false;
    for (TTabbedNotebook* notebook : notebooks_) {
        if (notebook->WindowKey(key))
            return true;
    }
    return false;
}

void TForm::removeNotebook(TTabbedNotebook* notebook)
{
    notebooks_.erase(std::remove(notebooks_.begin(), notebooks_.end(), notebook), notebooks_.end());
}

void TForm::setOnDropFile(std::function<void(const std::string& path)> handler)
{
    onDropFile_ = std::move(handler);
    peer_->PushAcceptsDrops(AcceptsDrops());
}

bool TForm::AcceptsDrop(const DropData& data) const
{
    // A folder is not a file.
    return onDropFile_ && data.items == 1 && data.localFiles.size() == 1 && !FolderExists(data.localFiles.front());
}

bool TForm::Dropped(const DropData& data)
{
    if (!AcceptsDrop(data))
        return false;
    Application->Dispatch([this, path = data.localFiles.front()] { onDropFile_(path); });
    return true;
}

} // namespace toolkit
