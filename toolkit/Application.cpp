#include "Application.h"

#include "Ansi.h"
#include "Form.h"

#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>
#include <QHBoxLayout>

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

TApplication::EventLoopChoice::EventLoopChoice()
{
    // Step 1's timer ticks a hundred times a second for the whole run; Qt's
    // plain Unix event loop does less work per wake-up than the GLib one.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
}

TApplication::TApplication(int& argc, char** argv) : app_(argc, argv)
{
    Application = this;
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    installFontFallbacks();
}

TApplication::~TApplication()
{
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
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void TApplication::FormClosed(TForm* form)
{
    // Closing the main window ends the program; so does closing the last
    // window still on screen, which would otherwise leave the program running
    // with nothing to show.
    if (form == MainForm()) {
        Terminate();
        return;
    }
    for (const TForm* f : forms_) {
        if (f->isVisible())
            return;
    }
    Terminate();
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
    layout->setSizeConstraint(QLayout::SetFixedSize);

    dialog.adjustSize();
    CentreOnScreen(&dialog);
    dialog.exec();
}

} // namespace toolkit
