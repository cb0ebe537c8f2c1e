// The ways a user names the save state besides typing it: the command line,
// a drop from a file manager, the Browse... button, and Wine's drive letters.
#include "Gestures.h"
#include "UiRun.h"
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
    std::optional<int> status; // nothing: still running, with its windows open
    bool crashed;
    QString out, err;
};

// How a case's program finds its display.
struct Screen {
    bool display = true;          // DISPLAY and WAYLAND_DISPLAY as this run has them, else unset
    const char* qpa = "offscreen"; // QT_QPA_PLATFORM; nullptr: unset
};

// The program itself, on the offscreen platform unless the case says
// otherwise. One expected to open its windows is given a moment to fail
// instead, then ended.
ProgramRun RunProgram(const QStringList& arguments, const Screen& screen, bool opensWindows)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!screen.display) {
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
    }
    if (screen.qpa)
        environment.insert("QT_QPA_PLATFORM", screen.qpa);
    else
        environment.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MARLQUILL_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForStarted(5000));
    const bool ended = program.waitForFinished(opensWindows ? 1500 : 10000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    return {ended ? std::optional<int>(program.exitCode()) : std::nullopt,
            ended && program.exitStatus() == QProcess::CrashExit,
            QString::fromLocal8Bit(program.readAllStandardOutput()),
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

TEST(CommandLine, HelpVersionMistakesAndAMissingDisplayEndTheProgramAtOnce)
{
    const Screen none{false, nullptr};
    const QString noDisplay = "marlquill: no display found";
    struct Case {
        QStringList arguments;
        Screen screen;
        std::optional<int> status; // nothing: it opens its windows
        QString out;               // the start of what it prints
        QString err;               // the start of its one line on standard error
    };
    std::vector<Case> cases = {
        {{"--help"}, {}, 0, "Usage: ", {}},
        {{"-h"}, {}, 0, "Usage: ", {}},
        {{"--version"}, {}, 0, VersionText, {}},
        {{"--bogus"}, {}, 2, {}, "marlquill: "},
        {{"--help-all"}, {}, 2, {}, "marlquill: Unknown option 'help-all'"}, // Qt's options are not listed
        {{"a.gs0", "b.gs0"}, {}, 2, {}, "marlquill: "},
        {{"-style", "fusion", "--version"}, {}, 0, VersionText, {}}, // Qt's own options pass
        // Without a display: one line that says how to run it on a virtual one.
        {{}, none, 1, {}, noDisplay},
        {{"gold.gs0"}, none, 1, {}, noDisplay},
        {{}, {false, "xcb"}, 1, {}, noDisplay},
        {{"--help"}, none, 0, "Usage: ", {}},
        {{"--version"}, none, 0, VersionText, {}},
        {{"--bogus"}, none, 2, {}, "marlquill: Unknown option 'bogus'"},
        // A platform that needs no display.
        {{}, {false, "offscreen"}, std::nullopt, {}, {}},
        {{"-platform", "offscreen"}, none, std::nullopt, {}, {}},
        {{}, {false, "wayland;offscreen"}, std::nullopt, {}, {}},
    };
    if (OnRealX()) // a display named on the command line instead
        cases.push_back({{"-display", qEnvironmentVariable("DISPLAY")}, {false, "xcb"}, std::nullopt, {}, {}});
    for (const Case& c : cases) {
        SCOPED_TRACE((c.arguments.join(' ') + (c.screen.display ? "" : " without a display") +
                      (c.screen.qpa ? QString(", QT_QPA_PLATFORM=") + c.screen.qpa : QString()))
                         .toStdString());
        const ProgramRun run = RunProgram(c.arguments, c.screen, !c.status);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_FALSE(run.crashed);
        EXPECT_TRUE(run.out.startsWith(c.out)) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains("help-all")) << run.out.toStdString();
        if (!c.err.isEmpty()) {
            EXPECT_TRUE(run.err.startsWith(c.err)) << run.err.toStdString();
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        } else {
            EXPECT_FALSE(run.err.contains("marlquill: ")) << run.err.toStdString();
        }
        if (c.err == noDisplay) {
            EXPECT_TRUE(run.err.contains("xvfb-run -a marlquill")) << run.err.toStdString();
        }
    }
}

TEST_F(WindowTest, AFileOnTheCommandLineOpensInStep1)
{
    WriteFile(path("gold.gs0"), {1, 2, 3});
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    // A Wine prefix whose drive d: is this test's folder.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("prefix/dosdevices"));
    ASSERT_TRUE(QFile::link("../..", path("prefix/dosdevices/d:")));
    qputenv("WINEPREFIX", QFile::encodeName(path("prefix")));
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
        {{"d:\\gold.gs0"}, "d:\\gold.gs0", true},          // a Windows path, as given, for Wine's drives
        {{"D:/gold.gs0"}, "D:/gold.gs0", true},
        {{"d:gold.gs0"}, path("d:gold.gs0"), false},      // no drive-letter path: a relative one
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
    qunsetenv("WINEPREFIX");
}

TEST_F(WindowTest, Step1TakesASingleLocalFileDroppedAnywhereOnIt)
{
    WriteFile(path("gold.gs0"), {1, 2, 3});
    WriteFile(path("my gold.gs0"), {1, 2, 3});
    startProgram();
    // A file manager's drop: a list of URLs, one a line.
    const auto uri = [](const QString& file) { return QUrl::fromLocalFile(file).toEncoded(); };
    const QByteArray gold = uri(path("gold.gs0"));
    const struct {
        const char* what;
        QByteArray uriList;
        QString text;
        QPoint at;
        QString taken; // empty: refused
    } cases[] = {
        {"one local file on the path field", gold + "\r\n", {}, QPoint(100, 98), path("gold.gs0")},
        {"one local file on the band", gold + "\r\n", {}, QPoint(400, 20), path("gold.gs0")},
        {"a name with a space, percent-encoded", uri(path("my gold.gs0")) + "\r\n", {}, QPoint(100, 98),
         path("my gold.gs0")},
        {"a file on the host localhost", "file://localhost" + QFile::encodeName(path("gold.gs0")) + "\r\n", {},
         QPoint(100, 98), path("gold.gs0")},
        {"two files", gold + "\r\n" + uri(path("other.gs0")) + "\r\n", {}, QPoint(100, 98), {}},
        {"a folder", uri(dir_.path()) + "\r\n", {}, QPoint(100, 98), {}},
        {"a file on another machine", "file://server/share/gold.gs0\r\n", {}, QPoint(100, 98), {}},
        {"a remote address", "https://example.org/gold.gs0\r\n", {}, QPoint(100, 98), {}},
        {"text", {}, path("gold.gs0"), QPoint(100, 98), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form1->Edit1->setText("before");
        QMimeData data;
        if (!c.uriList.isEmpty())
            data.setData("text/uri-list", c.uriList);
        if (!c.text.isEmpty())
            data.setText(c.text);
        EXPECT_EQ(DropOn(Widget(Form1), c.at, &data), !c.taken.isEmpty());
        EXPECT_EQ(Q(Form1->Edit1->Text()), c.taken.isEmpty() ? QString("before") : c.taken);
    }
    // Only Step 1 takes drops.
    Form2->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget(Form2)));
    QMimeData data;
    data.setData("text/uri-list", gold + "\r\n");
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
