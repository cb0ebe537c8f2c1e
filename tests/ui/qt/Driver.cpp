// The window-test driver on the Qt half: offscreen, input through Qt's test
// events; on X, through the X server (xdotool), as a user's would come.
#include "../Driver.h"

#include "Gestures.h"

#include "toolkit/Application.h"
#include "toolkit/qt/Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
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
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

namespace driver {
namespace {

QWidget* W(const toolkit::TControl* control)
{
    return toolkit::qt::WidgetOf(control);
}

QPoint ToQt(toolkit::Point at)
{
    return QPoint(at.x, at.y);
}

// The widget a point of a control lies on (a list's viewport, a spin edit's
// field), and the point in its coordinates.
std::pair<QWidget*, QPoint> Target(const toolkit::TControl* control, toolkit::Point at)
{
    QWidget* widget = W(control);
    QWidget* child = widget->childAt(ToQt(at));
    if (!child)
        return {widget, ToQt(at)};
    return {child, child->mapFrom(widget, ToQt(at))};
}

Qt::MouseButton ToGesture(Button button)
{
    switch (button) {
    case Button::Right: return Qt::RightButton;
    case Button::Middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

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
    return found != names.end() ? found->second : std::string(1, c);
}

// A key as xdotool names it, as Qt's key, and the text xcb sends with it.
gestures::Key KeyNamed(const std::string& name)
{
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
    const std::size_t plus = name.rfind('+');
    const std::string held = plus == std::string::npos || name.size() == 1 ? std::string() : name.substr(0, plus);
    const std::string base = held.empty() ? name : name.substr(plus + 1);
    Qt::KeyboardModifiers modifiers = ToModifiers(held);
    if (base.rfind("KP_", 0) == 0)
        modifiers |= Qt::KeypadModifier; // as xcb marks the keypad's keys
    gestures::Key key{QString::fromStdString(name), Qt::Key_unknown, modifiers, {}};
    if (auto found = keys.find(base); found != keys.end()) {
        key.key = found->second.first;
        key.text = found->second.second;
        if (key.key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))
            key.key = Qt::Key_Backtab;
    } else if (base.size() == 1) {
        const QChar c = QLatin1Char(base[0]);
        key.key = Qt::Key(c.toUpper().unicode());
        key.text = QString(c);
        key.x = QString::fromStdString((held.empty() ? std::string() : held + "+") + KeysymName(base[0]));
    } else {
        ADD_FAILURE() << "no such key: " << name;
    }
    if (modifiers & Qt::ControlModifier) {
        // Control with a letter sends its control character; with space, NUL.
        if (key.key >= Qt::Key_A && key.key <= Qt::Key_Z)
            key.text = QString(QChar(char16_t(key.key - Qt::Key_A + 1)));
        else if (key.key == Qt::Key_Space)
            key.text = QString(QChar(0));
        else
            key.text.clear();
    } else if (modifiers & Qt::ShiftModifier && key.text == "\t") {
        key.text.clear();
    }
    return key;
}

// The program's windows, as the toolkit made them.
std::vector<const toolkit::TForm*> Forms()
{
    std::vector<const toolkit::TForm*> forms;
    if (toolkit::Application)
        forms.assign(toolkit::Application->Forms().begin(), toolkit::Application->Forms().end());
    return forms;
}

// The window of the program that a native window is, if any.
const toolkit::TForm* FormOfWindow(std::uint32_t id)
{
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
    if (!UnderWindowManager())
        return !widget->isMinimized();
    const std::vector<std::uint32_t> state = gestures::WindowProperty(widget, "WM_STATE");
    return !state.empty() && state[0] == 1; // NormalState
}

class QtBox : public ModalBox {
public:
    explicit QtBox(QWidget* box) : box_(box) {}
    QWidget* widget() const { return box_; }

