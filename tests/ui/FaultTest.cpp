// Strange files and files that change under the program, through the real
// windows: what the user is told, and that the file keeps its bytes wherever
// a write fails.
#include "Gestures.h"
#include "WindowTest.h"

#include "support/Model.h"
#include "support/SystemCalls.h"
#include "ui/ListBoxStrings.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString ChangedQuestion = "The save state has changed on disk since it was loaded, perhaps by the emulator. "
                                "Write the lists shown here over it?";
const QString IncompleteQuestion = "The item lists were not loaded completely from the save state. "
                                   "Write the lists shown here into it anyway?";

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
    bool asksFirst = false; // Next asks before writing over a changed file, and is answered Yes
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
         "Read beyond end of file.", true},
        {"MainCountGrownBeforeTheWrite", SaveStateIn, Nothing,
         [](const QString& p) { SetByte(p, layout::MainCountOffset, 3); }, true, {}, "List index out of bounds (2)", true},
        {"BallCountGrownBeforeTheWrite", SaveStateIn, Nothing,
         [](const QString& p) { SetByte(p, layout::BallCountOffset, 4); }, true, {}, "List index out of bounds (2)", true},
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
    watcher_->answer = toolkit::TAnswer::Yes;
    QTest::mouseClick(Widget(Form2->Button1), Qt::LeftButton);

    if (c.asksFirst) {
        ASSERT_TRUE(watcher_->waitForBoxes(boxes + 2));
        EXPECT_EQ(watcher_->boxes()[boxes].kind, "QuestionBox");
        EXPECT_EQ(watcher_->boxes()[boxes].text, ChangedQuestion);
    } else {
        ASSERT_TRUE(watcher_->waitForBoxes(boxes + 1));
    }
    EXPECT_EQ(watcher_->boxes().size(), boxes + (c.asksFirst ? 2 : 1));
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

namespace {

// What today's write makes of file with the lists that Step 2 holds.
support::Bytes WrittenFromStep2(const support::Bytes& file, bool maxOutMoney)
{
    core::VectorItemLists lists;
    const std::pair<toolkit::TListBox*, core::StringList*> pairs[] = {{Form2->ListBox1, &lists.mainNames},
                                                                {Form2->ListBox2, &lists.mainQuantities},
                                                                {Form2->ListBox3, &lists.ballNames},
                                                                {Form2->ListBox4, &lists.ballQuantities}};
    for (const auto& [listBox, list] : pairs) {
        const ui::ListBoxStrings entries(listBox);
        for (int i = 0; i < entries.count(); ++i)
            list->add(entries.get(i));
    }
    const support::WriteModel write = support::ModelWrite(file, lists, maxOutMoney);
    EXPECT_EQ(write.outcome, support::WriteOutcome::Written) << "the case itself";
    return write.bytes;
}

QStringList Step2Entries()
{
    QStringList texts;
    for (const toolkit::TListBox* list : {Form2->ListBox1, Form2->ListBox2, Form2->ListBox3, Form2->ListBox4})
        texts << Entries(list) << "|";
    return texts;
}

// Two main entries and one ball, so that the placeholder ball that a load
// stopped in the main list leaves has an entry to land on.
SaveStateFixture TwoItemsOneBall()
{
    SaveStateFixture f;
    f.main = {{18, 5}, {32, 2}};
    f.balls = {{4, 1}};
    return f;
}

void Replace(const QString& path, const SaveStateFixture& fixture)
{
    const QString other = path + ".new";
    WriteFile(other, fixture.bytes());
    ASSERT_EQ(::rename(Native(other).constData(), Native(path).constData()), 0);
}

// Lists that do not describe the file on disk when Next is pressed.
struct NotAsLoaded {
    const char* name;
    SaveStateFixture loaded;                              // the file when Step 1's Next is pressed
    std::function<void(const QString&)> beforeLoad;       // right after that Next
    std::function<void(const QString&)> beforeWrite;      // after the load
    QString loadMessage;                                  // empty: the load completes
    QString question;
};

void PrintTo(const NotAsLoaded& row, std::ostream* out)
{
    *out << row.name;
}

std::vector<NotAsLoaded> NotAsLoadedRows()
{
    namespace layout = support::layout;
    // Ends after main entry 0: the ball pair keeps its placeholder entry.
    SaveStateFixture cutInTheMainList = TwoItemsOneBall();
    cutInTheMainList.size = layout::quantityOffset(layout::MainEntriesOffset, 0) + 1;
    return {
        {"AnEntryChangedOnDisk", TwoItemsOneBall(), Nothing,
         [](const QString& p) { SetByte(p, layout::quantityOffset(layout::MainEntriesOffset, 0), 77); }, {},
         ChangedQuestion},
        {"ReplacedByAnotherFile", TwoItemsOneBall(), Nothing,
         [](const QString& p) {
             SaveStateFixture other = TwoItemsOneBall();
             other.balls = {{2, 9}};
             Replace(p, other);
         },
         {}, ChangedQuestion},
        {"LoadFailedAtTheOpen", TwoItemsOneBall(), [](const QString& p) { QFile::remove(p); },
         [](const QString& p) {
             SaveStateFixture mended = TwoItemsOneBall();
             mended.main = {};
             WriteFile(p, mended.bytes());
         },
         "File not found.", IncompleteQuestion},
        {"LoadStoppedInTheMainList", cutInTheMainList, Nothing,
         [](const QString& p) {
             // Since written out whole, with one main entry.
             SaveStateFixture whole = TwoItemsOneBall();
             whole.main = {{18, 5}};
             WriteFile(p, whole.bytes());
         },
         "Read beyond end of file.", IncompleteQuestion},
    };
}

} // namespace

