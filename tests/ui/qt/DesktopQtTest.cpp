// The desktop as Linux and X make it: the hints the windows give the window
// manager, the captions it draws, X's selection, Qt's scale factor, the
// desktop's palette and the style a user names.
#include "../Driver.h"
#include "../WindowTest.h"
#include "TwiceTheScale.h"

#include "Gestures.h"

#include "toolkit/qt/Widgets.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using toolkit::qt::ToQt;
using toolkit::qt::WidgetOf;

namespace {

// The title bar of a window as it is on the screen, by the frame the window
// manager says it has drawn (_NET_FRAME_EXTENTS: left, right, top, bottom);
// a null image while there is no frame yet.
QImage TitleBar(QWidget* window)
{
    const std::vector<std::uint32_t> frame = gestures::WindowProperty(window, "_NET_FRAME_EXTENTS");
    if (frame.size() != 4 || frame[2] == 0)
        return {};
    const QPoint client = window->mapToGlobal(QPoint(0, 0));
    const int left = int(frame[0]), right = int(frame[1]), top = int(frame[2]);
    return window->screen()
        ->grabWindow(0, client.x() - left, client.y() - top, window->width() + left + right, top)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The caption's pixels in a title bar: the smallest rectangle holding every
// pixel between the columns from and to whose colour is not the commonest of
// its row there (the bar's own colour, drawn as a vertical gradient).
QImage CaptionPixels(const QImage& bar, int from, int to)
{
    QRect found;
    for (int y = 0; y < bar.height(); ++y) {
        std::map<QRgb, int> counts;
        for (int x = from; x < to; ++x)
            ++counts[bar.pixel(x, y)];
        const QRgb background =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        for (int x = from; x < to; ++x) {
            if (bar.pixel(x, y) != background)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found.isEmpty() ? QImage() : bar.copy(found);
}

// Whether the image holds the part, pixel for pixel, somewhere.
bool Holds(const QImage& image, const QImage& part)
{
    for (int y = 0; y + part.height() <= image.height(); ++y) {
        for (int x = 0; x + part.width() <= image.width(); ++x) {
            bool same = true;
            for (int j = 0; same && j < part.height(); ++j) {
                for (int i = 0; same && i < part.width(); ++i)
                    same = image.pixel(x + i, y + j) == part.pixel(i, j);
            }
            if (same)
                return true;
        }
    }
    return false;
}

} // namespace

using DesktopQtTest = WindowTest;

// ---------------------------------------------------------------- X's selection

TEST_F(DesktopQtTest, AMiddleButtonPasteOfTheSelectionKeepsToOneLine)
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "the platform has no selection to paste";
    WriteFile(path("gold.gs0"), {1, 2, 3});
    const std::string file = path("gold.gs0");
    startProgram();
    ASSERT_TRUE(driver::WaitUntilActive(Form1));
    QGuiApplication::clipboard()->setText(ToQt(file + "\n"), QClipboard::Selection);
    Form1->Edit1->setText("");
    driver::ClickAt(Form1->Edit1, {10, 10}, driver::Button::Middle);
    EXPECT_EQ(Form1->Edit1->Text(), file);
}

// ---------------------------------------------------------------- keys for a hidden window

// Qt's X platform hands a key to the window it last took for the active one,
// which can be a dialog hidden since: Return, meant for the ball list in
// front, then came to the hidden Change Ball, whose "Save Now!" had the focus
// and stored its choice into the selected entry. The key is given here as
// the platform gives it, to the hidden dialog's native window.
TEST_F(DesktopQtTest, AKeyQtHandsToAHiddenDialogReachesTheWindowInFront)
{
    SaveStateFixture fixture;
    fixture.balls = {{1, 3}, {5, 10}};
    const support::Bytes original = fixture.bytes();
    WriteFile(path("gold.gs0"), original);
    startProgram();
    enterPath(path("gold.gs0"));
    goToStep2();
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::ClickEntry(Form2->ListBox3, 1);
    driver::Press("Return");
    ASSERT_TRUE(driver::WaitUntilActive(Form5));
    driver::ClickAt(Form5->ComboBox1, {20, 10});
    driver::Press("End");
    driver::Press("shift+Home");
    driver::Type("Great Ball");
    driver::Click(Form5->Button1); // "Save Now!" keeps the dialog's focus
    ASSERT_TRUE(driver::WaitFor([] { return !Form5->Visible(); }));
    ASSERT_EQ(Form2->ListBox3->Items().at(1), "Great Ball");
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::ClickEntry(Form2->ListBox3, 0);

    QWindow* hidden = WidgetOf(Form5)->windowHandle();
    ASSERT_NE(hidden, nullptr);
    QTest::keyClick(hidden, Qt::Key_Return);

    EXPECT_EQ(Form2->ListBox3->Items(), (std::vector<std::string>{"Master Ball", "Great Ball"}));
    EXPECT_EQ(Form2->ListBox4->Items(), (std::vector<std::string>{"3", "1"}));
    EXPECT_TRUE(driver::WaitUntilShown(Form5)) << "Return in the ball list opened no dialog";
}

// ---------------------------------------------------------------- frames the window manager draws

TEST_F(DesktopQtTest, ChangeItemAsksForACaptionOnlyUnderOpenbox)
{
    startProgram();
    Form3->Show();
    ASSERT_TRUE(WaitForPlacing(Form3));
    Form5->Show();
    ASSERT_TRUE(WaitForPlacing(Form5));
    QWidget* changeItem = WidgetOf(Form3);
    QWidget* changeBall = WidgetOf(Form5);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !gestures::WindowAtoms(changeItem, "_NET_WM_ALLOWED_ACTIONS").isEmpty(); }, 2000));

    // Motif: functions and decorations given; moving only; border and title.
    EXPECT_EQ(gestures::WindowProperty(changeItem, "_MOTIF_WM_HINTS"), (std::vector<std::uint32_t>{3, 4, 10, 0, 0}));
    EXPECT_EQ(gestures::WindowAtoms(changeItem, "_NET_WM_WINDOW_TYPE"), QStringList{"_NET_WM_WINDOW_TYPE_DIALOG"});
    // What the window manager then allows: openbox keeps minimize and close
    // for every window, whatever the hints; it takes away the rest.
    const QStringList allowed = gestures::WindowAtoms(changeItem, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_FALSE(allowed.contains(action)) << action;
    EXPECT_TRUE(allowed.contains("_NET_WM_ACTION_MOVE"));
    // The Change Ball dialog keeps its buttons.
    const QStringList ballAllowed = gestures::WindowAtoms(changeBall, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MINIMIZE"})
        EXPECT_TRUE(ballAllowed.contains(action)) << action;
}

TEST_F(DesktopQtTest, TheErrorBoxAndTheMessageDialogShowTheirWholeCaptionUnderOpenbox)
{
    // The caption as the window manager draws it where there is room enough:
    // in the title bar of an active window far wider than the caption needs,
    // away from its icon and buttons.
    QWidget wide;
    wide.setWindowTitle(ToQt(app_->Title()));
    wide.setFixedSize(600, 40);
    wide.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wide));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !TitleBar(&wide).isNull(); }, 5000));
    QTest::qWait(200);
    const QImage bar = TitleBar(&wide);
    const QImage caption = CaptionPixels(bar, 40, bar.width() - 120);
    ASSERT_FALSE(caption.isNull());
    wide.hide();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, 1000));

    const struct {
        const char* kind;
        std::string text;
        std::function<void()> show;
    } boxes[] = {
        {"ErrorBox", "File access denied.", [&] { app_->Dispatch([] { throw std::runtime_error("File access denied"); }); }},
        {"ErrorBox", "x.", [&] { app_->Dispatch([] { throw std::runtime_error("x"); }); }},
        {"MessageDialog", "OK", [] { toolkit::ShowMessage("OK"); }},
    };
    // The first box of a run can take a while to be framed on a busy machine.
    watcher_->longestOpenMs = 10000;
    for (const auto& b : boxes) {
        SCOPED_TRACE(std::string(b.kind) + ": " + b.text);
        const size_t seen = watcher_->boxes().size();
        bool whole = false;
        int frameWidth = 0;
        int buttons = 0;
        bool errorIcon = false;
        QElapsedTimer activeSince;
        int unfocusedPolls = 0;
        watcher_->closeWhen = [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || TitleBar(box).isNull())
                return false;
            if (!box->isActiveWindow()) {
                // Drawn as the active window, as the caption above was; a
                // busy window manager may not have given it the focus yet.
                if (unfocusedPolls++ % 40 == 0)
                    box->activateWindow();
                activeSince.invalidate();
                return false;
            }
            if (!activeSince.isValid())
                activeSince.start();
            if (activeSince.elapsed() < 200) // and drawn so
                return false;
            const QImage boxBar = TitleBar(box);
            frameWidth = boxBar.width();
            whole = Holds(boxBar, caption);
            buttons = int(box->findChildren<QPushButton*>().size());
            auto* message = qobject_cast<QMessageBox*>(box);
            errorIcon = message && message->icon() == QMessageBox::Critical;
            return true;
        };
        b.show();
        ASSERT_EQ(watcher_->boxes().size(), seen + 1);
        const auto& box = watcher_->boxes().back();
        EXPECT_TRUE(box.closeCondition) << "the box was never framed and active (" << unfocusedPolls
                                        << " polls without the focus)";
        EXPECT_EQ(box.kind, b.kind);
        EXPECT_EQ(box.caption, "Marlquill");
        EXPECT_EQ(box.text, b.text);
        EXPECT_TRUE(whole) << "caption cut in a frame " << frameWidth << " pixels wide";
        EXPECT_EQ(buttons, 1);
        EXPECT_EQ(errorIcon, box.kind == "ErrorBox");
    }
}

