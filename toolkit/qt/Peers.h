// The Qt half's peers: a Qt widget for each neutral control, which hands its
// native events to the control and does what the control asks.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Peers.h"
#include "toolkit/qt/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QPointer>
#include <QTimer>

#include <functional>

class QKeyEvent;
class QMimeData;

namespace toolkit::qt {

// What every peer gives: its widget.
class NativePeer {
public:
    virtual ~NativePeer() = default;
    virtual QWidget* widget() = 0;
};

QFont ToQt(const Font& font);
QColor ToQt(const Color& color);
KeyEvent FromQt(const QKeyEvent* event);
MouseButton FromQt(Qt::MouseButton button);
DropData FromQt(const QMimeData* data);

// The parent widget of a control's peer.
QWidget* ParentWidget(const TControl& control);

// Makes a line edit hand every paste (the paste keys, the X11 middle-button
// paste, the context menu's Paste) to a handler, and take no drops.
void RoutePastes(QLineEdit* field, std::function<void(const std::string& text)> paste);

// Gives assistive technology the half's own interfaces, ahead of Qt's.
void InstallAccessibility();
// Makes the label name the control for assistive technology: its buddy,
// and the control's accessible name.
void RelateLabel(TLabel& label, QWidget* control);

// Draws the keyboard focus over what the style drew, as a line in the
// text colour that can be seen against any of the light palette's colours
// (the styles' own focus is drawn at barely more than the colours beside it).
void DrawFocusFrame(QWidget* widget, const QRect& around);

// The part of ControlPeer that every Qt widget does alike.
template <class Widget, class Interface>
class WidgetPeer : public Widget, public Interface, public NativePeer {
public:
    template <class... Args>
    explicit WidgetPeer(const TComponent& owner, Args&&... args) : Widget(std::forward<Args>(args)...)
    {
        this->setObjectName(ToQt(owner.Name()));
    }

    QWidget* widget() override { return this; }

    void SetBounds(const Rect& b) override { this->setGeometry(b.x, b.y, b.width, b.height); }
    Rect Bounds() const override
    {
        const QRect g = this->geometry();
        return {g.x(), g.y(), g.width(), g.height()};
    }
    bool Visible() const override { return this->isWindow() ? this->isVisible() : !this->isHidden(); }
    void SetVisible(bool visible) override { this->setVisible(visible); }
    bool Enabled() const override { return this->isEnabled(); }
    void SetEnabled(bool enabled) override { this->setEnabled(enabled); }
    void SetFont(const Font& font) override { this->setFont(ToQt(font)); }
    void SetTextColor(const Color& color) override
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, ToQt(color));
        palette.setColor(QPalette::Text, ToQt(color));
        this->setPalette(palette);
    }
    void SetFocus() override { this->setFocus(); }
    bool Focused() const override { return this->hasFocus(); }
    void SetLabelledBy(TLabel& label) override { RelateLabel(label, this); }
    void SetAccessibleName(const std::string& name, const std::string& description) override
    {
        this->setAccessibleName(ToQt(name));
        this->setAccessibleDescription(ToQt(description));
    }
};

