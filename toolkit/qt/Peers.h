// The Qt half's peers. Each peer holds the Qt widget that shows its neutral
// control, made from the control's state by MakeNative when its window is
// first shown, and does what the control pushes; the widget hands its native
// events to the control. A peer keeps no value of the control's: it reads
// the control through its owner.
//
// Native here: the widgets (QLineEdit, QPushButton, QLabel, QFrame,
// QCheckBox, QListWidget, QComboBox, QTabWidget, the spin edit's field and
// tool buttons), fonts and palettes, the focus and its chain, minimized, the
// frame and the screen, timers, the event loop, the boxes, X11 hints and the
// accessible interfaces. Left to the neutral part: every value, the list
// box's gestures, the spin edit's keys and repeat, the notebook's page keys,
// placement, the end of the run, file URLs and quoted paths (the half says
// only how its paths are spelt), the command line and its texts (the half
// reads the arguments, and gives Qt's own options and where the lines go),
// what a box gives back and where the keyboard goes after it, closing
// hides, the font stand-ins (the half says which families are installed)
// and the focus handed on from a disabled control.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Peers.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/qt/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

class QKeyEvent;
class QMimeData;

namespace toolkit::qt {

// What every control's peer gives: its widget (null until made).
class NativePeer {
public:
    virtual ~NativePeer() = default;
    virtual QWidget* widget() const = 0;
};

QFont ToQt(const Font& font);
QColor ToQt(const Color& color);
KeyEvent FromQt(const QKeyEvent* event);
MouseButton FromQt(Qt::MouseButton button);
DropData FromQt(const QMimeData* data);

// The widget of a control, null while it is not made (WidgetOf makes it).
QWidget* MadeWidget(const TControl* control);
// The parent widget of a control's peer.
QWidget* ParentWidget(const TControl& control);

// The neutral control a widget of the half shows (its peer's widget), or null.
TControl* ControlOf(const QObject* widget);
// The property of a peer's widget that holds its neutral control.
inline constexpr const char* ControlProperty = "marlquill.control";

// Makes a line edit hand every paste (the paste keys, the X11 middle-button
// paste, the context menu's Paste) to a handler, and take no drops.
void RoutePastes(QLineEdit* field, std::function<void(const std::string& text)> paste);

// Gives assistive technology the half's own interfaces, ahead of Qt's.
void InstallAccessibility();
// Drops the interfaces made for a new widget and its children before it was
// known as its control's.
void ForgetAccessibleInterfaces(QWidget* widget);
// Makes the label name the control for assistive technology: its buddy,
// and the control's accessible name.
void RelateLabel(TLabel& label, QWidget* control);

// Draws the keyboard focus over what the style drew, as a line in the
// text colour that can be seen against any of the light palette's colours
// (the styles' own focus is drawn at barely more than the colours beside it).
void DrawFocusFrame(QWidget* widget, const QRect& around);

// The part of a control's peer that every Qt widget does alike: the widget
// is made by make() and given the control's name and common state, and the
// common pushes reach it once it exists.
template <class Interface, class Control, class Widget>
class WidgetPeer : public Interface, public NativePeer {
public:
    explicit WidgetPeer(Control& owner) : owner_(owner) {}
    ~WidgetPeer() override { delete widget_.data(); }

    QWidget* widget() const override { return widget_; }