    // What the box shows, as a user tells them apart: the file chooser; a
    // message box with the error icon, or with the question icon and Yes and
    // No; any other dialog with a text and OK alone is the message dialog.
    std::string Kind() const override
    {
        if (!box_)
            return {};
        if (qobject_cast<QFileDialog*>(box_.data()))
            return "FileChooser";
        if (auto* message = qobject_cast<QMessageBox*>(box_.data())) {
            if (message->icon() == QMessageBox::Critical && message->buttons().size() == 1)
                return "ErrorBox";
            if (message->icon() == QMessageBox::Question && message->button(QMessageBox::Yes) &&
                message->button(QMessageBox::No))
                return "QuestionBox";
            return {};
        }
        const QList<QPushButton*> buttons = box_->findChildren<QPushButton*>();
        if (buttons.size() == 1 && buttons.front()->text() == QLatin1String("OK") && !box_->findChildren<QLabel*>().isEmpty())
            return "MessageDialog";
        return {};
    }
    std::string Caption() const override { return box_ ? box_->windowTitle().toStdString() : std::string(); }
    std::string Text() const override
    {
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
        QPushButton* button = message ? message->defaultButton() : nullptr;
        return button ? ShownName(button) : std::string();
    }
    bool Shown() const override { return box_ && box_->isVisible(); }
    bool Active() const override { return box_ && QApplication::activeWindow() == box_; }
    const toolkit::TForm* Owner() const override
    {
        if (!box_)
            return nullptr;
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
        if (!box_ || !OnRealDisplay())
            return above;
        const std::vector<std::uint32_t> order = gestures::StackingOrder();
        const auto box = std::find(order.begin(), order.end(), static_cast<std::uint32_t>(box_->winId()));
        if (box == order.end())
            return above;
        for (auto window = box + 1; window != order.end(); ++window)
            if (const toolkit::TForm* form = FormOfWindow(*window); form && FormShownOnScreen(form))
                above.push_back(form);
        return above;
    }
    void ClickButton(const std::string& name) override
    {
        QPushButton* button = ButtonNamed(name);
        ASSERT_NE(button, nullptr) << "the box has no button " << name;
        gestures::Click(button, button->rect().center());
    }
    void CloseFromFrame() override
    {
        if (box_)
            gestures::CloseFromTitleBar(box_);
    }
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
    // A button's caption as the box shows it, without its mnemonic's mark.
    static std::string ShownName(const QPushButton* button)
    {
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        return text.toStdString();
    }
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
        for (const QString& line : chooser_ ? chooser_->nameFilters() : QStringList()) {
            toolkit::FileFilter filter;
            const qsizetype open = line.lastIndexOf(QLatin1String(" ("));
            if (open < 0 || !line.endsWith(QLatin1Char(')'))) {
                filter.name = line.toStdString();
            } else {
                filter.name = line.left(open).toStdString();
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
        ASSERT_TRUE(chooser_);
        auto* field = chooser_->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr) << "the chooser has no file-name field";
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser_.data()));
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 1000));
        field->setText(QString::fromStdString(name));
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
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void BeforeApplication()
{
    qInstallMessageHandler(QuietPlatformNotes);
    // The file chooser is Qt's own, whatever the desktop's platform theme
    // offers, so that the tests can read and answer it.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

bool OnRealDisplay()
{
    return CurrentRun() != Run::Offscreen;
}

bool UnderWindowManager()
{
    return CurrentRun() == Run::Openbox;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void Wait(int ms)
{
    QTest::qWait(ms);
}

std::shared_ptr<void> Every(int ms, std::function<void()> fn)
{
    auto timer = std::make_shared<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, std::move(fn));
    timer->start(ms);
    return timer;
}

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

bool TakesInput(const toolkit::TForm* form)
{
    // A modal box blocks the windows its modality names; the toolkit's
    // boxes are modal to the whole application.
    QWidget* widget = W(form);
    QWidget* modal = QApplication::activeModalWidget();
    if (!widget->isEnabled())
        return false;
    if (!modal || modal == widget)
        return true;
    return modal->windowModality() != Qt::ApplicationModal &&
           !(modal->windowModality() == Qt::WindowModal && modal->parentWidget() &&
             modal->parentWidget()->window() == widget);
}

bool WaitUntilShown(const toolkit::TForm* form)
{
    return QTest::qWaitForWindowExposed(W(form));
}

bool WaitUntilActive(const toolkit::TForm* form)
{
    return QTest::qWaitForWindowActive(W(form));
}

bool IsActive(const toolkit::TForm* form)
{
    return QApplication::activeWindow() == W(form);
}

void Click(const toolkit::TControl* control)
{
    QWidget* widget = W(control);
    gestures::Click(widget, widget->rect().center());
}

void ClickAt(const toolkit::TControl* control, toolkit::Point at, Button button, const Modifiers& held)
{
    auto [widget, point] = Target(control, at);
    gestures::Click(widget, point, ToGesture(button), ToModifiers(held));
}

void DoubleClickAt(const toolkit::TControl* control, toolkit::Point at)
{
    auto [widget, point] = Target(control, at);
    gestures::DoubleClick(widget, point);
}

void Drag(const toolkit::TControl* control, toolkit::Point from, toolkit::Point to)
{
    auto [widget, start] = Target(control, from);
    gestures::Drag(widget, start, widget->mapFrom(W(control), ToQt(to)));
}

toolkit::Point EntryCentre(const toolkit::TListBox* list, int row)
{
    auto* view = toolkit::qt::Native<QListWidget>(list);
    QPoint centre = row < 0 ? QPoint(view->viewport()->width() / 2, view->viewport()->height() - 2)
                            : view->visualItemRect(view->item(row)).center();
    centre = view->viewport()->mapTo(view, centre);
    return {centre.x(), centre.y()};
}

int VisibleEntries(const toolkit::TListBox* list)
{
    auto* view = toolkit::qt::Native<QListWidget>(list);
    const int row = view->sizeHintForRow(0);
    return row > 0 ? view->viewport()->height() / row : 0;
}

std::vector<std::string> ShownTexts(const toolkit::TControl* control)
{
    std::vector<std::string> texts;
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

int DoubleClickMs()
{
    return QApplication::doubleClickInterval();
}

toolkit::Point TabCentre(const toolkit::TTabbedNotebook* notebook, int page)
{
    auto* tabs = toolkit::qt::Native<QTabWidget>(notebook);
    if (!tabs)
        return {};
    QTabBar* bar = tabs->tabBar();
    const QPoint centre = bar->mapTo(tabs, bar->tabRect(page).center());
    return {centre.x(), centre.y()};
}

void ClickEntry(const toolkit::TListBox* list, int row)
{
    ClickAt(list, EntryCentre(list, row));
}

void DoubleClickEntry(const toolkit::TListBox* list, int row)
{
    DoubleClickAt(list, EntryCentre(list, row));
}

void Press(const std::string& key)
{
    gestures::Type(KeyNamed(key));
}

void Type(const std::string& text)
{
    for (QChar c : QString::fromStdString(text)) {
        if (OnRealDisplay() && c.unicode() < 0x80 && c.isPrint()) {
            gestures::Type(KeyNamed(c == ' ' ? std::string("space") : std::string(1, char(c.unicode()))));
            continue;
        }
        // Letters outside ASCII: the key event X would send with that text.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus to type into";
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void PasteFromContextMenu(const toolkit::TControl* field)
{
    QWidget* widget = W(field);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
                                1000))
        << "no context menu came up";
    // The field's own menu, whose Paste is known by its text (the shortcut follows a tab).
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
            paste = action;
    }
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
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget->window()));
}

