#include "Application.h"

#include "Ansi.h"
#include "Form.h"

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <memory>

namespace toolkit {

TApplication* Application = nullptr;

namespace {

// The classic fonts the windows are laid out for, and installed families of
// close metrics that stand in for them when the machine lacks them.
void installFontFallbacks()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("OCR A Extended"),
                               {QStringLiteral("OCR A Std"), QStringLiteral("Liberation Mono"),
                                QStringLiteral("Nimbus Mono PS"), QStringLiteral("DejaVu Sans Mono")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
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

int screenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

// Brings back the window that was active before a modal box was shown.
class ActiveWindowKeeper {
public:
    ActiveWindowKeeper() : window_(QApplication::activeWindow()) {}
    ~ActiveWindowKeeper()
    {
        if (window_ && window_->isVisible())
            window_->activateWindow();
    }

private:
    QPointer<QWidget> window_;
};

} // namespace

TApplication::BeforeQt::BeforeQt(int argc, char** argv)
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

TApplication::TApplication(int& argc, char** argv) : beforeQt_(argc, argv), app_(argc, argv)
{
    Application = this;
    QApplication::setQuitOnLastWindowClosed(false);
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
    installFontFallbacks();
}

TApplication::~TApplication()
{
    activatedLast_.clear();
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete *it;
    forms_.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::registerForm(TForm* form)
{
    forms_.push_back(form);
    if (form->OnCreate)
        Dispatch(form->OnCreate);
}

int TApplication::Run()
{
    if (TForm* main = MainForm())
        main->Show();
    if (terminated_)
        return 0;
    return QApplication::exec();
}

void TApplication::Terminate()
{
    terminated_ = true;
    QApplication::quit();
}

void TApplication::Dispatch(const TNotifyEvent& handler, ErrorBox when)
{
    if (!handler)
        return;
    QString failure;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        failure = ErrorBoxText(error.what());
    } catch (...) {
        failure = ErrorBoxText("Unknown error");
    }
    if (when == ErrorBox::Immediate)
        showErrorBox(failure);
    else
        QTimer::singleShot(0, &app_, [this, failure] { showErrorBox(failure); });
}

QString ErrorBoxText(const std::string& errorText)
{
    QString text = fromAnsi(errorText);
    if (!errorText.empty() && static_cast<unsigned char>(errorText.back()) > '.')
        text.append(QLatin1Char('.'));
    return text;
}

void TApplication::showErrorBox(const QString& text)
{
    ActiveWindowKeeper keeper;
    QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // In a row of its own below the icon, the text and the button.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        keepWideEnoughFor(title_, grid, grid->rowCount(), grid->columnCount());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void TApplication::FormHidden(TForm*)
{
    // Looked at once the handler that hid the window is over, since it may
    // show the next window right after.
    QTimer::singleShot(0, &app_, [this] {
        endRunIfNoWindowIsLeft();
        if (!terminated_)
            activateAnotherWindow();
    });
}

void TApplication::FormActivated(TForm* form)
{
    if (std::find(forms_.begin(), forms_.end(), form) == forms_.end())
        return; // being taken down
    activatedLast_.erase(std::remove(activatedLast_.begin(), activatedLast_.end(), form), activatedLast_.end());
    activatedLast_.insert(activatedLast_.begin(), form);
}

void TApplication::activateAnotherWindow()
{
    // When the active window goes, the one active before it takes the
    // keyboard again, as on the classic desktop; a window manager may have
    // done so already, and without one nobody else would.
    if (QApplication::activeWindow() || QApplication::activeModalWidget())
        return;
    for (TForm* form : activatedLast_) {
        if (form->isVisible() && !form->isMinimized()) {
            form->activateWindow();
            return;
        }
    }
}

void TApplication::endRunIfNoWindowIsLeft()
{
    // A minimized window is still visible to Qt, and can be restored; a
    // hidden one cannot. With none left the program would run on unseen.
    for (const TForm* form : forms_) {
        if (form->isVisible())
            return;
    }
    Terminate();
}

TAnswer AskYesNo(const QString& text, TAnswer defaultButton)
{
    ActiveWindowKeeper keeper;
    // A caption and a close button in the frame, as the message dialog has.
    QMessageBox box(QMessageBox::Question, Application ? Application->Title() : QString(), text,
                    QMessageBox::NoButton, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
    box.setObjectName(QStringLiteral("QuestionBox"));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    yes->setObjectName(QStringLiteral("Yes"));
    no->setObjectName(QStringLiteral("No"));
    box.setDefaultButton(defaultButton == TAnswer::Yes ? yes : no);
    // The escape button is also what the close button of the frame presses.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? TAnswer::Yes : TAnswer::No;
}

void ShowMessage(const QString& text)
{
    ActiveWindowKeeper keeper;
    QDialog dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("MessageDialog"));
    dialog.setWindowTitle(Application ? Application->Title() : QString());
    dialog.setWindowModality(Qt::ApplicationModal);

    auto* label = new QLabel(text, &dialog);
    label->setObjectName(QStringLiteral("MessageText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Wrap only where a line would be wider than half the screen.
    const int limit = screenWidth() / 2;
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
    CentreOnScreen(&dialog);
    dialog.exec();
}

} // namespace toolkit