class EditPeer final : public WidgetPeer<QLineEdit, toolkit::EditPeer> {
public:
    explicit EditPeer(TEdit& owner);
    std::string Text() const override { return FromQt(text()); }
    void SetText(const std::string& text) override { setText(ToQt(text)); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    void SetCaretPosition(int position) override { setCursorPosition(position); }
    void Insert(const std::string& text) override { insert(ToQt(text)); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TEdit& owner_;
};

class ButtonPeer final : public WidgetPeer<QPushButton, toolkit::ButtonPeer> {
public:
    explicit ButtonPeer(TButton& owner);
    std::string Text() const override { return FromQt(text()); }
    void SetText(const std::string& text) override { setText(ToQt(text)); }
    void Click() override { click(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TButton& owner_;
};

class LabelPeer final : public WidgetPeer<QLabel, toolkit::LabelPeer> {
public:
    explicit LabelPeer(TLabel& owner);
    std::string Text() const override { return FromQt(text()); }
    void SetText(const std::string& text) override { setText(ToQt(text)); }
    void FitToText() override { adjustSize(); }
    void SetLayout(TextLayout layout) override;
};

class PanelPeer final : public WidgetPeer<QFrame, toolkit::PanelPeer> {
public:
    explicit PanelPeer(TPanel& owner);
    void SetColor(const Color& color) override;
};

class CheckBoxPeer final : public WidgetPeer<QCheckBox, toolkit::CheckBoxPeer> {
public:
    explicit CheckBoxPeer(TCheckBox& owner);
    std::string Text() const override { return FromQt(text()); }
    void SetText(const std::string& text) override { setText(ToQt(text)); }
    bool Checked() const override { return isChecked(); }
    void SetChecked(bool checked) override { setChecked(checked); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ListBoxPeer final : public WidgetPeer<QListWidget, toolkit::ListBoxPeer> {
public:
    ListBoxPeer(TListBox& owner, int itemHeight);
    void AddItem(const std::string& text) override { addItem(ToQt(text)); }
    void SetItem(int index, const std::string& text) override { item(index)->setText(ToQt(text)); }
    void Clear() override { clear(); }
    void Select(int index) override;
    int VisibleRows() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int rowAt(const QPoint& where) const;

    TListBox& owner_;
    int itemHeight_;
};

class ComboBoxPeer final : public WidgetPeer<QComboBox, toolkit::ComboBoxPeer> {
public:
    ComboBoxPeer(TComboBox& owner, int itemHeight);
    void AddItems(const std::vector<std::string>& items) override;
    void ShowEntry(int index) override;
    void ShowTypedEntry(int index) override;
    std::string EditText() const override { return FromQt(lineEdit()->text()); }
    void SetEditText(const std::string& text) override { lineEdit()->setText(ToQt(text)); }
    void InsertText(const std::string& text) override { lineEdit()->insert(ToQt(text)); }
};

class TabbedNotebookPeer final : public WidgetPeer<QTabWidget, toolkit::TabbedNotebookPeer> {
public:
    explicit TabbedNotebookPeer(TTabbedNotebook& owner);
    int PageIndex() const override { return currentIndex(); }
    void SetPageIndex(int index) override { setCurrentIndex(index); }
    void FocusStrip() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TTabbedNotebook& owner_;
};

class TabPagePeer final : public WidgetPeer<QWidget, toolkit::ControlPeer> {
public:
    TabPagePeer(TTabPage& owner, const std::string& caption);
};

class TimerPeer final : public toolkit::TimerPeer {
public:
    explicit TimerPeer(TTimer& owner);
    void Start(int interval) override;
    void Stop() override { timer_.stop(); }
    bool Active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class SpinEditPeer final : public WidgetPeer<QWidget, toolkit::SpinEditPeer> {
public:
    explicit SpinEditPeer(TSpinEdit& owner);
    void SetBounds(const Rect& bounds) override;
    std::string Text() const override { return FromQt(field_->text()); }
    void SetText(const std::string& text) override { field_->setText(ToQt(text)); }
    void SetCaretPosition(int position) override { field_->setCursorPosition(position); }
    void Insert(const std::string& text) override { field_->insert(ToQt(text)); }
    void SetMaxLength(int length) override { field_->setMaxLength(length); }
    QLineEdit* field() const { return field_; }
    TSpinEdit& owner() const { return owner_; }

private:
    TSpinEdit& owner_;
    QLineEdit* field_;
    QWidget* up_;
    QWidget* down_;
};

class FormPeer final : public WidgetPeer<QWidget, toolkit::FormPeer> {
public:
    explicit FormPeer(TForm& owner);
    TForm& form() const { return owner_; }
    void SetCaption(const std::string& caption) override { setWindowTitle(ToQt(caption)); }
    std::string Caption() const override { return FromQt(windowTitle()); }
    void SetBorderStyle(BorderStyle style) override;
    void SetRole(WindowRole role) override { role_ = role; }
    WindowRole role() const { return role_; }
    Point Place() const override { return {pos().x(), pos().y()}; }
    void Move(const Point& place) override { move(place.x, place.y); }
    Size ClientSize() const override { return {width(), height()}; }
    void Resize(const Size& client) override { resize(client.width, client.height); }
    void SetFixedSize(const Size& client) override { setFixedSize(client.width, client.height); }
    Margins FrameMargins() const override;
    std::optional<Rect> ScreenArea() const override;
    std::optional<Rect> WorkArea() const override;
    void ShowInFront() override;
    void Close() override { close(); }
    bool Minimized() const override { return isMinimized(); }
    void Activate() override { activateWindow(); }
    void SetAcceptsDrops(bool accepts) override { setAcceptDrops(accepts); }
    void SetTabOrder(TControl* first, TControl* second) override;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TForm& owner_;
    bool dialogBorder_ = false;
    WindowRole role_ = WindowRole::Frame;
};

// Set up before the QApplication: which event loop the application runs,
// and whether the user named a style (-style on the command line,
// QT_STYLE_OVERRIDE).
struct BeforeQt {
    BeforeQt(int argc, char** argv);
    bool styleChosen = false;
};

class ApplicationPeer final : public toolkit::ApplicationPeer {
public:
    ApplicationPeer(int& argc, char** argv);
    int RunLoop() override;
    void Quit() override;
    void Post(std::function<void()> call) override;
    bool AnyWindowActive() const override;
    void ShowErrorBox(TForm* owner, const std::string& caption, const std::string& text) override;
    void SetDesktopEntry(const std::string& name) override;

private:
    BeforeQt beforeQt_;
    QApplication app_;
};

} // namespace toolkit::qt
