// The window-test driver on the Qt half: offscreen, input through Qt's test
// events; on X, through the X server (xdotool), as a user's would come.
#include "../Driver.h"
#include "../SharedDriver.h"

#include "Gestures.h"

#include "toolkit/Application.h"
#include "toolkit/qt/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace driver {
namespace {

// The Qt widget behind a toolkit control; every function below reaches Qt through it.
QWidget* W(const toolkit::TControl* control)
{
    return toolkit::qt::WidgetOf(control);
}

// Converts a toolkit point to a QPoint, with the same coordinates.
QPoint ToQt(toolkit::Point at)
{
    return QPoint(at.x, at.y);
}

// The widget a point of a control lies on (a list's viewport, a spin edit's
// field), and the point in its coordinates.
std::pair<QWidget*, QPoint> Target(const toolkit::TControl* control, toolkit::Point at)
{
    // childAt returns the deepest visible child under the point, such as a list's viewport. The
    // point is then mapped into that child's coordinates, because gestures are sent to the child
    // itself.
    QWidget* widget = W(control);
    QWidget* child = widget->childAt(ToQt(at));
    // No child lies at that point, so the control's own widget and the unchanged point are used.
    if (!child)
        return {widget, ToQt(at)};
    return {child, child->mapFrom(widget, ToQt(at))};
}

// Every button other than right and middle is sent as the left button.
Qt::MouseButton ToGesture(Button button)
{
    switch (button) {
    case Button::Right: return Qt::RightButton;
    case Button::Middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// Matching is by substring, so "ctrl+shift" sets both modifiers, and any other held name, such as
// "alt", adds nothing.
Qt::KeyboardModifiers ToModifiers(const std::string& held)
{
    Qt::KeyboardModifiers modifiers;
    if (held.find("ctrl") != std::string::npos)
        modifiers |= Qt::ControlModifier;
    if (held.find("shift") != std::string::npos)
        modifiers |= Qt::ShiftModifier;
    return modifiers;
}

// The X keysym name of a printable ASCII character: xdotool's key command
// takes letters and digits as themselves, punctuation only by its name.
std::string KeysymName(char c)
{
    // Only punctuation and space are listed here; every other character is passed through as
    // itself by the lookup below.
    static const std::map<char, const char*> names = {
        {' ', "space"},       {'!', "exclam"},       {'"', "quotedbl"},    {'#', "numbersign"},
        {'$', "dollar"},      {'%', "percent"},      {'&', "ampersand"},   {'\'', "apostrophe"},
        {'(', "parenleft"},   {')', "parenright"},   {'*', "asterisk"},    {'+', "plus"},
        {',', "comma"},       {'-', "minus"},        {'.', "period"},      {'/', "slash"},
        {':', "colon"},       {';', "semicolon"},    {'<', "less"},        {'=', "equal"},
        {'>', "greater"},     {'?', "question"},     {'@', "at"},          {'[', "bracketleft"},
        {'\\', "backslash"}, {']', "bracketright"}, {'^', "asciicircum"}, {'_', "underscore"},
        {'`', "grave"},       {'{', "braceleft"},    {'|', "bar"},         {'}', "braceright"},
        {'~', "asciitilde"},
    };
    const auto found = names.find(c);
    // A character not in the table, such as a letter or digit, becomes a one-character name.
    return found != names.end() ? found->second : std::string(1, c);
}

// A key as xdotool names it, as Qt's key, and the text xcb sends with it.
gestures::Key KeyNamed(const std::string& name)
{
    // Maps each xdotool key name to Qt's key and to the text that comes with it. Keys with an
    // empty text, such as the arrows, carry none.
    static const std::map<std::string, std::pair<Qt::Key, QString>> keys = {
        {"Return", {Qt::Key_Return, "\r"}},   {"KP_Enter", {Qt::Key_Enter, "\r"}},
        {"Escape", {Qt::Key_Escape, "\x1b"}}, {"Tab", {Qt::Key_Tab, "\t"}},
        {"Up", {Qt::Key_Up, {}}},             {"Down", {Qt::Key_Down, {}}},
        {"Left", {Qt::Key_Left, {}}},         {"Right", {Qt::Key_Right, {}}},
        {"Prior", {Qt::Key_PageUp, {}}},      {"Next", {Qt::Key_PageDown, {}}},
        {"Home", {Qt::Key_Home, {}}},         {"End", {Qt::Key_End, {}}},
        {"BackSpace", {Qt::Key_Backspace, "\b"}}, {"Delete", {Qt::Key_Delete, "\x7f"}},
        {"Insert", {Qt::Key_Insert, {}}},     {"space", {Qt::Key_Space, " "}},
    };
    // The name is split at its last plus: "ctrl+shift+Tab" gives held "ctrl+shift" and base "Tab".
    // A lone "+" has size 1 and is the plus key itself, not a separator.
    const std::size_t plus = name.rfind('+');
    const std::string held = plus == std::string::npos || name.size() == 1 ? std::string() : name.substr(0, plus);
    const std::string base = held.empty() ? name : name.substr(plus + 1);
    Qt::KeyboardModifiers modifiers = ToModifiers(held);
    if (base.rfind("KP_", 0) == 0)
        modifiers |= Qt::KeypadModifier; // as xcb marks the keypad's keys
    // The full name is kept for the X path. The Qt key starts as unknown until one of the branches
    // below fills it in.
    gestures::Key key{QString::fromStdString(name), Qt::Key_unknown, modifiers, {}};
    if (auto found = keys.find(base); found != keys.end()) {
        key.key = found->second.first;
        key.text = found->second.second;
        // Qt receives shift+Tab as Backtab, not as Tab with Shift held.
        if (key.key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))
            key.key = Qt::Key_Backtab;
    } else if (base.size() == 1) {
        // For a single character, Qt's key is its upper-case code, so "a" gives Qt::Key_A with
        // text "a". The xdotool form keeps the held part and uses the keysym name, so "shift+!"
        // becomes "shift+exclam".
        const QChar c = QLatin1Char(base[0]);
        key.key = Qt::Key(c.toUpper().unicode());
        key.text = QString(c);
        key.x = QString::fromStdString((held.empty() ? std::string() : held + "+") + KeysymName(base[0]));
    } else {
        // An unknown name fails the test but still returns a key, with Qt::Key_unknown.
        ADD_FAILURE() << "no such key: " << name;
    }
    // With Control, a letter's text is its control character: ctrl+a gives U+0001 and ctrl+z gives
    // U+001A. Every other key loses its text.
    if (modifiers & Qt::ControlModifier) {
        // Control with a letter sends its control character; with space, NUL.
        if (key.key >= Qt::Key_A && key.key <= Qt::Key_Z)
            key.text = QString(QChar(char16_t(key.key - Qt::Key_A + 1)));
        else if (key.key == Qt::Key_Space)
            key.text = QString(QChar(0));
        else
            key.text.clear();
    } else if (modifiers & Qt::ShiftModifier && key.text == "\t") {
        // shift+Tab sends no text, only Backtab.
        key.text.clear();
    }
    return key;
}

// The window of the program that a native window is, if any.
const toolkit::TForm* FormOfWindow(std::uint32_t id)
{
    // Finds the form whose native window has this id. Widgets without a created native window are
    // skipped, so their id is never compared.
    for (const toolkit::TForm* form : Forms()) {
        QWidget* widget = W(form);
        if (widget && widget->testAttribute(Qt::WA_WState_Created) && widget->internalWinId() == id)
            return form;
    }
    return nullptr;
}

// Shown and not minimized, as the window manager has it (WM_STATE), or as
// the X server has it without one.
bool FormShownOnScreen(const toolkit::TForm* form)
{
    QWidget* widget = W(form);
    if (!widget->isVisible())
        return false;
    // Without a window manager there is no WM_STATE, so Qt's own minimized flag decides.
    if (!UnderWindowManager())
        return !widget->isMinimized();
    const std::vector<std::uint32_t> state = gestures::WindowProperty(widget, "WM_STATE");
    // A missing property counts as not shown.
    return !state.empty() && state[0] == 1; // NormalState
}

// A modal box seen through a QPointer: once the widget is destroyed, every accessor returns an
// empty or null answer instead of touching it.
class QtBox : public ModalBox {
public:
    explicit QtBox(QWidget* box) : box_(box) {}
    // The box's identity is the widget's address, which becomes null once the widget is gone.
    const void* Window() const override { return box_.data(); }

    // Its icon as the message box shows it; the message dialog shows none.
    std::string Kind() const override
    {
        if (!box_)
            return {};
        // Gathers what the box visibly shows and lets the shared KindOfBox turn it into a kind
        // such as "QuestionBox" or "ErrorBox".
        BoxLooks looks;
        looks.fileChooser = qobject_cast<QFileDialog*>(box_.data()) != nullptr;
        if (auto* message = qobject_cast<QMessageBox*>(box_.data())) {
            switch (message->icon()) {
            case QMessageBox::NoIcon: break;
            case QMessageBox::Critical: looks.icon = "error"; break;
            case QMessageBox::Question: looks.icon = "question"; break;
            // Warning and information icons both count as "other".
            default: looks.icon = "other"; break;
            }
        }
        // Only visible buttons count, named without their mnemonic marks.
        for (const QPushButton* button : box_->findChildren<QPushButton*>())
            if (button->isVisible())
                looks.buttons.push_back(ShownName(button));
        looks.text = !Text().empty();
        return KindOfBox(looks);
    }
    std::string Caption() const override { return box_ ? box_->windowTitle().toStdString() : std::string(); }
    std::string Text() const override
    {
        // A message box answers with its message text. Any other box answers with the first label
        // that has a non-empty text, or with an empty string.
        if (auto* message = qobject_cast<QMessageBox*>(box_.data()))
            return message->text().toStdString();
        // The message dialog's one text.
        for (const QLabel* label : box_ ? box_->findChildren<QLabel*>() : QList<QLabel*>())
            if (!label->text().isEmpty())
                return label->text().toStdString();
        return {};
    }
    std::string DefaultButton() const override
    {
        auto* message = qobject_cast<QMessageBox*>(box_.data());
        // Only message boxes report a default button; every other box gives an empty name.
        QPushButton* button = message ? message->defaultButton() : nullptr;
        return button ? ShownName(button) : std::string();
    }
    bool Shown() const override { return box_ && box_->isVisible(); }
    // Active means Qt's active window is this very box.
    bool Active() const override { return box_ && QApplication::activeWindow() == box_; }
    const toolkit::TForm* Owner() const override
    {
        if (!box_)
            return nullptr;
        // On X the owner is the window named by WM_TRANSIENT_FOR, whose first value is mapped back
        // to a form. Offscreen, Qt's transient parent window is matched against each form's
        // window.
        if (OnRealDisplay()) {
            const std::vector<std::uint32_t> owner = gestures::WindowProperty(box_, "WM_TRANSIENT_FOR");
            return owner.empty() ? nullptr : FormOfWindow(owner[0]);
        }
        const QWindow* box = box_->windowHandle();
        const QWindow* parent = box ? box->transientParent() : nullptr;
        for (const toolkit::TForm* form : Forms())
            if (parent && W(form)->windowHandle() == parent)
                return form;
        return nullptr;
    }
    std::vector<const toolkit::TForm*> FormsAbove() const override
    {
        std::vector<const toolkit::TForm*> above;
        // Offscreen there is no stacking order to read, so nothing is reported as above the box.
        if (!box_ || !OnRealDisplay())
            return above;
        const std::vector<std::uint32_t> order = gestures::StackingOrder();
        // The box's window id is looked up in the server's stacking order. Windows after it in
        // that list are taken as above it.
        const auto box = std::find(order.begin(), order.end(), static_cast<std::uint32_t>(box_->winId()));
        if (box == order.end())
            return above;
        // Only forms that are shown and not minimized count as above the box.
        for (auto window = box + 1; window != order.end(); ++window)
            if (const toolkit::TForm* form = FormOfWindow(*window); form && FormShownOnScreen(form))
                above.push_back(form);
        return above;
    }
    toolkit::Rect Frame() const override
    {
        if (!box_)
            return {};
        // Offscreen, Qt's frame geometry is already in toolkit units. On X, the frame and the root
        // window are read in device pixels and scaled down by FromDevice.
        if (!OnRealDisplay())
            return FromQt(box_->frameGeometry());
        return FromDevice(gestures::FrameOnScreen(box_));
    }
    toolkit::Rect Screen() const override
    {
        if (!box_)
            return {};
        if (!OnRealDisplay())
            return FromQt(box_->screen()->geometry());
        return FromDevice(gestures::RootRectangle());
    }
    toolkit::Rect TextArea() const override
    {
        const QLabel* label = TextLabel();
        if (!label)
            return {};
        // The label's contents rectangle in global coordinates, with its margins and frame left
        // out.
        return FromQt(QRect(label->mapToGlobal(label->contentsRect().topLeft()), label->contentsRect().size()));
    }
    int TextLines() const override
    {
        const QLabel* label = TextLabel();
        if (!label)
            return 0;
        // Each line takes the font's line spacing, the last without its leading.
        const QFontMetrics metrics = label->fontMetrics();
        // The line count is the height plus one leading, divided by the line spacing and rounded.
        // With spacing 17 and leading 1, three lines are 50 pixels high, and (50+1)/17 gives 3.
        return static_cast<int>(
            std::lround(double(label->contentsRect().height() + metrics.leading()) / metrics.lineSpacing()));
    }
    void ClickButton(const std::string& name) override
    {
        // The named button is clicked at its centre through gestures, as a user would click it,
        // instead of calling click().
        QPushButton* button = ButtonNamed(name);
        ASSERT_NE(button, nullptr) << "the box has no button " << name;
        gestures::Click(button, button->rect().center());
    }
    void CloseFromFrame() override
    {
        if (box_)
            gestures::CloseFromTitleBar(box_);
    }
    // A question box is answered with its Yes or No button, according to the answer. Any other
    // dialog is rejected, and a box that is not a QDialog is closed.
    void Dismiss(toolkit::TAnswer answer) override
    {
        if (!box_)
            return;
        QPushButton* button = nullptr;
        if (Kind() == "QuestionBox")
            button = ButtonNamed(answer == toolkit::TAnswer::Yes ? "Yes" : "No");
        if (button)
            button->click();
        else if (auto* dialog = qobject_cast<QDialog*>(box_.data()))
            dialog->done(QDialog::Rejected);
        else
            box_->close();
    }

private:
    static toolkit::Rect FromQt(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
    // From the X server's pixels to the toolkit's.
    toolkit::Rect FromDevice(const QRect& r) const
    {
        // Each value is divided by the ratio and rounded. At ratio 2, (200,100,400,300) becomes
        // (100,50,200,150), and an odd 101 becomes 51.
        const double ratio = box_->devicePixelRatioF();
        return {int(std::lround(r.x() / ratio)), int(std::lround(r.y() / ratio)), int(std::lround(r.width() / ratio)),
                int(std::lround(r.height() / ratio))};
    }
    // The label that shows its text: a message box's own, or the message
    // dialog's one label with a text.
    const QLabel* TextLabel() const
    {
        if (!box_)
            return nullptr;
        if (auto* message = qobject_cast<QMessageBox*>(box_.data()))
            return message->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        for (const QLabel* label : box_->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                return label;
        return nullptr;
    }
    static std::string ShownName(const QPushButton* button) { return WithoutMnemonic(button->text().toStdString()); }
    // Returns the first visible button whose shown name matches, or null when there is none or the
    // box has been destroyed.
    QPushButton* ButtonNamed(const std::string& name) const
    {
        for (QPushButton* button : box_ ? box_->findChildren<QPushButton*>() : QList<QPushButton*>())
            if (button->isVisible() && ShownName(button) == name)
                return button;
        return nullptr;
    }

    QPointer<QWidget> box_;
};

class QtChooser : public FileChooser {
public:
    explicit QtChooser(QFileDialog* chooser) : chooser_(chooser) {}

    std::vector<toolkit::FileFilter> Filters() const override
    {
        // Qt lists each as "Name (*.a *.b)".
        std::vector<toolkit::FileFilter> filters;
        // A destroyed chooser yields no filters.
        for (const QString& line : chooser_ ? chooser_->nameFilters() : QStringList()) {
            toolkit::FileFilter filter;
            // The last " (" is the one searched for, so parentheses inside a filter's name stay in
            // the name.
            const qsizetype open = line.lastIndexOf(QLatin1String(" ("));
            // A line without a trailing pattern list becomes a name with no patterns.
            if (open < 0 || !line.endsWith(QLatin1Char(')'))) {
                filter.name = line.toStdString();
            } else {
                filter.name = line.left(open).toStdString();
                // The patterns lie between " (" and the closing ")". For "Text (*.txt)", of size
                // 12 with the parenthesis group at 4, mid(6, 5) gives "*.txt".
                const QString patterns = line.mid(open + 2, line.size() - open - 3);
                for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    filter.patterns.push_back(pattern.toStdString());
            }
            filters.push_back(filter);
        }
        return filters;
    }
    std::string Folder() const override
    {
        return chooser_ ? QDir(chooser_->directory()).absolutePath().toStdString() : std::string();
    }
    void Choose(const std::string& name) override
    {
        // Waiting for the chooser to be active and its field to hold the focus makes the Return
        // below reach the chooser and not some other window.
        ASSERT_TRUE(chooser_);
        auto* field = chooser_->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr) << "the chooser has no file-name field";
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser_.data()));
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 1000));
        field->setText(QString::fromStdString(name));
        // Return accepts the name that was typed, as a user would accept it.
        Press("Return");
    }
    void Cancel() override
    {
        if (chooser_)
            chooser_->reject();
    }

