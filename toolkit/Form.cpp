#include "Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace toolkit {

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                 area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

TForm::TForm() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TForm::setBorderStyle(BorderStyle style)
{
    borderStyle_ = style;
    Qt::WindowFlags flags = Qt::Window;
    if (style == BorderStyle::Dialog)
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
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
    show();
    raise();
    activateWindow();
}

void TForm::fitToFrame()
{
    // The frame's thickness is known only once the window manager has framed
    // the window, which happens after it is first shown; until then the
    // outer size stands for the client size.
    if (fittedToFrame_)
        return;
    const QSize frame = frameGeometry().size() - size();
    if (outerSize_.isValid())
        resize(outerSize_ - frame);
    if (position_ == FormPosition::ScreenCenter)
        CentreOnScreen(this);
    fittedToFrame_ = !frame.isEmpty();
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    fitToFrame();
}

void TForm::moveEvent(QMoveEvent* event)
{
    // Framing moves the client area; that is when the frame becomes known.
    QWidget::moveEvent(event);
    if (shownBefore_)
        fitToFrame();
}

void TForm::closeEvent(QCloseEvent* event)
{
    // Closing only hides a window; the application decides whether that ends the run.
    event->accept();
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() && Application)
            Application->FormClosed(this);
    });
}

} // namespace toolkit
