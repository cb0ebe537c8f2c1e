// A top-level window: caption, border, place and size as the classic
// windows had them, shown and hidden but never destroyed while the program runs.
#pragma once

#include "Application.h"

#include <QWidget>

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

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    void setBorderStyle(BorderStyle style);
    void setPosition(FormPosition position) { position_ = position; }
    // The window's outer (frame) top-left corner on the screen.
    void setPlace(int left, int top);
    void setClientSize(int width, int height);
    // The size including the frame, applied once the frame is known.
    void setOuterSize(int width, int height);

    void Show();
    void Hide() { hide(); }
    void Close() { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void fitToFrame();

    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    FormPosition position_ = FormPosition::Designed;
    QSize outerSize_;
    bool shownBefore_ = false;
    bool fittedToFrame_ = false;
};

// Moves a window so that its outer rectangle sits in the middle of the
// screen, never further left or higher than the screen's top-left corner.
void CentreOnScreen(QWidget* window);

} // namespace toolkit