private:
    QPointer<QFileDialog> chooser_;
};

// The offscreen platform cannot raise windows and says so at every Show().
void QuietPlatformNotes(QtMsgType, const QMessageLogContext&, const QString& message)
{
    // Every other message still reaches stderr, one per line.
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void BeforeApplication()
{
    // Installs the filter for Qt's messages before any window exists, so that the first Show() is
    // already quiet.
    qInstallMessageHandler(QuietPlatformNotes);
    // The file chooser is Qt's own, whatever the desktop's platform theme
    // offers, so that the tests can read and answer it.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

bool OnRealDisplay()
{
    // Any run except the offscreen one has a real X display.
    return CurrentRun() != Run::Offscreen;
}

bool UnderWindowManager()
{
    // Only the Openbox run has a window manager.
    return CurrentRun() == Run::Openbox;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    // Qt's wait processes events while it polls, so the program keeps running during the wait.
    return QTest::qWaitFor(condition, timeoutMs);
}

void Wait(int ms)
{
    // Waits the given number of milliseconds while still processing events.
    QTest::qWait(ms);
}

// The timer lives only as long as the returned pointer: dropping it destroys the timer and stops
// the calls.
std::shared_ptr<void> Every(int ms, std::function<void()> fn)
{
    auto timer = std::make_shared<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, std::move(fn));
    timer->start(ms);
    return timer;
}

// The connection is tied to the receiver, so dropping the returned pointer disconnects it. When
// the focus leaves the application the window is null, and nothing is called.
std::shared_ptr<void> OnActivated(std::function<void(const toolkit::TForm*)> fn)
{
    auto receiver = std::make_shared<QObject>();
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, receiver.get(), [fn](QWindow* window) {
        for (const toolkit::TForm* form : Forms())
            if (window && W(form)->windowHandle() == window)
                fn(form);
    });
    return receiver;
}