// ---------------------------------------------------------------- Qt's scale factor

using ScaledDesktopTest = TwiceTheScaleTest;

TEST_F(ScaledDesktopTest, AtTwiceTheScaleEveryWindowStaysOnTheScreen)
{
    ASSERT_EQ(WidgetOf(Form1)->devicePixelRatioF(), 2.0);
    for (toolkit::TForm* form : {static_cast<toolkit::TForm*>(Form1), static_cast<toolkit::TForm*>(Form2),
                                 static_cast<toolkit::TForm*>(Form3), static_cast<toolkit::TForm*>(Form4),
                                 static_cast<toolkit::TForm*>(Form5)}) {
        SCOPED_TRACE(form->Caption());
        form->Show();
        ASSERT_TRUE(WaitForPlacing(form));
        const QRect area = WidgetOf(form)->screen()->availableGeometry();
        const QRect outer = WidgetOf(form)->frameGeometry();
        if (outer.width() <= area.width() && outer.height() <= area.height()) {
            EXPECT_TRUE(area.contains(outer)) << "outer " << outer.x() << "," << outer.y() << " " << outer.width()
                                              << "x" << outer.height();
        } else {
            EXPECT_TRUE(area.contains(outer.topLeft()));
        }
        form->Hide();
    }
}

// ---------------------------------------------------------------- colours and style

