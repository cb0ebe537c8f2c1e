// The ways in that only Linux has: running without a display, Qt's own
// options, Wine's drive letters, and drags as Qt delivers them (a list of
// URLs, text), which a window takes or refuses while the drag is still on.
#include "../CommandLineTest.h"
#include "../Driver.h"
#include "../WindowTest.h"

#include "Gestures.h"

#include "toolkit/qt/Widgets.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <QtGlobal>

#include <sys/resource.h>

#include <optional>
#include <string>

namespace {

QWidget* Widget(const toolkit::TControl* control)
{
    return toolkit::qt::WidgetOf(control);
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

TEST(CommandLine, WithoutADisplayAndWithQtsOwnOptions)
{
    // No display at all, and no platform named.
    const driver::Environment none = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}};
    const auto withoutDisplay = [&](const std::optional<std::string>& platform) {
        driver::Environment environment = none;
        environment.back().second = platform;
        return environment;
    };
    const std::string noDisplay = "marlquill: no display found";
    std::vector<ProgramCase> cases = {
        {{"-style", "fusion", "--version"}, {}, 0, VersionText, {}, "(Qt's own options pass)"},
        // Without a display: one line that says how to run it on a virtual one.
        {{}, none, 1, {}, noDisplay, "without a display"},
        {{"gold.gs0"}, none, 1, {}, noDisplay, "without a display"},
        {{}, withoutDisplay("xcb"), 1, {}, noDisplay, "without a display, QT_QPA_PLATFORM=xcb"},
        {{"--help"}, none, 0, "Usage: ", {}, "without a display"},
        {{"--version"}, none, 0, VersionText, {}, "without a display"},
        {{"--bogus"}, none, 2, {}, "marlquill: Unknown option 'bogus'", "without a display"},
        // A platform that needs no display.
        {{}, withoutDisplay("offscreen"), std::nullopt, {}, {}, "without a display, QT_QPA_PLATFORM=offscreen"},
        {{"-platform", "offscreen"}, none, std::nullopt, {}, {}, "without a display"},
        {{}, withoutDisplay("wayland;offscreen"), std::nullopt, {}, {},
         "without a display, QT_QPA_PLATFORM=wayland;offscreen"},
    };
    if (driver::OnRealDisplay()) // a display named on the command line instead
        cases.push_back({{"-display", qEnvironmentVariable("DISPLAY").toStdString()}, withoutDisplay("xcb"),
                         std::nullopt, {}, {}, "without DISPLAY, QT_QPA_PLATFORM=xcb"});
    for (const ProgramCase& c : cases) {
        const driver::ProgramRun run = ExpectProgramRun(c);
        if (c.err == noDisplay) {
            EXPECT_NE(run.err.find("xvfb-run -a marlquill"), std::string::npos) << run.err;
        }
    }
}

// A display that is named but has no X server behind it (a number no server
// uses here, or an ssh session whose forwarding is off): the same one line
// and status as without a display, and no crash that leaves a core file.
TEST(CommandLine, ADisplayWithNoServerBehindIt)
{
    // The first display number from 99 on with neither a socket nor a lock.
    const QString sockets = [] {
        QFile table(QStringLiteral("/proc/net/unix"));
        return table.open(QIODevice::ReadOnly) ? QString::fromLatin1(table.readAll()) : QString();
    }();
    int number = 99;
    const auto taken = [&](int n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        return QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
               sockets.contains(socket + QLatin1Char('\n'));
    };
    while (taken(number))
        ++number;
    const std::string display = ":" + std::to_string(number);

    // A crash would leave its core file in the working folder.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const InFolder inFolder(folder.path().toStdString());
    rlimit coreLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &coreLimit), 0);
    const rlimit before = coreLimit;
    coreLimit.rlim_cur = coreLimit.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &coreLimit), 0);

    const std::string line = "marlquill: cannot open the display " + display;
    const driver::Environment onThatDisplay = {
        {"DISPLAY", display}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}};
    const driver::Environment onXcb = {
        {"DISPLAY", display}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", "xcb"}};
    const driver::Environment noDisplay = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}};
    const std::vector<ProgramCase> cases = {
        {{}, onThatDisplay, 1, {}, line + " (named by DISPLAY)", "DISPLAY names no server"},
        {{"gold.gs0"}, onThatDisplay, 1, {}, line + " (named by DISPLAY)", "DISPLAY names no server"},
        {{}, onXcb, 1, {}, line + " (named by DISPLAY)", "DISPLAY names no server, QT_QPA_PLATFORM=xcb"},
        {{"-display", display}, noDisplay, 1, {}, line + " (named by -display)", "without DISPLAY"},
        {{"--version"}, onThatDisplay, 0, VersionText, {}, "DISPLAY names no server"},
        {{"-platform", "offscreen"}, onThatDisplay, std::nullopt, {}, {}, "DISPLAY names no server"},
    };
    for (const ProgramCase& c : cases) {
        const driver::ProgramRun run = ExpectProgramRun(c);
        if (c.status == 1) {
            EXPECT_NE(run.err.find("; to run it on a virtual display: xvfb-run -a marlquill\n"), std::string::npos)
                << run.err;
        }
        EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            << "the run left a file behind, such as a core file";
    }
    setrlimit(RLIMIT_CORE, &before);
}