    void MakeNative() override
    {
        if (widget_)
            return;
        // Made on its own and known as its control's before it joins its
        // parent, which has assistive technology ask what it is.
        widget_ = make();
        widget_->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(&owner_)));
        widget_->setObjectName(qt::ToQt(owner_.Name()));
        if (QWidget* parent = parentWidget())
            widget_->setParent(parent);
        if (!widget_->isWindow()) {
            PushBounds(owner_.Bounds());
            if (!owner_.Visible())
                PushShown(false);
        }
        if (!owner_.Enabled())
            widget_->setEnabled(false);
        if (!isDefault(owner_.font()))
            PushFont(owner_.font());
        if (owner_.TextColor())
            PushTextColor(*owner_.TextColor());
        if (!owner_.AccessibleName().empty() || !owner_.AccessibleDescription().empty())
            PushAccessibleName(owner_.AccessibleName(), owner_.AccessibleDescription());
        madeFrom();
        ForgetAccessibleInterfaces(widget_);
    }

    void PushBounds(const Rect& b) override
    {
        if (widget_)
            widget_->setGeometry(b.x, b.y, b.width, b.height);
    }
    void PushShown(bool shown) override
    {
        if (widget_)
            widget_->setVisible(shown);
    }
    void PushEnabled(bool enabled) override
    {
        if (widget_)
            widget_->setEnabled(enabled);
    }
    void PushFont(const Font& font) override
    {
        if (widget_)
            widget_->setFont(qt::ToQt(font));
    }
    void PushTextColor(const Color& color) override
    {
        if (!widget_)
            return;
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::WindowText, qt::ToQt(color));
        palette.setColor(QPalette::Text, qt::ToQt(color));
        widget_->setPalette(palette);
    }
    void TakeFocus() override
    {
        if (widget_)
            widget_->setFocus();
    }
    bool Focused() const override { return widget_ && widget_->hasFocus(); }
    void PushLabelledBy(TLabel& label) override
    {
        if (widget_)
            RelateLabel(label, widget_);
    }
    void PushAccessibleName(const std::string& name, const std::string& description) override
    {
        if (!widget_)
            return;
        widget_->setAccessibleName(qt::ToQt(name));
        widget_->setAccessibleDescription(qt::ToQt(description));
    }

protected:
    // Makes the widget, without a parent.
    virtual Widget* make() = 0;
    // The widget it goes into: its parent control's (a window: none, a
    // page: its notebook's, by a tab of its own).
    virtual QWidget* parentWidget() const { return ParentWidget(owner_); }
    // Gives the new widget the rest of the control's state.
    virtual void madeFrom() {}
    Widget* w() const { return widget_; }

    static bool isDefault(const Font& font)
    {
        return font.family.empty() && font.pixelHeight == 0 && !font.bold && !font.italic;
    }

    Control& owner_;

private:
    QPointer<Widget> widget_;
};

class EditPeer final : public WidgetPeer<toolkit::EditPeer, TEdit, QLineEdit> {
public:
    using WidgetPeer::WidgetPeer;
    void PushText(const std::string& text) override;
    void PushReadOnly(bool readOnly) override;
    void PlaceCaret(int position) override;
    void InsertAtCaret(const std::string& text) override;

protected:
    QLineEdit* make() override;
    void madeFrom() override;
};

class ButtonPeer final : public WidgetPeer<toolkit::ButtonPeer, TButton, QPushButton> {
public:
    using WidgetPeer::WidgetPeer;
    void PushText(const std::string& text) override;
    void ClickNatively() override;

protected:
    QPushButton* make() override;
    void madeFrom() override;
};

class LabelPeer final : public WidgetPeer<toolkit::LabelPeer, TLabel, QLabel> {
public:
    using WidgetPeer::WidgetPeer;
    void PushText(const std::string& text) override;
    Size FittingSize() const override;
    void PushTextLayout(TextLayout layout) override;

protected:
    QLabel* make() override;
    void madeFrom() override;
};

class PanelPeer final : public WidgetPeer<toolkit::PanelPeer, TPanel, QFrame> {
public:
    using WidgetPeer::WidgetPeer;
    void PushColor(const Color& color) override;

protected:
    QFrame* make() override;
    void madeFrom() override;
};

class CheckBoxPeer final : public WidgetPeer<toolkit::CheckBoxPeer, TCheckBox, QCheckBox> {
public:
    using WidgetPeer::WidgetPeer;
    void PushText(const std::string& text) override;
    void PushChecked(bool checked) override;

protected:
    QCheckBox* make() override;
    void madeFrom() override;
};

