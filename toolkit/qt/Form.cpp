#include "Peers.h"

#include "X11.h"
#include "toolkit/Form.h"

#include <QCloseEvent>
#include <QResizeEvent>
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

namespace {

// A window of the program: it tells its form when it appears, is hidden,
// resized, activated or asked to close, and what is dragged onto it.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& owner) : QWidget(nullptr, Qt::Window), owner_(owner)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

    void setVisible(bool visible) override
    {
        const bool appearing = visible && !isVisible();
        const bool dialogBorder = owner_.borderStyle() == BorderStyle::Dialog;
        if (appearing)
            owner_.Appearing();
        if (appearing && dialogBorder) {
            winId(); // the hints go on the window before it is mapped
            x11::RequestCaptionOnlyFrame(this);
        }
        QWidget::setVisible(visible);
        if (appearing && dialogBorder)
            x11::OwnByNoShownWindow(this);
        if (appearing)
            owner_.Appeared();
    }

protected:
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        owner_.Hidden();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        owner_.Resized({width(), height()});
    }
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            owner_.Activated();
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The neutral form hides the window: Qt hiding it by itself would
        // leave the form taking it for shown.
        event->ignore();
        owner_.CloseRequested();
    }
    void dragEnterEvent(QDragEnterEvent* event) override { dragMoveEvent(event); }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        // Refused, the drag shows that a drop would do nothing.
        if (owner_.AcceptsDrop(qt::FromQt(event->mimeData())))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        const DropData data = qt::FromQt(event->mimeData());
        if (!owner_.AcceptsDrop(data)) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        owner_.Dropped(data);
    }

private:
    TForm& owner_;
};

} // namespace

QWidget* FormPeer::make()
{
    return new FormWindow(owner_);
}

void FormPeer::madeFrom()
{
    if (!owner_.Caption().empty())
        PushCaption(owner_.Caption());
    PushBorderStyle(owner_.borderStyle());
    if (owner_.PlaceGiven())
        PushPlace(*owner_.PlaceGiven());
    if (!owner_.ClientSize().empty())
        PushClientSize(owner_.ClientSize(), owner_.borderStyle() == BorderStyle::Dialog);
    if (owner_.AcceptsDrops())
        PushAcceptsDrops(true);
}

void FormPeer::PushShown(bool shown)
{
    if (w())
        w()->setVisible(shown);
}

void FormPeer::PushCaption(const std::string& caption)
{
    if (w())
        w()->setWindowTitle(ToQt(caption));
}

void FormPeer::PushBorderStyle(BorderStyle style)
{
    // A dialog border is asked for by hints, not by Qt's dialog type, which
    // on X11 makes the window transient for the others: no window of the
    // program is owned by another, and a transient one that was minimized
    // would not come back when shown.
    if (!w())
        return;
    Qt::WindowFlags flags = Qt::Window;
    if (style == BorderStyle::Dialog)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    w()->setWindowFlags(flags);
}

std::optional<Point> FormPeer::WindowPlace() const
{
    if (!w())
        return std::nullopt;
    return Point{w()->pos().x(), w()->pos().y()};
}

void FormPeer::PushPlace(const Point& place)
{
    if (w())
        w()->move(place.x, place.y);
}

void FormPeer::PushClientSize(const Size& client, bool fixed)
{
    if (!w())
        return;
    if (fixed)
        w()->setFixedSize(client.width, client.height);
    else
        w()->resize(client.width, client.height);
}

Margins FormPeer::WindowFrame() const
{
    const QWindow* window = w() ? w()->windowHandle() : nullptr;
    if (!window || !window->handle())
        return {};
    const QMargins m = window->frameMargins();
    return {m.left(), m.top(), m.right(), m.bottom()};
}

std::optional<Rect> FormPeer::ScreenArea() const
{
    const QScreen* screen = w() ? screenOf(w()) : QGuiApplication::primaryScreen();
    return screen ? std::optional<Rect>(FromQt(screen->geometry())) : std::nullopt;
}

std::optional<Rect> FormPeer::WorkArea() const
{
    const QScreen* screen = w() ? screenOf(w()) : QGuiApplication::primaryScreen();
    return screen ? std::optional<Rect>(FromQt(screen->availableGeometry())) : std::nullopt;
}

void FormPeer::ShowInFront()
{
    QWidget* window = w();
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void FormPeer::RequestClose()
{
    if (w())
        w()->close();
}

bool FormPeer::Minimized() const
{
    return w() && w()->isMinimized();
}

void FormPeer::GiveKeyboard()
{
    if (w())
        w()->activateWindow();
}

void FormPeer::PushAcceptsDrops(bool accepts)
{
    if (w())
        w()->setAcceptDrops(accepts);
}

void FormPeer::PushTabOrder(TControl& first, TControl& second)
{
    QWidget* before = MadeWidget(&first);
    QWidget* after = MadeWidget(&second);
    if (before && after)
        QWidget::setTabOrder(before, after);
}

} // namespace toolkit::qt
