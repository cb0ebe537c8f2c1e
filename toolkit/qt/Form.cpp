#include "Peers.h"

#include "X11.h"
#include "toolkit/Form.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace toolkit::qt {
namespace {

const QScreen* screenOf(const QWidget* window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

Rect FromQt(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

FormPeer::FormPeer(TForm& owner) : WidgetPeer(owner, nullptr, Qt::Window), owner_(owner)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void FormPeer::SetBorderStyle(BorderStyle style)
{
    // A dialog border is asked for by hints, not by Qt's dialog type, which
    // on X11 makes the window transient for the others: no window of the
    // program is owned by another, and a transient one that was minimized
    // would not come back when shown.
    dialogBorder_ = style == BorderStyle::Dialog;
    Qt::WindowFlags flags = Qt::Window;
    if (dialogBorder_)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    setWindowFlags(flags);
}

Margins FormPeer::FrameMargins() const
{
    const QWindow* window = windowHandle();
    if (!window || !window->handle())
        return {};
    const QMargins m = window->frameMargins();
    return {m.left(), m.top(), m.right(), m.bottom()};
}

std::optional<Rect> FormPeer::ScreenArea() const
{
    const QScreen* screen = screenOf(this);
    return screen ? std::optional<Rect>(FromQt(screen->geometry())) : std::nullopt;
}

std::optional<Rect> FormPeer::WorkArea() const
{
    const QScreen* screen = screenOf(this);
    return screen ? std::optional<Rect>(FromQt(screen->availableGeometry())) : std::nullopt;
}

void FormPeer::ShowInFront()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void FormPeer::SetTabOrder(TControl* first, TControl* second)
{
    QWidget::setTabOrder(WidgetOf(first), WidgetOf(second));
}

void FormPeer::setVisible(bool visible)
{
    const bool appearing = visible && !isVisible();
    if (appearing)
        owner_.Appearing();
    if (appearing && dialogBorder_) {
        winId(); // the hints go on the window before it is mapped
        x11::RequestCaptionOnlyFrame(this);
    }
    QWidget::setVisible(visible);
    if (appearing && dialogBorder_)
        x11::OwnByNoShownWindow(this);
    if (appearing)
        owner_.Appeared();
}

void FormPeer::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    owner_.Hidden();
}

void FormPeer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        owner_.Activated();
}

void FormPeer::closeEvent(QCloseEvent* event)
{
    // The neutral form hides the window; accepted, the close ends as Qt's
    // own close of a window does.
    owner_.CloseRequested();
    event->accept();
}

void FormPeer::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void FormPeer::dragMoveEvent(QDragMoveEvent* event)
{
    // Refused, the drag shows that a drop would do nothing.
    if (owner_.AcceptsDrop(qt::FromQt(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FormPeer::dropEvent(QDropEvent* event)
{
    const DropData data = qt::FromQt(event->mimeData());
    if (!owner_.AcceptsDrop(data)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    owner_.Dropped(data);
}

} // namespace toolkit::qt
