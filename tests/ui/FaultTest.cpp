// Strange files and files that change under the program, through the real
// windows: what the user is told, and that the file keeps its bytes wherever
// a write fails.
#include "WindowTest.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

SaveStateFixture TwoOfEach()
{
    SaveStateFixture f;
    f.main = {{18, 5}, {32, 2}};
    f.balls = {{1, 3}, {4, 1}};
    return f;
}

void SetByte(const QString& path, long offset, std::uint8_t value)
{
    std::vector<std::uint8_t> bytes = ReadFile(path);
    bytes.at(static_cast<size_t>(offset)) = value;
    WriteFile(path, bytes);
}

} // namespace

TEST_F(WindowTest, FaultsAreReportedAndLeaveTheFileAsItWas)
{
    struct Case {
        std::string what;
        std::function<QString()> prepare;           // makes the file, returns the path
        std::function<void(const QString&)> beforeLoad;  // right after Next in Step 1
        std::function<void(const QString&)> beforeWrite; // after the load
        bool maxOutMoney;
        QString loadMessage;  // empty: no box
        QString writeMessage; // empty: the write succeeds
    };
    const auto fixture = [this] {
        QFile::remove(path("gold.gs0"));
        WriteFile(path("gold.gs0"), TwoOfEach().bytes());
        return path("gold.gs0");
    };
    const auto nothing = [](const QString&) {};
    const Case cases[] = {
        {"a named pipe", [this] { ::mkfifo(path("pipe").toLocal8Bit().constData(), 0666); return path("pipe"); },
         nothing, nothing, false, "File access denied.", "File access denied."},
        {"/dev/full", [] { return QStringLiteral("/dev/full"); }, nothing, nothing, true, {}, "Disk full."},
        {"deleted before the load", fixture, [](const QString& p) { QFile::remove(p); }, nothing, false,
         "File not found.", "File not found."},
        {"truncated before the write", fixture, nothing,
         [](const QString& p) { ::truncate(p.toLocal8Bit().constData(), 0x36D8 + 4); }, true, {},
         "Read beyond end of file."},
        {"main count grown before the write", fixture, nothing, [](const QString& p) { SetByte(p, 0x36D7, 3); },
         true, {}, "List index out of bounds (2)"},
        {"ball count grown before the write", fixture, nothing, [](const QString& p) { SetByte(p, 0x371C, 4); },
         true, {}, "List index out of bounds (2)"},
        {"quantity text not a number", fixture, nothing, [](const QString&) { Form2->ListBox2->item(1)->setText("x"); },
         true, {}, "'x' is not a valid integer value."},
        {"read-only file", [&] { fixture(); ::chmod(path("gold.gs0").toLocal8Bit().constData(), 0444); return path("gold.gs0"); },
         nothing, nothing, true, "File access denied.", "File access denied."},
        {"made read-only before the write", fixture, nothing,
         [](const QString& p) { ::chmod(p.toLocal8Bit().constData(), 0444); }, true, {}, "File access denied."},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartProgram();
        const QString file = c.prepare();
        startProgram();
        enterPath(file);
        ASSERT_TRUE(Form1->Button1->isEnabled());

        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        c.beforeLoad(file);
        ASSERT_TRUE(QTest::qWaitFor([] { return !Form2->Timer2->Enabled(); }, 2000));
        if (c.loadMessage.isEmpty()) {
            EXPECT_TRUE(watcher_->boxes().empty());
        } else {
            ASSERT_TRUE(watcher_->waitForBoxes(1));
            EXPECT_EQ(watcher_->boxes()[0].text, c.loadMessage);
        }
        const size_t boxes = watcher_->boxes().size();

        c.beforeWrite(file);
        const bool isFile = QFileInfo(file).isFile();
        const std::vector<std::uint8_t> before = isFile ? ReadFile(file) : std::vector<std::uint8_t>();
        Form2->CheckBox1->setChecked(c.maxOutMoney);
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);

        ASSERT_TRUE(watcher_->waitForBoxes(boxes + 1));
        EXPECT_EQ(watcher_->boxes().back().kind, "ErrorBox");
        EXPECT_EQ(watcher_->boxes().back().text, c.writeMessage);
        EXPECT_TRUE(Form2->isVisible());
        EXPECT_FALSE(Form4->isVisible());
        if (isFile) {
            EXPECT_EQ(ReadFile(file), before);
        }
    }
}

TEST_F(WindowTest, AFailedWriteCanBeRepeatedOnceTheCauseIsGone)
{
    WriteFile(path("gold.gs0"), TwoOfEach().bytes());
    startProgram();
    enterPath(path("gold.gs0"));
    goToStep2();
    const QByteArray file = path("gold.gs0").toLocal8Bit();
    ::chmod(file.constData(), 0444);
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_TRUE(Form2->isVisible());

    ::chmod(file.constData(), 0644);
    Form2->CheckBox1->setChecked(true);
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    EXPECT_EQ(watcher_->boxes().size(), 1u);
    EXPECT_TRUE(Form4->isVisible());
    const std::vector<std::uint8_t> bytes = ReadFile(path("gold.gs0"));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 0x3693, bytes.begin() + 0x3696),
              (std::vector<std::uint8_t>{0x0F, 0x42, 0x3F}));
}