// An application-modal box blocks every other window. A window-modal box blocks only the window
// its parent lies in.
bool TakesInput(const toolkit::TForm* form)
{
    // A modal box blocks the windows its modality names; the toolkit's
    // boxes are modal to the whole application.
    QWidget* widget = W(form);
    QWidget* modal = QApplication::activeModalWidget();
    // A disabled form never takes input, whatever modal box is up.
    if (!widget->isEnabled())
        return false;
    // With no modal box, or when the form is the modal widget itself, the form takes input.
    if (!modal || modal == widget)
        return true;
    return modal->windowModality() != Qt::ApplicationModal &&
           !(modal->windowModality() == Qt::WindowModal && modal->parentWidget() &&
             modal->parentWidget()->window() == widget);
}

bool WaitUntilShown(const toolkit::TForm* form)
{
    // Waits until Qt reports the form's window as exposed.
    return QTest::qWaitForWindowExposed(W(form));
}

bool WaitUntilActive(const toolkit::TForm* form)
{
    // Waits until Qt reports the form's window as the active one.
    return QTest::qWaitForWindowActive(W(form));
}

bool IsActive(const toolkit::TForm* form)
{
    // Compares the form's widget with Qt's active window.
    return QApplication::activeWindow() == W(form);
}

void Click(const toolkit::TControl* control)
{
    QWidget* widget = W(control);
    // Clicks the control at the centre of its own rectangle.
    gestures::Click(widget, widget->rect().center());
}

