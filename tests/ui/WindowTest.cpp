#include "WindowTest.h"

#include "Driver.h"

#include "support/SystemCalls.h"
#include "ui/Project1.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <QFile>

#include <stdexcept>

namespace {
int argc = 1;
char programName[] = "ui_tests";
char* argv[] = {programName, nullptr};
constexpr int PollMs = 5;

// The offscreen platform cannot raise windows and says so at every Show().
void quietPlatformNotes(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        fprintf(stderr, "%s\n", qPrintable(message));
}
} // namespace

ModalWatcher::ModalWatcher()
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(PollMs);
}

ModalWatcher::~ModalWatcher()
{
    timer_.stop();
}

void ModalWatcher::poll()
{
    if (acting_)
        return; // a gesture waits for its events to arrive
    QWidget* modal = QApplication::activeModalWidget();
    if (open_ && (!current_ || !current_->isVisible())) {
        open_ = false;
        boxes_.back().closedByWatcher = false;
        ++closed_;
        current_ = nullptr;
    }
    if (!modal)
        return;
    auto* message = qobject_cast<QMessageBox*>(modal);
    const bool question = modal->objectName() == QLatin1String("QuestionBox");
    if (modal != current_) {
        current_ = modal;
        open_ = true;
        waitedMs_ = 0;
        Box box;
        box.kind = modal->objectName();
        box.caption = modal->windowTitle();
        if (message)
            box.text = message->text();
        else if (auto* label = modal->findChild<QLabel*>(QStringLiteral("MessageText")))
            box.text = label->text();
        if (question && message && message->defaultButton())
            box.defaultButton = message->defaultButton()->objectName();
        boxes_.push_back(box);
        if (question && answerBy) {
            acting_ = true;
            answerBy(modal);
            acting_ = false;
            return;
        }
    }
    waitedMs_ += PollMs;
    const bool ready = !closeWhen || closeWhen();
    const bool leftToGesture = question && answerBy;
    if ((!ready || leftToGesture) && waitedMs_ < longestOpenMs)
        return;
    boxes_.back().closeCondition = ready;
    open_ = false;
    ++closed_;
    current_ = nullptr;
    QPushButton* button = nullptr;
    if (question && !leftToGesture)
        button = modal->findChild<QPushButton*>(answer == toolkit::TAnswer::Yes ? QStringLiteral("Yes")
                                                                                : QStringLiteral("No"));
    if (button)
        button->click();
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

bool ModalWatcher::waitForBoxes(size_t n, int timeoutMs)
{
    return QTest::qWaitFor([&] { return closed_ >= n; }, timeoutMs);
}

void WindowTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    qInstallMessageHandler(quietPlatformNotes);
    app_ = std::make_unique<toolkit::TApplication>(argc, argv);
    watcher_ = std::make_unique<ModalWatcher>();
    CreateForms();
}

void WindowTest::TearDown()
{
    watcher_.reset();
    app_.reset();
    support::calls::Stop();
}

void WindowTest::startProgram()
{
    Form1->Show();
    ASSERT_TRUE(driver::WaitUntilShown(Form1));
}

void WindowTest::enterPath(const QString& text)
{
    Form1->Edit1->setText(S(text));
    const bool exists = QFileInfo(text).exists() && !QFileInfo(text).isDir();
    ASSERT_TRUE(driver::WaitFor([&] { return Form1->Button1->Enabled() == exists; }, 1000));
}

void WindowTest::goToStep2()
{
    driver::Click(Form1->Button1);
    ASSERT_TRUE(driver::WaitFor([] { return !Form2->Timer2->Enabled(); }, 2000));
}

QStringList Entries(const toolkit::TListBox* list)
{
    QStringList texts;
    for (const std::string& item : list->Items())
        texts << Q(item);
    return texts;
}

support::Bytes SaveStateFixture::bytes() const
{
    return support::SaveStateImage(size, 7, 3).mainList(main).ballList(balls).bytes();
}

void WriteFile(const QString& path, const support::Bytes& bytes)
{
    support::WriteFile(QFile::encodeName(path).toStdString(), bytes);
}

support::Bytes ReadFile(const QString& path)
{
    try {
        return support::ReadFile(QFile::encodeName(path).toStdString());
    } catch (const std::runtime_error&) {
        return {};
    }
}
