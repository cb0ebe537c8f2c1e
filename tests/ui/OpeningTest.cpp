// The ways a user names the save state besides typing it: the command line,
// a drop from a file manager, the Browse... button, and Wine's drive letters.
#include "Gestures.h"
#include "WindowTest.h"

#include "ui/CommandLine.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QUrl>
#include <QWindow>

#include <optional>

namespace {

const QString DefaultText = "c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0";

// What --version prints: the version, then the copyright and the licence as
// GNU programs state them.
const QString VersionText = "marlquill 1.0.0\n"
                            "Copyright (C) 2026 The Marlquill developers\n"
                            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                            "This is free software: you are free to change and redistribute it.\n"
                            "There is NO WARRANTY, to the extent permitted by law.\n";

struct ProgramRun {
    int status;
    QString out, err;
};

// The program itself, started on the offscreen platform.
ProgramRun RunProgram(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MARLQUILL_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForStarted(5000));
    const bool ended = program.waitForFinished(5000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    EXPECT_TRUE(ended) << "still running: it opened its windows";
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

// Drags mime data onto a window at a point of its client area and drops it
// there, as the platform's drag and drop delivers it to the window.
bool DropOn(QWidget* window, const QPoint& at, QMimeData* data)
{
    QWindow* handle = window->windowHandle();
    const QPoint where = at;
    QDragEnterEvent enter(where, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &enter);
    QDragMoveEvent move(where, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(handle, &leave);
        return false;
    }
    QDropEvent drop(where, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &drop);
    return drop.isAccepted();
}

} // namespace

TEST(CommandLine, HelpVersionAndMistakesEndTheProgramAtOnce)
{
    const struct {
        QStringList arguments;
        int status;
        QString out; // the start of what it prints, or all of it
        bool errorLine;
    } cases[] = {
        {{"--help"}, 0, "Usage: ", false},
        {{"-h"}, 0, "Usage: ", false},
        {{"--version"}, 0, VersionText, false},
        {{"--bogus"}, 2, {}, true},
        {{"a.gs0", "b.gs0"}, 2, {}, true},
        {{"-style", "fusion", "--version"}, 0, VersionText, false}, // Qt's own options pass
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.out.startsWith(c.out)) << run.out.toStdString();
        if (c.errorLine) {
            EXPECT_TRUE(run.err.startsWith("marlquill: ")) << run.err.toStdString();
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        }
    }
}

TEST_F(WindowTest, AFileOnTheCommandLineOpensInStep1)
{
    WriteFile(path("gold.gs0"), {1, 2, 3});
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    const struct {
        std::vector<std::string> arguments;
        QString shown;
        bool next;
    } cases[] = {
        {{}, DefaultText, false},
        {{path("gold.gs0").toStdString()}, path("gold.gs0"), true},
        {{"gold.gs0"}, path("gold.gs0"), true},          // relative to the working folder
        {{"-style", "fusion", "gold.gs0"}, path("gold.gs0"), true},
        {{"missing.gs0"}, path("missing.gs0"), false},   // shown, and Next stays disabled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        restartProgram();
        std::vector<std::string> texts{"marlquill"};
        texts.insert(texts.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& text : texts)
            argv.push_back(text.data());
        const StartRequest request = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        ASSERT_FALSE(request.exitStatus);
        OpenAtStart(request);
        startProgram();
        EXPECT_EQ(Q(Form1->Edit1->Text()), c.shown);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form1->Button1->Enabled() == c.next; }, 500));
        EXPECT_FALSE(Form2->Visible()) << "nothing is read before the user presses Next";
    }
    QDir::setCurrent(previous);
}

TEST_F(WindowTest, Step1TakesASingleLocalFileDroppedAnywhereOnIt)
{
    WriteFile(path("gold.gs0"), {1, 2, 3});
    startProgram();
    const QUrl file = QUrl::fromLocalFile(path("gold.gs0"));
    const struct {
        const char* what;
        QList<QUrl> urls;
        QString text;
        QPoint at;
        bool taken;
    } cases[] = {
        {"one local file on the path field", {file}, {}, QPoint(100, 98), true},
        {"one local file on the band", {file}, {}, QPoint(400, 20), true},
        {"two files", {file, QUrl::fromLocalFile(path("other.gs0"))}, {}, QPoint(100, 98), false},
        {"a remote address", {QUrl("https://example.org/gold.gs0")}, {}, QPoint(100, 98), false},
        {"text", {}, path("gold.gs0"), QPoint(100, 98), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form1->Edit1->setText("before");
        QMimeData data;
        if (!c.urls.isEmpty())
            data.setUrls(c.urls);
        if (!c.text.isEmpty())
            data.setText(c.text);
        EXPECT_EQ(DropOn(Widget(Form1), c.at, &data), c.taken);
        EXPECT_EQ(Q(Form1->Edit1->Text()), c.taken ? path("gold.gs0") : QString("before"));
    }
    // Only Step 1 takes drops.
    Form2->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget(Form2)));
    QMimeData data;
    data.setUrls({file});
    EXPECT_FALSE(DropOn(Widget(Form2), QPoint(100, 150), &data));
}