void ClickAt(const toolkit::TControl* control, toolkit::Point at, Button button, const Modifiers& held)
{
    // The click goes to the widget actually under the point, with the point in that widget's
    // coordinates.
    auto [widget, point] = Target(control, at);
    gestures::Click(widget, point, ToGesture(button), ToModifiers(held));
}

void PressAndHold(const toolkit::TControl* control, toolkit::Point at, int ms)
{
    auto [widget, point] = Target(control, at);
    // Press and release happen at the same point, with events processed during the wait, so the
    // control sees a held button.
    gestures::Press(widget, point);
    Wait(ms);
    gestures::Release(widget, point);
}

toolkit::Point ArrowCentre(const toolkit::TSpinEdit* spinEdit, int step)
{
    // The arrow a user aims at is the button that shows it, whatever it is
    // called: exactly one of the spin edit's buttons shows each arrow.
    QWidget* spin = W(spinEdit);
    // A positive step aims at the up arrow; zero or a negative step aims at the down arrow.
    const Qt::ArrowType shown = step > 0 ? Qt::UpArrow : Qt::DownArrow;
    QToolButton* arrow = nullptr;
    int showing = 0;
    if (spin) {
        for (QToolButton* button : spin->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (button->arrowType() == shown && !button->isHidden()) {
                arrow = button;
                ++showing;
            }
        }
    }
    // If no such button shows, or more than one does, the test fails and the origin is returned.
    if (showing != 1) {
        ADD_FAILURE() << spinEdit->Name() << " shows " << showing << (step > 0 ? " up" : " down") << " arrows";
        return {};
    }
    // The centre is returned in the spin edit's coordinates, ready for ClickAt on the spin edit.
    const QPoint centre = arrow->mapTo(spin, arrow->rect().center());
    return {centre.x(), centre.y()};
}