// A KDE desktop with a dark colour scheme, whose palette Qt's own KDE theme
// reads from kdeglobals (the X runs; the offscreen platform has no themes).
class DarkDesktopTest : public WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid());
        QFile kdeglobals(QDir(config_.path()).filePath("kdeglobals"));
        ASSERT_TRUE(kdeglobals.open(QIODevice::WriteOnly));
        for (const char* group : {"View", "Window", "Button", "Selection", "Tooltip", "Complementary"}) {
            kdeglobals.write(QByteArray("[Colors:") + group + "]\n");
            kdeglobals.write("BackgroundNormal=35,38,41\nBackgroundAlternate=49,54,59\n"
                             "ForegroundNormal=239,240,241\nForegroundInactive=161,169,177\n"
                             "DecorationFocus=61,174,233\nDecorationHover=61,174,233\n\n");
        }
        kdeglobals.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        qputenv("KDE_SESSION_VERSION", "5");
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CURRENT_DESKTOP", "KDE_SESSION_VERSION"})
            qunsetenv(name);
    }

    QTemporaryDir config_;
};

TEST_F(DarkDesktopTest, TheWindowsKeepOneLightPaletteUnderADarkDesktop)
{
    if (!driver::OnRealDisplay())
        GTEST_SKIP() << "the desktop's palette reaches Qt through the X platform's themes";
    // Qt would give the windows the desktop's dark palette here (the theme is
    // chosen once a process, so this test needs a process of its own, as CTest
    // gives every test).
    Form2->Show();
    ASSERT_TRUE(driver::WaitUntilShown(Form2));
    for (QWidget* w : {WidgetOf(Form2), WidgetOf(Form2->ListBox3), WidgetOf(Form3->ComboBox1), WidgetOf(Form1->Edit1)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_GT(w->palette().color(QPalette::Window).lightness(), 200);
        EXPECT_GT(w->palette().color(QPalette::Base).lightness(), 200);
        EXPECT_LT(w->palette().color(QPalette::WindowText).lightness(), 80);
        EXPECT_LT(w->palette().color(QPalette::Text).lightness(), 80);
    }
    EXPECT_EQ(WidgetOf(Form3->Label3)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(WidgetOf(Form2->Panel1)->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(StyleChoice, TheStyleAUserNamesIsKeptAndFusionIsTheDefault)
{
    const struct {
        std::vector<std::string> arguments;
        const char* override; // QT_STYLE_OVERRIDE
        QString style;
    } cases[] = {
        {{}, nullptr, "fusion"},
        {{"-style", "windows"}, nullptr, "windows"},
        {{"-style=windows"}, nullptr, "windows"},
        {{}, "windows", "windows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style.toStdString() + (c.override ? " from QT_STYLE_OVERRIDE" : ""));
        std::vector<std::string> texts{"marlquill"};
        texts.insert(texts.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(texts.size());
        if (c.override)
            qputenv("QT_STYLE_OVERRIDE", c.override);
        {
            toolkit::TApplication application(argc, argv.data());
            EXPECT_EQ(QApplication::style()->name(), c.style);
            EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 200);
        }
        qunsetenv("QT_STYLE_OVERRIDE");
    }
}