TEST_F(WindowTest, BrowseSitsBesideThePathFieldAndFollowsItInTheTabOrder)
{
    startProgram();
    EXPECT_EQ(Form1->Button2->Bounds(), toolkit::Rect(453, 87, 57, 23));
    EXPECT_EQ(Form1->Button2->Caption(), "Browse...");
    EXPECT_EQ(Widget(Form1->Button2)->font(), Widget(Form1->Button1)->font());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form1)));
    Form1->Edit1->SetFocus();
    gestures::Type({"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"});
    EXPECT_TRUE(Form1->Button2->Focused());
}

TEST_F(WindowTest, BrowseChoosesAFileOrChangesNothing)
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QDir(dir_.path()).mkdir("save");
    const QString save = QDir(dir_.path()).filePath("save");
    WriteFile(QDir(save).filePath("gold.gs1"), {1});
    startProgram();
    const QStringList filters = {"Save states (*.gs0 *.gs1 *.gs2 *.gs3 *.gs4 *.gs5 *.gs6 *.gs7 *.gs8 *.gs9)",
                                 "All files (*)"};
    const struct {
        const char* what;
        QString field;        // the path field beforehand
        QString startsIn;     // the folder the chooser opens in
        std::optional<QString> choose; // nothing: cancel
        QString after;
    } cases[] = {
        {"a file in the field's folder", QDir(save).filePath("gold.gs0"), save, QDir(save).filePath("gold.gs1"),
         QDir(save).filePath("gold.gs1")},
        {"cancelled", QDir(save).filePath("gold.gs0"), save, std::nullopt, QDir(save).filePath("gold.gs0")},
        {"the default text starts at home", DefaultText, QDir::homePath(), std::nullopt, DefaultText},
        {"a folder that does not exist starts at home", path("nowhere/gold.gs0"), QDir::homePath(), std::nullopt,
         path("nowhere/gold.gs0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form1->Edit1->setText(S(c.field));
        bool answered = false;
        watcher_->closeWhen = [&] { return answered; };
        QTimer::singleShot(100, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->nameFilters(), filters);
            EXPECT_EQ(QDir(chooser->directory()).absolutePath(), QDir(c.startsIn).absolutePath());
            answered = true;
            if (c.choose) {
                // Typed into the chooser's name field and confirmed, as a user does.
                auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(name, nullptr);
                name->setText(*c.choose);
                QTest::keyClick(name, Qt::Key_Return);
            } else {
                chooser->reject();
            }
        });
        QTest::mouseClick(Widget(Form1->Button2), Qt::LeftButton);
        EXPECT_TRUE(answered);
        EXPECT_EQ(Form1->Edit1->Text(), c.after.toStdString());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// A Wine prefix as winecfg leaves it, with the save state where the default
// text names it, in other case on disk.
class WineTest : public WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix_.isValid());
        QDir prefix(prefix_.path());
        ASSERT_TRUE(prefix.mkpath("drive_c/Games/Emulator/GameBoy/Emulator1/Save"));
        ASSERT_TRUE(prefix.mkpath("dosdevices"));
        ASSERT_TRUE(QFile::link("../drive_c", prefix.filePath("dosdevices/c:")));
        file_ = prefix.filePath("drive_c/Games/Emulator/GameBoy/Emulator1/Save/gold.gs0");
        SaveStateFixture fixture;
        fixture.main = {{18, 5}};  // Potion x5
        fixture.balls = {{2, 1}};  // Ultra Ball x1
        WriteFile(file_, fixture.bytes());
        qputenv("WINEPREFIX", QFile::encodeName(prefix_.path()));
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        qunsetenv("WINEPREFIX");
    }

    QTemporaryDir prefix_;
    QString file_;
};

TEST_F(WineTest, TheDefaultTextReachesTheSaveStateBelowTheWinePrefix)
{
    startProgram();
    EXPECT_EQ(Q(Form1->Edit1->Text()), DefaultText);
    ASSERT_TRUE(QTest::qWaitFor([] { return Form1->Button1->Enabled(); }, 500));
    goToStep2();
    EXPECT_EQ(Q(Form2->ListBox1->Items().at(0)), "Potion");
    EXPECT_EQ(Q(Form2->ListBox3->Items().at(0)), "Ultra Ball");
    EXPECT_EQ(Q(Form1->Edit1->Text()), DefaultText) << "the field keeps the text as typed";

    Form2->CheckBox1->setChecked(true);
    QTest::mouseClick(Widget(Form2->Button1), Qt::LeftButton);
    EXPECT_TRUE(watcher_->boxes().empty());
    const support::Bytes bytes = ReadFile(file_);
    EXPECT_EQ(bytes[support::layout::MoneyOffset], support::layout::MaxMoney[0]);
}