void DoubleClickAt(const toolkit::TControl* control, toolkit::Point at)
{
    auto [widget, point] = Target(control, at);
    gestures::DoubleClick(widget, point);
}

void Drag(const toolkit::TControl* control, toolkit::Point from, toolkit::Point to)
{
    auto [widget, start] = Target(control, from);
    // The end point is mapped from the control into the widget where the drag started, so both
    // points are in one widget's coordinates.
    gestures::Drag(widget, start, widget->mapFrom(W(control), ToQt(to)));
}

toolkit::Point EntryCentre(const toolkit::TListBox* list, int row)
{
    auto* view = toolkit::qt::Native<QListWidget>(list);
    // A negative row aims at the middle of the viewport, two pixels above its bottom edge. The
    // point is then mapped from the viewport into the list's own coordinates.
    QPoint centre = row < 0 ? QPoint(view->viewport()->width() / 2, view->viewport()->height() - 2)
                            : view->visualItemRect(view->item(row)).center();
    centre = view->viewport()->mapTo(view, centre);
    return {centre.x(), centre.y()};
}

int VisibleEntries(const toolkit::TListBox* list)
{
    auto* view = toolkit::qt::Native<QListWidget>(list);
    const int row = view->sizeHintForRow(0);
    // Only whole rows count: a viewport 100 pixels high with rows of 17 gives 5. A row height of
    // zero or less gives 0.
    return row > 0 ? view->viewport()->height() / row : 0;
}

std::vector<std::string> ShownTexts(const toolkit::TControl* control)
{
    std::vector<std::string> texts;
    // Tabs, combo items and list entries are read in order. Any other control gives an empty list.
    if (auto* tabs = toolkit::qt::Native<QTabWidget>(control)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts.push_back(tabs->tabText(i).toStdString());
    } else if (auto* combo = toolkit::qt::Native<QComboBox>(control)) {
        for (int i = 0; i < combo->count(); ++i)
            texts.push_back(combo->itemText(i).toStdString());
    } else if (auto* list = toolkit::qt::Native<QListWidget>(control)) {
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(list->item(i)->text().toStdString());
    }
    return texts;
}

std::string ShownText(const toolkit::TControl* control)
{
    QWidget* widget = W(control);
    if (!widget)
        return {};
    // The order of the checks matters: a window answers with its title, and a combo box with its
    // current text.
    if (widget->isWindow())
        return widget->windowTitle().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText().toStdString();
    // A spin edit answers with its field's text, because the widget itself has no text property.
    if (auto* field = widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        field && ShownKind(control) == "spin edit")
        return field->text().toStdString();
    // Labels, buttons, check boxes and fields all show their "text".
    return widget->property("text").toString().toStdString();
}

