#include "Form.h"

#include "FileUrl.h"
#include "X11.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <optional>

namespace toolkit {
namespace {

// How long a newly shown window waits for its window manager's frame, and
// how often it looks. Without a window manager no frame ever comes.
constexpr int FrameWatchInterval = 10;
constexpr int FrameWatchTicks = 100;

QScreen* screenOf(const QWidget* window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// The path of the one local file a drag carries, or nothing; a folder is
// not a file.
std::optional<QString> singleLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1)
        return std::nullopt;
    const std::optional<QString> path = LocalFilePath(urls.front());
    if (!path || QFileInfo(*path).isDir())
        return std::nullopt;
    return path;
}

// Moves an outer rectangle just enough to lie inside area; where it is larger
// than the area, its top-left corner (and with it the caption) stays inside.
QPoint keptInside(const QRect& outer, const QRect& area)
{
    QPoint at = outer.topLeft();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
    return at;
}

// Where an outer rectangle of this size sits in the middle of the area, never
// further left or higher than the area's top-left corner.
QPoint centredIn(const QSize& outer, const QRect& area)
{
    return {area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2)};
}

} // namespace

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = screenOf(window);
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    window->move(centredIn(window->frameGeometry().size(), area));
}

TForm::TForm() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    frameWatch_.setInterval(FrameWatchInterval);
    connect(&frameWatch_, &QTimer::timeout, this, [this] { watchForFrame(); });
}

void TForm::setBorderStyle(BorderStyle style)
{
    borderStyle_ = style;
    // A dialog border is asked for by hints, not by Qt's dialog type, which
    // on X11 makes the window transient for the others: no window of the
    // program is owned by another, and a transient one that was minimized
    // would not come back when shown.
    Qt::WindowFlags flags = Qt::Window;
    if (style == BorderStyle::Dialog)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    setWindowFlags(flags);
    if (style == BorderStyle::Dialog && !size().isEmpty())
        setFixedSize(size());
}

void TForm::setPlace(int left, int top)
{
    move(left, top);
}

void TForm::setClientSize(int width, int height)
{
    if (borderStyle_ == BorderStyle::Dialog)
        setFixedSize(width, height);
    else
        resize(width, height);
}

void TForm::setOuterSize(int width, int height)
{
    outerSize_ = QSize(width, height);
    resize(outerSize_);
}

void TForm::Show()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

QMargins TForm::frameMargins() const
{
    const QWindow* window = windowHandle();
    return window && window->handle() ? window->frameMargins() : QMargins();
}

QMargins TForm::expectedFrame() const
{
    QMargins any;
    for (const TForm* other : Application->Forms()) {
        if (other == this)
            continue;
        const QMargins frame = other->frameMargins();
        if (frame.isNull())
            continue;
        if (other->borderStyle() == borderStyle_)
            return frame;
        any = frame;
    }
    return any;
}

void TForm::place(const QMargins& frame)
{
    placedFor_ = frame;
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (outerSize_.isValid())
        resize(outerSize_ - frameSize);
    const QScreen* screen = screenOf(this);
    if (!screen)
        return;
    // pos() is where the frame's corner is or will be.
    QRect outer(pos(), size() + frameSize);
    if (position_ == FormPosition::ScreenCenter)
        outer.moveTopLeft(centredIn(outer.size(), screen->geometry()));
    outer.moveTopLeft(keptInside(outer, screen->availableGeometry()));
    if (outer.topLeft() != pos())
        move(outer.topLeft());
}

void TForm::setVisible(bool visible)
{
    const bool appearing = visible && !isVisible();
    const bool firstTime = appearing && !placed_;
    if (firstTime) {
        // Placed once, when first shown: before the window exists, so that
        // the place is taken as the frame's corner, by the frame the window
        // is expected to get; once the real frame is known and differs, once
        // more by that. After that it stays wherever the user puts it.
        placed_ = true;
        place(expectedFrame());
    }
    if (appearing && borderStyle_ == BorderStyle::Dialog) {
        winId(); // the hints go on the window before it is mapped
        x11::RequestCaptionOnlyFrame(this);
    }
    QWidget::setVisible(visible);
    if (firstTime) {
        frameWatchTicks_ = 0;
        frameWatch_.start();
    }
}

void TForm::watchForFrame()
{
    const QMargins frame = frameMargins();
    if (frame.isNull() && ++frameWatchTicks_ < FrameWatchTicks)
        return;
    frameWatch_.stop();
    if (!frame.isNull() && frame != placedFor_)
        place(frame);
}

void TForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (Application)
        Application->FormHidden(this);
}

void TForm::setOnDropFile(std::function<void(const QString& path)> handler)
{
    onDropFile_ = std::move(handler);
    setAcceptDrops(static_cast<bool>(onDropFile_));
}

void TForm::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void TForm::dragMoveEvent(QDragMoveEvent* event)
{
    // Refused, the drag shows that a drop would do nothing.
    if (onDropFile_ && singleLocalFile(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TForm::dropEvent(QDropEvent* event)
{
    const std::optional<QString> file = onDropFile_ ? singleLocalFile(event->mimeData()) : std::nullopt;
    if (!file) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Application->Dispatch([this, path = *file] { onDropFile_(path); });
}

void TForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Application)
        Application->FormActivated(this);
}

void TForm::closeEvent(QCloseEvent* event)
{
    // Closing hides a window; closing the main window also ends the run.
    event->accept();
    if (Application && this == Application->MainForm())
        Application->Terminate();
}

} // namespace toolkit
