// A top-level window: caption, border, place and size as the classic
// windows had them, shown and hidden but never destroyed while the program runs.
#pragma once

#include "Application.h"

#include <QMargins>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace toolkit {

enum class BorderStyle {
    Sizeable, // resizable frame with the title-bar buttons
    Dialog,   // fixed frame, caption only, no title-bar buttons
};

enum class FormPosition {
    Designed,     // at the place given
    ScreenCenter, // centred on the screen by the outer size when first shown
};

class TForm : public QWidget {
public:
    TForm();

    TNotifyEvent OnCreate;

    // Lets the window take a single local file dropped on it (from a file
    // manager) and hands its path to the handler; every other drop (several
    // files, a folder, a remote address, text) is refused.
    void setOnDropFile(std::function<void(const QString& path)> handler);

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    void setBorderStyle(BorderStyle style);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setPosition(FormPosition position) { position_ = position; }
    // The window's outer (frame) top-left corner on the screen.
    void setPlace(int left, int top);
    void setClientSize(int width, int height);
    // The size including the frame, applied once the frame is known.
    void setOuterSize(int width, int height);

    // Shows the window, restoring it when minimized, and brings it to the front.
    void Show();
    void Hide() { hide(); }
    void Close() { close(); }

    // The first showing places the window (by its frame, kept on the screen).
    void setVisible(bool visible) override;

    // The frame the window manager has put around the window; empty until
    // the window is framed, and always without a window manager.
    QMargins frameMargins() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Size, centring and keeping on the screen, for a frame of these margins.
    void place(const QMargins& frame);
    // A frame like the one this window will get: that of another window of
    // the program already framed, preferring one of the same border.
    QMargins expectedFrame() const;
    void watchForFrame();

    std::function<void(const QString& path)> onDropFile_;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    FormPosition position_ = FormPosition::Designed;
    QSize outerSize_;
    bool placed_ = false;
    QMargins placedFor_;
    QTimer frameWatch_;
    int frameWatchTicks_ = 0;
};

// Moves a window so that its outer rectangle sits in the middle of the
// screen, never further left or higher than the screen's top-left corner.
void CentreOnScreen(QWidget* window);

} // namespace toolkit
