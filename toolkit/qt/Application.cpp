#include "Dialogs.h"
#include "Peers.h"

#include "toolkit/Application.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"

#include <QDialog>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <vector>

namespace toolkit::qt {
namespace {

// The windows' own font (or its installed stand-in) for every widget.
void setDefaultFont()
{
    QFont font = ToQt(Font{DefaultFontFamily, DefaultFontPixelHeight});
    // The stand-ins run a little wider than the bitmap font the texts were
    // fitted to; tightening the spacing keeps the longest lines inside the windows.
    font.setLetterSpacing(QFont::PercentageSpacing, 96);
    QApplication::setFont(font);
}

// The width a box needs for its caption to be shown whole in a window
// manager's title bar: the caption in a bold title font, and beside it room
// for the window's icon and three title-bar buttons, each a square as tall
// as a title bar of one and a half lines of that font. (Under openbox's
// default theme, "Marlquill" is shown whole from an outer width of 167
// pixels; this gives 191 with Qt's default title font.)
int captionWidth(const QString& caption)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + 4 * (metrics.height() * 3 / 2);
}

// Keeps a box's layout, and with it the box, at least that wide: an empty
// item of that width less the layout's margins.
void keepWideEnoughFor(const QString& caption, QLayout* layout, int row = 0, int columns = 1)
{
    const QMargins margins = layout->contentsMargins();
    auto* room = new QSpacerItem(std::max(0, captionWidth(caption) - margins.left() - margins.right()), 0,
                                 QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->addItem(room, row, 0, 1, columns);
    else
        layout->addItem(room);
}

QRect screenGeometry(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// The frame a box is expected to get before the window manager has framed
// it: that of the program's windows, which the window manager decorates
// alike, a fixed-size one's first (a box is of a fixed size too).
Margins expectedBoxFrame()
{
    Margins any;
    for (const TForm* form : Application ? Application->Forms() : std::vector<TForm*>()) {
        const Margins frame = form->FrameMargins();
        if (frame.isNull())
            continue;
        if (form->borderStyle() == BorderStyle::Dialog)
            return frame;
        any = frame;
    }
    return any;
}

// Keeps a box's outer rectangle in the middle of the screen, never further
// left or higher than the screen's top-left corner. The box is placed before
// it is shown, when the window manager has not framed it yet, by the frame it
// is expected to get (the place is taken as the frame's corner); once its own
// frame is known and differs, once more by that, unless it has been moved
// meanwhile. After that it stays where the user puts it.
class CentredOnScreen : public QObject {
public:
    explicit CentredOnScreen(QWidget* box) : QObject(box), box_(box)
    {
        place(expectedBoxFrame());
        // The frame comes after the box is mapped; with no window manager
        // it never comes.
        watch_.setInterval(10);
        connect(&watch_, &QTimer::timeout, this, [this] { watchForFrame(); });
        watch_.start();
    }

private:
    void place(const Margins& frame)
    {
        placedFor_ = frame;
        const QRect area = screenGeometry(box_);
        const QSize client = box_->size();
        const Point at = CentredIn({client.width() + frame.left + frame.right, client.height() + frame.top + frame.bottom},
                                   {area.x(), area.y(), area.width(), area.height()});
        placedAt_ = QPoint(at.x, at.y);
        box_->move(placedAt_);
    }

    void watchForFrame()
    {
        if (!box_->isVisible())
            return;
        const QWindow* window = box_->windowHandle();
        const QMargins m = window ? window->frameMargins() : QMargins();
        const Margins frame{m.left(), m.top(), m.right(), m.bottom()};
        if (frame.isNull() && ++ticks_ < 100)
            return;
        watch_.stop();
        if (!frame.isNull() && frame != placedFor_ && box_->pos() == placedAt_)
            place(frame);
    }

    QWidget* box_;
    QTimer watch_;
    Margins placedFor_;
    QPoint placedAt_;
    int ticks_ = 0;
};

// The window of the program a box belongs to, while it is shown.
QWindow* ownerWindow(TForm* owner)
{
    QWidget* window = owner ? WidgetOf(owner) : nullptr;
    return window && window->isVisible() ? window->windowHandle() : nullptr;
}

// Makes a box the owner's own window: its transient parent, for which X
// window managers keep the box above the owner and the owner's other
// dialogs. Qt centres a box on its transient parent when it places it, so
// the owner is given only once the box has been placed as a box of its own,
// just before it is mapped.
class OwnedMessageBox : public QMessageBox {
public:
    OwnedMessageBox(TForm* owner, Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
                    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
        : QMessageBox(icon, caption, text, buttons, nullptr, flags), owner_(owner)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (QWindow* window = windowHandle())
            window->setTransientParent(ownerWindow(owner_));
    }

private:
    TForm* owner_;
};

// Where a key goes. A shown window sees it before its controls do (the page
// keys of its notebooks). A key for a window that is not shown goes to the
// window that has the keyboard: Qt on X hands a key to the window it last
// took for the active one, which after a window is hidden may still be that
// window for a while, and the key meant for the window in front would reach
// the hidden one's focused control (its "Save Now!", say).
class KeyRouter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (widget->window()->isVisible()) {
            // The window sees a key before its controls do (a notebook's page keys).
            auto* form = dynamic_cast<TForm*>(ControlOf(widget->window()));
            if (type == QEvent::KeyPress && form && form->PreviewKey(FromQt(static_cast<QKeyEvent*>(event)))) {
                event->accept();
                return true;
            }
            return false;
        }
        QWidget* window = nullptr;
        if (QWidget* active = QApplication::activeModalWidget(); active && active->isVisible())
            window = active;
        else if (toolkit::Application)
            window = WidgetOf(toolkit::Application->KeyboardForm());
        if (window) {
            if (!window->isActiveWindow())
                window->activateWindow();
            QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
            const std::unique_ptr<QEvent> copy(event->clone());
            QCoreApplication::sendEvent(focus, copy.get());
            event->setAccepted(copy->isAccepted());
        }
        return true;
    }
};

} // namespace