// Controls without a current index give -1.
int ShownIndex(const toolkit::TControl* control)
{
    QWidget* widget = W(control);
    if (auto* tabs = qobject_cast<QTabWidget*>(widget))
        return tabs->currentIndex();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        // A list gives an index only when exactly one entry is selected; none or several give -1.
        return selected.size() == 1 ? list->row(selected.front()) : -1;
    }
    return -1;
}

bool ShownChecked(const toolkit::TCheckBox* checkBox)
{
    auto* box = toolkit::qt::Native<QCheckBox>(checkBox);
    return box && box->isChecked();
}

toolkit::Font ShownFont(const toolkit::TControl* control)
{
    QWidget* widget = W(control);
    if (!widget)
        return {};
    const QFont font = widget->font();
    // A font set in points has a pixel size of -1, which is reported as 0.
    return {font.family().toStdString(), std::max(font.pixelSize(), 0), font.bold(), font.italic()};
}

std::string ShownKind(const toolkit::TControl* control)
{
    QWidget* widget = W(control);
    if (!widget)
        return {};
    // Labels and lists are also QFrames, so the checks by class come before the panel check at the
    // end.
    if (qobject_cast<QCheckBox*>(widget))
        return "check box";
    if (qobject_cast<QPushButton*>(widget))
        return "button";
    if (qobject_cast<QLabel*>(widget))
        return "label";
    if (qobject_cast<QLineEdit*>(widget))
        return "field";
    if (qobject_cast<QListWidget*>(widget))
        return "list";
    if (qobject_cast<QComboBox*>(widget))
        return "combo box";
    if (qobject_cast<QTabWidget*>(widget))
        return "notebook";
    // A field with an up and a down arrow beside it.
    const auto arrows = widget->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    // A spin edit is a widget with a direct field and exactly two direct tool buttons, one showing
    // an up arrow and one a down arrow, in either order.
    if (widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) && arrows.size() == 2) {
        const Qt::ArrowType first = arrows[0]->arrowType();
        const Qt::ArrowType second = arrows[1]->arrowType();
        if ((first == Qt::UpArrow && second == Qt::DownArrow) || (first == Qt::DownArrow && second == Qt::UpArrow))
            return "spin edit";
    }
    // Any remaining QFrame, or a plain QWidget of no subclass, is a panel; anything else has no
    // kind.
    if (qobject_cast<QFrame*>(widget) || widget->metaObject() == &QWidget::staticMetaObject)
        return "panel";
    return {};
}

toolkit::Rect ShownBounds(const toolkit::TControl* control)
{
    QWidget* widget = W(control);
    QWidget* parent = control->Parent() ? W(control->Parent()) : nullptr;
    // Returns an empty rectangle when the control has no parent, or when the parent's widget does
    // not contain it.
    if (!widget || !parent || !parent->isAncestorOf(widget))
        return {};
    // The place is measured through any Qt widgets that lie between the control and its parent.
    const QPoint at = widget->mapTo(parent, QPoint(0, 0));
    return {at.x(), at.y(), widget->width(), widget->height()};
}

bool ShownVisible(const toolkit::TControl* control)
{
    QWidget* widget = W(control);
    // isHidden reports the control's own flag, not whether its window shows.
    return widget && !widget->isHidden();
}

bool ShownEnabled(const toolkit::TControl* control)
{
    QWidget* widget = W(control);
    return widget && widget->isEnabled();
}

bool ShowsTextWhole(const toolkit::TControl* control)
{
    QWidget* widget = W(control);
    if (!widget)
        return false;
    // Measured as one line at the widget's font. The text is whole when both its width and one
    // line's height fit in the room.
    const QString text = QString::fromStdString(ShownText(control));
    const QFontMetrics metrics(widget->font());
    QRect room = widget->rect();
    // A frame's room is its contents rectangle, inside its border and margins.
    if (auto* frame = qobject_cast<QFrame*>(widget))
        room = frame->contentsRect();
    const QRect needed = metrics.boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    return needed.width() <= room.width() && metrics.height() <= room.height();
}

toolkit::Size ShownClientSize(const toolkit::TForm* form)
{
    QWidget* window = W(form);
    // The client area only; the window manager's frame is not included.
    return {window->width(), window->height()};
}