// Drive-letter paths are kept as given, for Wine's drive mapping to find;
// Qt's own options pass.
TEST_F(CommandLineTest, ADriveLetterPathOnTheCommandLineIsForWinesDrives)
{
    WriteFile(path("gold.gs0"), {1, 2, 3});
    const InFolder inTestFolder(dir_.path());
    const struct {
        std::vector<std::string> arguments;
        std::string shown;
    } cases[] = {
        {{"-style", "fusion", "gold.gs0"}, path("gold.gs0")},
        {{"d:\\gold.gs0"}, "d:\\gold.gs0"},
        {{"D:/gold.gs0"}, "D:/gold.gs0"},
        {{"c:\\Users\\Jos\u00e9\\\u65e5\u672c\\gold.gs0"}, "c:\\Users\\Jos\u00e9\\\u65e5\u672c\\gold.gs0"},
        {{"d:gold.gs0"}, path("d:gold.gs0")}, // no drive-letter path: a relative one
    };
    for (const auto& c : cases)
        EXPECT_EQ(step1Shows(c.arguments), c.shown);
}

// A drag names its files as a list of URLs, one a line; the window says at
// once, while the drag is over it, whether it would take the drop.
TEST_F(WindowTest, Step1SaysWhileTheDragIsOverItWhetherItTakesTheDrop)
{
    WriteFile(path("gold.gs0"), {1, 2, 3});
    WriteFile(path("my gold.gs0"), {1, 2, 3});
    startProgram();
    const auto uri = [](const std::string& file) { return QUrl::fromLocalFile(Q(file)).toEncoded(); };
    const QByteArray gold = uri(path("gold.gs0"));
    const struct {
        const char* what;
        QByteArray uriList;
        QString text;
        QPoint at;
        std::string taken; // empty: refused
    } cases[] = {
        {"one local file on the path field", gold + "\r\n", {}, QPoint(100, 98), path("gold.gs0")},
        {"one local file on the band", gold + "\r\n", {}, QPoint(400, 20), path("gold.gs0")},
        {"a name with a space, percent-encoded", uri(path("my gold.gs0")) + "\r\n", {}, QPoint(100, 98),
         path("my gold.gs0")},
        {"a file on the host localhost", "file://localhost" + QFile::encodeName(Q(path("gold.gs0"))) + "\r\n", {},
         QPoint(100, 98), path("gold.gs0")},
        {"two files", gold + "\r\n" + uri(path("other.gs0")) + "\r\n", {}, QPoint(100, 98), {}},
        {"a folder", uri(dir_.path()) + "\r\n", {}, QPoint(100, 98), {}},
        {"a file on another machine", "file://server/share/gold.gs0\r\n", {}, QPoint(100, 98), {}},
        {"a remote address", "https://example.org/gold.gs0\r\n", {}, QPoint(100, 98), {}},
        {"text", {}, Q(path("gold.gs0")), QPoint(100, 98), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form1->Edit1->setText("before");
        QMimeData data;
        if (!c.uriList.isEmpty())
            data.setData("text/uri-list", c.uriList);
        if (!c.text.isEmpty())
            data.setText(c.text);
        EXPECT_EQ(gestures::DropOn(Widget(Form1), c.at, &data), !c.taken.empty());
        EXPECT_EQ(Form1->Edit1->Text(), c.taken.empty() ? std::string("before") : c.taken);
    }
    // Only Step 1 takes drops.
    Form2->Show();
    ASSERT_TRUE(driver::WaitUntilShown(Form2));
    QMimeData data;
    data.setData("text/uri-list", gold + "\r\n");
    EXPECT_FALSE(gestures::DropOn(Widget(Form2), QPoint(100, 150), &data));
}

TEST_F(WindowTest, BrowseIsDrawnInTheFontOfNext)
{
    startProgram();
    EXPECT_EQ(Widget(Form1->Button2)->font(), Widget(Form1->Button1)->font());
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
        file_ = prefix.filePath("drive_c/Games/Emulator/GameBoy/Emulator1/Save/gold.gs0").toStdString();
        SaveStateFixture fixture;
        fixture.main = {{18, 5}}; // Potion x5
        fixture.balls = {{2, 1}}; // Ultra Ball x1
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
    std::string file_;
};

TEST_F(WineTest, TheDefaultTextReachesTheSaveStateBelowTheWinePrefix)
{
    startProgram();
    EXPECT_EQ(Form1->Edit1->Text(), DefaultText);
    ASSERT_TRUE(driver::WaitFor([] { return Form1->Button1->Enabled(); }, 500));
    goToStep2();
    ASSERT_FALSE(Form2->ListBox1->Items().empty());
    ASSERT_FALSE(Form2->ListBox3->Items().empty());
    EXPECT_EQ(Form2->ListBox1->Items().at(0), "Potion");
    EXPECT_EQ(Form2->ListBox3->Items().at(0), "Ultra Ball");
    EXPECT_EQ(Form1->Edit1->Text(), DefaultText) << "the field keeps the text as typed";

    Form2->CheckBox1->setChecked(true);
    driver::Click(Form2->Button1);
    EXPECT_TRUE(driver::WaitFor([] { return Form4->Visible(); }, 1000));
    EXPECT_TRUE(watcher_->boxes().empty());
    const support::Bytes bytes = ReadFile(file_);
    ASSERT_GT(bytes.size(), size_t(support::layout::MoneyOffset));
    EXPECT_EQ(bytes[support::layout::MoneyOffset], support::layout::MaxMoney[0]);
}