BeforeQt::BeforeQt(int argc, char** argv)
{
    // Step 1's timer ticks a hundred times a second for the whole run; Qt's
    // plain Unix event loop does less work per wake-up than the GLib one.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    // QApplication takes its own options out of argv, so look before it does.
    styleChosen = !qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE");
    for (int i = 1; i < argc && argv[i]; ++i) {
        const QByteArray option(argv[i]);
        if (option == "-style" || option == "--style" || option.startsWith("-style=") ||
            option.startsWith("--style="))
            styleChosen = true;
    }
}

ApplicationPeer::ApplicationPeer(int& argc, char** argv) : beforeQt_(argc, argv), app_(argc, argv)
{
    QApplication::setQuitOnLastWindowClosed(false);
    app_.installEventFilter(new KeyRouter(&app_));
    // The windows' colours (a white title band, red and blue captions) were
    // chosen for a light palette, so they keep one whatever the desktop's
    // palette is; the style is the user's choice where they made one.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    if (fusion) {
        const QPalette light = fusion->standardPalette();
        if (!beforeQt_.styleChosen)
            QApplication::setStyle(fusion.release());
        QApplication::setPalette(light);
    }
    setDefaultFont();
}

int ApplicationPeer::RunLoop()
{
    return QApplication::exec();
}

void ApplicationPeer::EndLoop()
{
    QApplication::quit();
}

void ApplicationPeer::Post(std::function<void()> call)
{
    QTimer::singleShot(0, &app_, std::move(call));
}

bool ApplicationPeer::AnyWindowActive() const
{
    return QApplication::activeWindow() || QApplication::activeModalWidget();
}

void ApplicationPeer::ShowErrorBox(TForm* owner, const std::string& caption, const std::string& text)
{
    OwnedMessageBox box(owner, QMessageBox::Critical, ToQt(caption), ToQt(text), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // In a row of its own below the icon, the text and the button.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        keepWideEnoughFor(ToQt(caption), grid, grid->rowCount(), grid->columnCount());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ApplicationPeer::SetDesktopEntry(const std::string& name)
{
    QGuiApplication::setDesktopFileName(ToQt(name));
}

// ---------------------------------------------------------------- the dialogs

TForm* DialogsPeer::ActiveForm() const
{
    QWidget* active = QApplication::activeWindow();
    for (TForm* form : toolkit::Application ? toolkit::Application->Forms() : std::vector<TForm*>()) {
        if (active && WidgetOf(form) == active)
            return form;
    }
    return nullptr;
}

void DialogsPeer::ShowMessage(TForm* owner, const std::string& caption, const std::string& message)
{
    const QString text = ToQt(message);
    QDialog dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("MessageDialog"));
    dialog.setWindowTitle(ToQt(caption));
    dialog.setWindowModality(Qt::ApplicationModal);

    auto* label = new QLabel(text, &dialog);
    label->setObjectName(QStringLiteral("MessageText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Wrap only where a line would be wider than half the screen.
    const int limit = screenGeometry(&dialog).width() / 2;
    const int natural = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), 0, text).width();
    label->setFixedWidth(std::min(natural + 2, limit));

    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true); // Enter closes; Esc closes through QDialog's reject
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addWidget(label);
    layout->addLayout(buttons);
    keepWideEnoughFor(dialog.windowTitle(), layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    dialog.adjustSize();
    new CentredOnScreen(&dialog);
    // Placed by hand, so owning it changes its place in no way.
    dialog.winId();
    dialog.windowHandle()->setTransientParent(ownerWindow(owner));
    dialog.exec();
}

std::optional<TAnswer> DialogsPeer::AskYesNo(TForm* owner, const std::string& caption, const std::string& text,
                                             TAnswer defaultButton)
{
    // A caption and a close button in the frame, as the message dialog has.
    OwnedMessageBox box(owner, QMessageBox::Question, ToQt(caption), ToQt(text), QMessageBox::NoButton,
                        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setObjectName(QStringLiteral("QuestionBox"));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    yes->setObjectName(QStringLiteral("Yes"));
    no->setObjectName(QStringLiteral("No"));
    box.setDefaultButton(defaultButton == TAnswer::Yes ? yes : no);
    // Escape closes a box through its escape button, which is also what
    // the close button of the frame presses; without one the frame's would
    // do nothing.
    box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() == yes)
        return TAnswer::Yes;
    if (box.clickedButton() == no)
        return TAnswer::No;
    return std::nullopt;
}

std::optional<std::string> DialogsPeer::ChooseFileToOpen(TForm* owner, const std::string& caption,
                                                         const std::string& folder,
                                                         const std::vector<FileFilter>& filters)
{
    QStringList lines;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        for (const std::string& pattern : filter.patterns)
            patterns << ToQt(pattern);
        lines << ToQt(filter.name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    const QString file = QFileDialog::getOpenFileName(WidgetOf(owner), ToQt(caption), ToQt(folder),
                                                      lines.join(QStringLiteral(";;")));
    if (file.isEmpty())
        return std::nullopt;
    return FromQt(file);
}

} // namespace toolkit::qt