toolkit::Rect ShownFrame(const toolkit::TForm* form)
{
    // Qt's frame geometry, which includes the window manager's frame where there is one.
    const QRect frame = W(form)->frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

std::string ShownBorder(const toolkit::TForm* form)
{
    QWidget* window = W(form);
    const Qt::WindowFlags flags = window->windowFlags();
    // Without CustomizeWindowHint the platform's usual buttons come with a window.
    const bool buttons = !(flags & Qt::CustomizeWindowHint) ||
                         (flags & (Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    // A window is resizable when its minimum and maximum sizes differ. A fixed window with no
    // buttons is "dialog"; a resizable one with buttons is "sizeable".
    const bool resizable = window->minimumSize() != window->maximumSize();
    if (resizable && buttons)
        return "sizeable";
    if (!resizable && !buttons)
        return "dialog";
    return std::string(resizable ? "resizable" : "fixed") + (buttons ? " with buttons" : " without buttons");
}

int DoubleClickMs()
{
    // Qt's double-click interval in milliseconds.
    return QApplication::doubleClickInterval();
}

toolkit::Point TabCentre(const toolkit::TTabbedNotebook* notebook, int page)
{
    auto* tabs = toolkit::qt::Native<QTabWidget>(notebook);
    if (!tabs)
        return {};
    QTabBar* bar = tabs->tabBar();
    // The tab's centre, mapped from the tab bar into the notebook's coordinates.
    const QPoint centre = bar->mapTo(tabs, bar->tabRect(page).center());
    return {centre.x(), centre.y()};
}

void Press(const std::string& key)
{
    // Sends one named key, as KeyNamed resolves it.
    gestures::Type(KeyNamed(key));
}

void Type(const std::string& text)
{
    for (QChar c : QString::fromStdString(text)) {
        // On X, each printable ASCII character goes through KeyNamed one key at a time, with a
        // space sent by its table name.
        if (OnRealDisplay() && c.unicode() < 0x80 && c.isPrint()) {
            gestures::Type(KeyNamed(c == ' ' ? std::string("space") : std::string(1, char(c.unicode()))));
            continue;
        }
        // Letters outside ASCII: the key event X would send with that text.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus to type into";
        // Any other character, and every character offscreen, is sent to the focused widget as an
        // unknown key that carries the character as its text.
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void SetClipboardText(const std::string& text)
{
    // Sets the clipboard, not X's selection.
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void PasteFromContextMenu(const toolkit::TControl* field)
{
    QWidget* widget = W(field);
    // Ten pixels in from the field's left edge and halfway down.
    const QPoint at(10, widget->height() / 2);
    if (OnRealDisplay()) {
        gestures::Click(widget, at, Qt::RightButton);
    } else {
        // Qt's test clicks go to the widget itself, past the window that
        // would turn a right press into this request.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &request);
    }
    QMenu* menu = nullptr;
    // The assignment inside the wait keeps the menu once the active popup is a QMenu.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
                                1000))
        << "no context menu came up";
    // The field's own menu, whose Paste is known by its text (the shortcut follows a tab).
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // Paste is matched by the start of Qt's translated text, so a tab and the shortcut after
        // it do not stop the match.
        if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
            paste = action;
    }
    // The menu is closed before the assertion fails, so that no popup stays open for what follows.
    if (!paste)
        menu->close();
    ASSERT_NE(paste, nullptr) << "the context menu has no Paste";
    paste->trigger();
    menu->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 1000));
    // The window gets the keyboard back from its menu: the X server gives it
    // back; offscreen nothing does.
    if (!OnRealDisplay())
        widget->window()->activateWindow();
    // The field's window must have the keyboard back before the test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget->window()));
}

void CloseFromFrame(const toolkit::TForm* form)
{
    // Closes the window from its title bar, as a user would.
    gestures::CloseFromTitleBar(W(form));
}

void Minimize(const toolkit::TForm* form)
{
    // Minimizes the window from its title bar, as a user would.
    gestures::MinimizeFromTitleBar(W(form));
}

bool ShownOnScreen(const toolkit::TForm* form)
{
    // Shown and not minimized, as FormShownOnScreen judges it.
    return FormShownOnScreen(form);
}

toolkit::Rect ScreenOf(const toolkit::TForm* form)
{
    // The whole screen's geometry, not only its available area.
    const QRect screen = W(form)->screen()->geometry();
    return {screen.x(), screen.y(), screen.width(), screen.height()};
}

void DropFiles(const toolkit::TForm* form, toolkit::Point at, const std::vector<std::string>& paths)
{
    // All paths go as file URLs in one drop, at the given point of the form.
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    data.setUrls(urls);
    gestures::DropOn(W(form), ToQt(at), &data);
}

std::unique_ptr<ModalBox> FrontBox()
{
    // With no modal widget up there is no box, and the result is null.
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    return std::make_unique<QtBox>(modal);
}

std::unique_ptr<FileChooser> FrontChooser()
{
    // Only a visible file dialog counts as a chooser.
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!chooser || !chooser->isVisible())
        return nullptr;
    return std::make_unique<QtChooser>(chooser);
}