void CloseFromFrame(const toolkit::TForm* form)
{
    gestures::CloseFromTitleBar(W(form));
}

void Minimize(const toolkit::TForm* form)
{
    gestures::MinimizeFromTitleBar(W(form));
}

bool ShownOnScreen(const toolkit::TForm* form)
{
    return FormShownOnScreen(form);
}

toolkit::Rect ScreenOf(const toolkit::TForm* form)
{
    const QRect screen = W(form)->screen()->geometry();
    return {screen.x(), screen.y(), screen.width(), screen.height()};
}

void DropFiles(const toolkit::TForm* form, toolkit::Point at, const std::vector<std::string>& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    data.setUrls(urls);
    gestures::DropOn(W(form), ToQt(at), &data);
}

std::unique_ptr<ModalBox> FrontBox()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    return std::make_unique<QtBox>(modal);
}

bool Same(const ModalBox& a, const ModalBox& b)
{
    return static_cast<const QtBox&>(a).widget() == static_cast<const QtBox&>(b).widget();
}

std::unique_ptr<FileChooser> FrontChooser()
{
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!chooser || !chooser->isVisible())
        return nullptr;
    return std::make_unique<QtChooser>(chooser);
}

ProgramRun RunProgram(const std::vector<std::string>& arguments, const Environment& environment, int timeoutMs)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // Its windows, if it opens any, stay off the test's display.
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [name, value] : environment) {
        if (value)
            variables.insert(QString::fromStdString(name), QString::fromStdString(*value));
        else
            variables.remove(QString::fromStdString(name));
    }
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess program;
    program.setProcessEnvironment(variables);
    program.start(QStringLiteral(MARLQUILL_PROGRAM), list);
    EXPECT_TRUE(program.waitForStarted(5000)) << MARLQUILL_PROGRAM;
    ProgramRun run;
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

} // namespace driver