class ListBoxPeer final : public WidgetPeer<toolkit::ListBoxPeer, TListBox, QListWidget> {
public:
    using WidgetPeer::WidgetPeer;
    void AppendItem(const std::string& text) override;
    void ReplaceItem(int index, const std::string& text) override;
    void RemoveAllItems() override;
    void PushSelection(int index) override;
    int VisibleRows() const override;

protected:
    QListWidget* make() override;
    void madeFrom() override;
};

class ComboBoxPeer final : public WidgetPeer<toolkit::ComboBoxPeer, TComboBox, QComboBox> {
public:
    using WidgetPeer::WidgetPeer;
    void AppendItems(const std::vector<std::string>& items) override;
    void ShowEntry(int index) override;
    void ShowTypedEntry(int index) override;
    void PushEditText(const std::string& text) override;
    void InsertAtCaret(const std::string& text) override;

protected:
    QComboBox* make() override;
    void madeFrom() override;
};

class TabbedNotebookPeer final : public WidgetPeer<toolkit::TabbedNotebookPeer, TTabbedNotebook, QTabWidget> {
public:
    using WidgetPeer::WidgetPeer;
    void PushPageIndex(int index) override;
    void FocusStrip() override;

protected:
    QTabWidget* make() override;
};

class TabPagePeer final : public WidgetPeer<toolkit::ControlPeer, TTabPage, QWidget> {
public:
    using WidgetPeer::WidgetPeer;
    // The notebook places, shows and hides its pages itself.
    void PushBounds(const Rect&) override {}
    void PushShown(bool) override {}

protected:
    QWidget* make() override;
    QWidget* parentWidget() const override { return nullptr; }
    void madeFrom() override;
};

class TimerPeer final : public toolkit::TimerPeer {
public:
    explicit TimerPeer(TTimer& owner);
    void StartTicking(int interval) override;
    void StopTicking() override { timer_.stop(); }

private:
    QTimer timer_;
};

class SpinEditPeer final : public WidgetPeer<toolkit::SpinEditPeer, TSpinEdit, QWidget> {
public:
    using WidgetPeer::WidgetPeer;
    void PushBounds(const Rect& bounds) override;
    void PushText(const std::string& text) override;
    void PlaceCaret(int position) override;
    void InsertAtCaret(const std::string& text) override;
    void PushMaxLength(int length) override;
    QLineEdit* field() const { return field_; }

protected:
    QWidget* make() override;
    void madeFrom() override;

private:
    QPointer<QLineEdit> field_;
    QPointer<QWidget> up_;
    QPointer<QWidget> down_;
};

class FormPeer final : public WidgetPeer<toolkit::FormPeer, TForm, QWidget> {
public:
    using WidgetPeer::WidgetPeer;
    void PushShown(bool shown) override;
    void PushCaption(const std::string& caption) override;
    void PushBorderStyle(BorderStyle style) override;
    std::optional<Point> WindowPlace() const override;
    void PushPlace(const Point& place) override;
    void PushClientSize(const Size& client, bool fixed) override;
    Margins WindowFrame() const override;
    std::optional<Rect> ScreenArea() const override;
    std::optional<Rect> WorkArea() const override;
    void ShowInFront() override;
    void RequestClose() override;
    bool Minimized() const override;
    void GiveKeyboard() override;
    void PushAcceptsDrops(bool accepts) override;
    void PushTabOrder(TControl& first, TControl& second) override;

protected:
    QWidget* make() override;
    void madeFrom() override;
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
    void EndLoop() override;
    void Post(std::function<void()> call) override;
    bool AnyWindowActive() const override;
    void ShowErrorBox(TForm* owner, const std::string& caption, const std::string& text) override;
    void SetDesktopEntry(const std::string& name) override;

private:
    BeforeQt beforeQt_;
    QApplication app_;
};

} // namespace toolkit::qt