class NotAsLoadedTest : public WindowTest, public ::testing::WithParamInterface<NotAsLoaded> {};

// No writes nothing and leaves Step 2 as it was, as often as Next is
// pressed; Yes writes Step 2's lists as they are and goes on to Step 3.
TEST_P(NotAsLoadedTest, NextAsksAndWritesOnlyOnYes)
{
    const NotAsLoaded& c = GetParam();
    const QString file = path("gold.gs0");
    WriteFile(file, c.loaded.bytes());
    startProgram();
    enterPath(file);
    QTest::mouseClick(Widget(Form1->Button1), Qt::LeftButton);
    c.beforeLoad(file);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form2->Timer2->Enabled(); }, 2000));
    size_t boxes = 0;
    if (!c.loadMessage.isEmpty()) {
        ASSERT_TRUE(watcher_->waitForBoxes(1));
        EXPECT_EQ(watcher_->boxes()[0].text, c.loadMessage);
        boxes = 1;
    }
    ASSERT_EQ(watcher_->boxes().size(), boxes);
    c.beforeWrite(file);
    const support::Bytes before = ReadFile(file);
    const QStringList entries = Step2Entries();
    Form2->CheckBox1->setChecked(true);

    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        QTest::mouseClick(Widget(Form2->Button1), Qt::LeftButton);
        ASSERT_TRUE(watcher_->waitForBoxes(boxes + 1));
        ASSERT_EQ(watcher_->boxes().size(), boxes + 1);
        const ModalWatcher::Box& box = watcher_->boxes().back();
        EXPECT_EQ(box.kind, "QuestionBox");
        EXPECT_EQ(box.caption, "Marlquill");
        EXPECT_EQ(box.text, c.question);
        EXPECT_EQ(box.defaultButton, "No");
        ++boxes;
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_TRUE(Form2->Visible());
        EXPECT_FALSE(Form4->Visible());
        EXPECT_EQ(Step2Entries(), entries);
    }

    watcher_->answer = toolkit::TAnswer::Yes;
    QTest::mouseClick(Widget(Form2->Button1), Qt::LeftButton);
    ASSERT_TRUE(watcher_->waitForBoxes(boxes + 1));
    EXPECT_EQ(watcher_->boxes().back().kind, "QuestionBox");
    EXPECT_EQ(ReadFile(file), WrittenFromStep2(before, true));
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(Form4->Visible());
    QTest::qWait(50);
    EXPECT_EQ(watcher_->boxes().size(), boxes + 1) << "no box after the question";
}

INSTANTIATE_TEST_SUITE_P(Rows, NotAsLoadedTest, ::testing::ValuesIn(NotAsLoadedRows()),
                         [](const ::testing::TestParamInfo<NotAsLoaded>& row) { return std::string(row.param.name); });

namespace {

QPushButton* BoxButton(QWidget* box, const char* name)
{
    return box->findChild<QPushButton*>(QString::fromLatin1(name));
}

// A user's answer to the question, given through the platform.
struct Answering {
    const char* name;
    std::function<void(QWidget* box)> gesture;
    toolkit::TAnswer answer;
};

void PrintTo(const Answering& row, std::ostream* out)
{
    *out << row.name;
}

const Answering Answerings[] = {
    {"Escape", [](QWidget*) { gestures::Type({"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b"}); },
     toolkit::TAnswer::No},
    {"Enter", [](QWidget*) { gestures::Type({"Return", Qt::Key_Return, Qt::NoModifier, "\r"}); },
     toolkit::TAnswer::No},
    {"CloseButton", [](QWidget* box) { gestures::CloseFromTitleBar(box); }, toolkit::TAnswer::No},
    {"ClickNo", [](QWidget* box) { gestures::Click(BoxButton(box, "No"), BoxButton(box, "No")->rect().center()); },
     toolkit::TAnswer::No},
    {"ClickYes",
     [](QWidget* box) { gestures::Click(BoxButton(box, "Yes"), BoxButton(box, "Yes")->rect().center()); },
     toolkit::TAnswer::Yes},
};

} // namespace

class AnsweringTest : public WindowTest, public ::testing::WithParamInterface<Answering> {};

TEST_P(AnsweringTest, TheQuestionIsAnsweredAsTheUserMeant)
{
    const Answering& c = GetParam();
    const QString file = path("gold.gs0");
    WriteFile(file, TwoOfEach().bytes());
    startProgram();
    enterPath(file);
    goToStep2();
    ASSERT_TRUE(watcher_->boxes().empty());
    SetByte(file, support::layout::MainCountOffset, 1);
    const support::Bytes before = ReadFile(file);

    watcher_->answerBy = [&](QWidget* box) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(box)); // the keys go to the box
        c.gesture(box);
    };
    QTest::mouseClick(Widget(Form2->Button1), Qt::LeftButton);
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_EQ(watcher_->boxes()[0].kind, "QuestionBox");
    EXPECT_FALSE(watcher_->boxes()[0].closedByWatcher) << "the gesture did not close the box";
    if (c.answer == toolkit::TAnswer::Yes) {
        EXPECT_EQ(ReadFile(file), WrittenFromStep2(before, false));
        EXPECT_TRUE(Form4->Visible());
        EXPECT_FALSE(Form2->Visible());
    } else {
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_TRUE(Form2->Visible());
        EXPECT_FALSE(Form4->Visible());
    }
}

INSTANTIATE_TEST_SUITE_P(Answerings, AnsweringTest, ::testing::ValuesIn(Answerings),
                         [](const ::testing::TestParamInfo<Answering>& row) { return std::string(row.param.name); });