namespace {

// The test's environment, changed as a case says (a value sets a variable,
// nothing removes it).
QProcessEnvironment ChangedEnvironment(QProcessEnvironment variables, const Environment& environment)
{
    // A variable with a value is set or replaced; a variable given without one is removed.
    for (const auto& [name, value] : environment) {
        if (value)
            variables.insert(QString::fromStdString(name), QString::fromStdString(*value));
        else
            variables.remove(QString::fromStdString(name));
    }
    return variables;
}

QStringList ArgumentList(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return list;
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments, const Environment& environment, int timeoutMs)
{
    // The offscreen platform is set before the case's changes are applied, so a case can still
    // replace or remove QT_QPA_PLATFORM.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // Its windows, if it opens any, stay off the test's display.
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(ChangedEnvironment(variables, environment));
    program.start(QStringLiteral(MARLQUILL_PROGRAM), ArgumentList(arguments));
    EXPECT_TRUE(program.waitForStarted(5000)) << MARLQUILL_PROGRAM;
    ProgramRun run;
    // On a timeout the program is killed, and its status and crash flag keep ProgramRun's
    // defaults. Its output is read in either case.
    run.timedOut = !program.waitForFinished(timeoutMs);
    if (run.timedOut) {
        program.kill();
        program.waitForFinished();
    } else {
        run.status = program.exitCode();
        run.crashed = program.exitStatus() == QProcess::CrashExit;
    }
    run.out = program.readAllStandardOutput().toStdString();
    run.err = program.readAllStandardError().toStdString();
    return run;
}

namespace {

// A control's place in its window's client area: its own place and those of
// the controls it lies on, up to the window.
QPoint PlaceInWindow(const toolkit::TControl* control)
{
    // Adds up the bounds of the control and of each control it lies on. The loop stops at the
    // window, so the window's own place is left out: a field at (10,20) on a panel at (5,5) gives
    // (15,25).
    QPoint place;
    for (; control && control->Parent(); control = control->Parent())
        place += QPoint(control->Bounds().x, control->Bounds().y);
    return place;
}

const toolkit::TControl* WindowOf(const toolkit::TControl* control)
{
    // Follows the parents to the topmost control.
    while (control->Parent())
        control = control->Parent();
    return control;
}

QString Xdotool(const QStringList& arguments)
{
    QProcess xdotool;
    // Waits up to five seconds and returns the trimmed standard output, or whatever had arrived by
    // then.
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished(5000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// The program on the test's X server, reached as a user reaches it: its
// windows found by the X server's list of them, its fields read through the
// clipboard after a click, ctrl+a and ctrl+c from xdotool.
class StartedXProgram : public StartedProgram {
public:
    StartedXProgram(const std::vector<std::string>& arguments, const Environment& environment)
    {
        program_.setProcessEnvironment(ChangedEnvironment(QProcessEnvironment::systemEnvironment(), environment));
        // The program's output and errors go straight to the test's own.
        program_.setProcessChannelMode(QProcess::ForwardedChannels);
        program_.start(QStringLiteral(MARLQUILL_PROGRAM), ArgumentList(arguments));
        EXPECT_TRUE(program_.waitForStarted(5000)) << MARLQUILL_PROGRAM;
    }
    ~StartedXProgram() override
    {
        // The program is killed and reaped whenever the object goes away.
        program_.kill();
        program_.waitForFinished();
    }

    bool WaitUntilShown(const toolkit::TControl* control, int timeoutMs) override
    {
        // Shown means xdotool finds a visible window of the program with the caption of the
        // control's window.
        return WaitFor([&] { return !window(control).isEmpty(); }, timeoutMs);
    }

    std::string FieldText(const toolkit::TControl* field) override
    {
        const QString shown = window(field);
        if (shown.isEmpty())
            return {};
        // The clipboard holds a text of the test's own until the program
        // copies the field's. A copy never leaves it empty (with nothing
        // selected there is nothing to copy), while an empty answer comes
        // from the moment the clipboard changes hands.
        const QString before = QStringLiteral("(the clipboard before the copy)");
        QGuiApplication::clipboard()->setText(before);
        // The middle of the field in its window's coordinates, which is what mousemove with
        // --window takes.
        const QPoint middle = PlaceInWindow(field) + QPoint(field->Bounds().width / 2, field->Bounds().height / 2);
        // Clicks into the field, pauses so the click is taken, then selects all and copies.
        Xdotool({"mousemove", "--window", shown, QString::number(middle.x()), QString::number(middle.y()),
                 "click", "1", "sleep", "0.2", "key", "ctrl+a", "key", "ctrl+c"});
        QString text;
        EXPECT_TRUE(WaitFor(
            [&] {
                text = QGuiApplication::clipboard()->text();
                return !text.isEmpty() && text != before;
            },
            5000))
            << "the field's text never reached the clipboard";
        return text.toStdString();
    }

private:
    // The X window of a shown window of the program with the caption of the
    // control's window; empty while there is none.
    QString window(const toolkit::TControl* control)
    {
        // A program that has exited has no windows.
        if (program_.state() != QProcess::Running)
            return {};
        // The topmost control is taken to be a form, whose caption names the X window.
        const QString caption =
            QString::fromStdString(static_cast<const toolkit::TForm*>(WindowOf(control))->Caption());
        // Lists the visible windows of the program's process, and returns the first one whose name
        // equals the caption.
        const QStringList shown =
            Xdotool({"search", "--onlyvisible", "--pid", QString::number(program_.processId())})
                .split('\n', Qt::SkipEmptyParts);
        for (const QString& id : shown) {
            if (Xdotool({"getwindowname", id}) == caption)
                return id;
        }
        return {};
    }

    QProcess program_;
};

} // namespace

std::unique_ptr<StartedProgram> StartProgram(const std::vector<std::string>& arguments, const Environment& environment)
{
    // Offscreen there is no display for a second program's windows, so nothing is started and the
    // result is null.
    if (!OnRealDisplay())
        return nullptr;
    return std::make_unique<StartedXProgram>(arguments, environment);
}

} // namespace driver
