// Strange files and files that change under the program, through the real
// windows: what the user is told, and that the file keeps its bytes wherever
// a write fails.
#include "WindowTest.h"

#include "support/SystemCalls.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

SaveStateFixture TwoOfEach()
{
    SaveStateFixture f;
    f.main = {{18, 5}, {32, 2}};
    f.balls = {{1, 3}, {4, 1}};
    return f;
}

void SetByte(const QString& path, std::size_t offset, std::uint8_t value)
{
    support::Bytes bytes = ReadFile(path);
    bytes.at(offset) = value;
    WriteFile(path, bytes);
}

// A file, or an entry of another kind, that the program is given or that
// changes under it.
struct Fault {
    const char* name;                                      // the row's name in the test's
    std::function<QString(const QDir& folder)> prepare;   // makes the file, returns the path
    std::function<void(const QString&)> beforeLoad;       // right after Next in Step 1
    std::function<void(const QString&)> beforeWrite;      // after the load
    bool maxOutMoney;
    QString loadMessage;  // empty: no box
    QString writeMessage; // empty: the write succeeds
};

QString SaveStateIn(const QDir& folder)
{
    const QString file = folder.filePath("gold.gs0");
    QFile::remove(file);
    WriteFile(file, TwoOfEach().bytes());
    return file;
}

void Nothing(const QString&) {}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

std::vector<Fault> Faults()
{
    namespace layout = support::layout;
    return {
        {"NamedPipe", [](const QDir& d) { ::mkfifo(Native(d.filePath("pipe")).constData(), 0666); return d.filePath("pipe"); },
         Nothing, Nothing, false, "File access denied.", "File access denied."},
        {"UnixSocket",
         [](const QDir& d) {
             // Bound and closed again: the socket stays in the folder, with nobody listening.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, Native(d.filePath("socket")).constData(), sizeof address.sun_path - 1);
             ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
             ::close(fd);
             return d.filePath("socket");
         },
         Nothing, Nothing, false, "File access denied.", "File access denied."},
        {"DevFull", [](const QDir&) { return QStringLiteral("/dev/full"); }, Nothing, Nothing, true, {}, "Disk full."},
        {"DeletedBeforeTheLoad", SaveStateIn, [](const QString& p) { QFile::remove(p); }, Nothing, false,
         "File not found.", "File not found."},
        {"TruncatedBeforeTheWrite", SaveStateIn, Nothing,
         [](const QString& p) { ::truncate(Native(p).constData(), layout::MainEntriesOffset + 4); }, true, {},
         "Read beyond end of file."},
        {"MainCountGrownBeforeTheWrite", SaveStateIn, Nothing,
         [](const QString& p) { SetByte(p, layout::MainCountOffset, 3); }, true, {}, "List index out of bounds (2)"},
        {"BallCountGrownBeforeTheWrite", SaveStateIn, Nothing,
         [](const QString& p) { SetByte(p, layout::BallCountOffset, 4); }, true, {}, "List index out of bounds (2)"},
        {"QuantityTextNotANumber", SaveStateIn, Nothing, [](const QString&) { Form2->ListBox2->setItem(1, "x"); },
         true, {}, "'x' is not a valid integer value."},
        {"ReadOnlyFile",
         [](const QDir& d) {
             const QString file = SaveStateIn(d);
             ::chmod(Native(file).constData(), 0444);
             return file;
         },
         Nothing, Nothing, true, "File access denied.", "File access denied."},
        {"MadeReadOnlyBeforeTheWrite", SaveStateIn, Nothing,
         [](const QString& p) { ::chmod(Native(p).constData(), 0444); }, true, {}, "File access denied."},
        // The disk fails to keep what was written. The lists are written back
        // as they were loaded, so the file's bytes stay the same.
        {"SyncFailsWithEIO", SaveStateIn, Nothing,
         [](const QString& p) {
             support::calls::Watch(Native(p).toStdString());
             support::calls::Fail("fsync", EIO);
         },
         false, {}, "I/O error 1005."},
    };
}

} // namespace

class FaultTest : public WindowTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(FaultTest, IsReportedAndLeavesTheFileAsItWas)
{
    const Fault& c = GetParam();
    const QString file = c.prepare(QDir(dir_.path()));
    startProgram();
    enterPath(file);
    ASSERT_TRUE(Form1->Button1->Enabled());

    QTest::mouseClick(Widget(Form1->Button1), Qt::LeftButton);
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
    const support::Bytes before = isFile ? ReadFile(file) : support::Bytes();
    Form2->CheckBox1->setChecked(c.maxOutMoney);
    QTest::mouseClick(Widget(Form2->Button1), Qt::LeftButton);

    ASSERT_TRUE(watcher_->waitForBoxes(boxes + 1));
    EXPECT_EQ(watcher_->boxes().back().kind, "ErrorBox");
    EXPECT_EQ(watcher_->boxes().back().text, c.writeMessage);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_FALSE(Form4->Visible());
    if (isFile) {
        EXPECT_EQ(ReadFile(file), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, ::testing::ValuesIn(Faults()),
                         [](const ::testing::TestParamInfo<Fault>& row) { return std::string(row.param.name); });

TEST_F(WindowTest, AFailedWriteCanBeRepeatedOnceTheCauseIsGone)
{
    WriteFile(path("gold.gs0"), TwoOfEach().bytes());
    startProgram();
    enterPath(path("gold.gs0"));
    goToStep2();
    const QByteArray file = path("gold.gs0").toLocal8Bit();
    ::chmod(file.constData(), 0444);
    QTest::mouseClick(Widget(Form2->Button1), Qt::LeftButton);
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_TRUE(Form2->Visible());

    ::chmod(file.constData(), 0644);
    Form2->CheckBox1->setChecked(true);
    QTest::mouseClick(Widget(Form2->Button1), Qt::LeftButton);
    EXPECT_EQ(watcher_->boxes().size(), 1u);
    EXPECT_TRUE(Form4->Visible());
    const std::vector<std::uint8_t> bytes = ReadFile(path("gold.gs0"));
    using namespace support::layout;
    EXPECT_EQ(support::Bytes(bytes.begin() + MoneyOffset, bytes.begin() + MoneyOffset + MoneySize),
              support::Bytes(std::begin(MaxMoney), std::end(MaxMoney)));
}
