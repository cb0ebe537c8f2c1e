// The windows as a user meets them on a desktop: ending the run, bringing a
// dialog back, selecting in the lists, editing keys, Enter, pasting, the
// frame the window manager draws, where windows open, and their colours.
// Input goes through the X server on the X runs.
#include "Gestures.h"
#include "UiRun.h"
#include "WindowTest.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <map>
#include <stdexcept>

using gestures::Key;

namespace {

SaveStateFixture FourOfEach()
{
    SaveStateFixture f;
    f.main = {{18, 5}, {32, 2}, {40, 1}, {9, 4}};  // Potion, Rare Candy, Max Revive, Antidote
    f.balls = {{1, 3}, {2, 4}, {3, 5}, {5, 6}};    // Master, Ultra, Great, Poké Ball
    return f;
}

QListWidget* View(const toolkit::TListBox* list)
{
    return toolkit::qt::Native<QListWidget>(list);
}

// Where the list shows an entry, in its viewport.
QPoint EntryCentre(const toolkit::TListBox* list, int row)
{
    return View(list)->visualItemRect(View(list)->item(row)).center();
}

// The frame as the window manager has drawn it, once it has (X runs), or at once.
bool WaitForPlacing(toolkit::TForm* form)
{
    if (!QTest::qWaitForWindowExposed(Widget(form)))
        return false;
    if (UnderWindowManager() && !QTest::qWaitFor([&] { return !form->FrameMargins().isNull(); }, 2000))
        return false;
    QTest::qWait(100); // the second placing, by the real frame, happens right after
    return true;
}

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

class DesktopTest : public WindowTest {
protected:
    // Step 2 with four main items and four balls loaded, the balls in front.
    void loadFourOfEach()
    {
        WriteFile(path("gold.gs0"), FourOfEach().bytes());
        startProgram();
        enterPath(path("gold.gs0"));
        goToStep2();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form2)));
    }

    void openChangeBall(int row)
    {
        gestures::DoubleClick(View(Form2->ListBox3)->viewport(), EntryCentre(Form2->ListBox3, row));
        ASSERT_TRUE(QTest::qWaitFor([] { return Form5->Visible(); }, 1000));
    }

    bool terminatesSoon() { return QTest::qWaitFor([&] { return app_->Terminated(); }, 1000); }
    bool keepsRunning()
    {
        QTest::qWait(150);
        return !app_->Terminated();
    }
};

// ---------------------------------------------------------------- the end of the run

// The run ends when the last window on screen goes, however it goes, and
// closing Step 1 ends it whatever else is open. Each row starts the program
// afresh, opens its windows and makes one of them go.
TEST_F(DesktopTest, TheRunEndsWhenTheLastWindowGoesOrStep1Closes)
{
    const auto step1AndChangeBall = [this] {
        startProgram();
        Form5->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget(Form5)));
    };
    const auto step2AndChangeBall = [this] {
        loadFourOfEach();
        openChangeBall(1);
    };
    const auto step3AndChangeBall = [this] {
        loadFourOfEach();
        openChangeBall(0);
        QTest::mouseClick(Widget(Form2->Button1), Qt::LeftButton); // Next: written, Step 3 shown
        ASSERT_TRUE(Form4->Visible());
    };
    const auto exitNow = [] { QTest::mouseClick(Widget(Form4->Button1), Qt::LeftButton); };
    const auto saveNowInChangeBall = [] {
        Form5->ComboBox1->setItemIndex(3); // "Great Ball"
        QTest::mouseClick(Widget(Form5->Button1), Qt::LeftButton);
    };
    const auto closeStep2FromTitleBar = [] {
        gestures::CloseFromTitleBar(Widget(Form2));
        ASSERT_TRUE(QTest::qWaitFor([] { return !Form2->Visible(); }, 1000));
    };
    const struct {
        const char* open;                 // the windows on screen, and how they got there
        std::function<void()> openThem;
        const char* goes;                 // how one of them goes
        std::function<void()> go;
        std::function<toolkit::TForm*()> gone;
        bool ends;
    } cases[] = {
        {"Step 1", [this] { startProgram(); },
         "Step 1 closed by the program", [] { Form1->Close(); }, [] { return Form1; }, true},
        {"Step 1 and Change Ball", step1AndChangeBall,
         "Step 1 closed from its title bar", [] { gestures::CloseFromTitleBar(Widget(Form1)); }, [] { return Form1; }, true},
        {"Step 1 and Change Ball", step1AndChangeBall,
         "Change Ball closed by the program", [] { Form5->Close(); }, [] { return Form5; }, false},
        {"Step 1 and Change Ball", step1AndChangeBall,
         "Step 1 hidden by the program, as its Next does", [] { Form1->Hide(); }, [] { return Form1; }, false},
        {"Change Ball, once the program hid Step 1",
         [&] {
             step1AndChangeBall();
             Form1->Hide();
         },
         "Change Ball hidden by the program", [] { Form5->Hide(); }, [] { return Form5; }, true},
        {"Step 2, once the program hid Step 1",
         [this] {
             startProgram();
             Form1->Hide();
             Form2->Show();
         },
         "Step 2 closed by the program", [] { Form2->Close(); }, [] { return Form2; }, true},
        {"Step 2 and Change Ball", step2AndChangeBall,
         "Step 2 closed from its title bar", closeStep2FromTitleBar, [] { return Form2; }, false},
        {"Change Ball, once Step 2 was closed from its title bar",
         [&] {
             step2AndChangeBall();
             closeStep2FromTitleBar();
         },
         "\"Save Now!\" in Change Ball", saveNowInChangeBall, [] { return Form5; }, true},
        {"Step 3 and Change Ball", step3AndChangeBall,
         "\"Exit Now!\" in Step 3", exitNow, [] { return Form4; }, false},
        {"Change Ball, once \"Exit Now!\" closed Step 3",
         [&] {
             step3AndChangeBall();
             exitNow();
         },
         "\"Save Now!\" in Change Ball", saveNowInChangeBall, [] { return Form5; }, true},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.open) + "; " + c.goes);
        if (!first)
            restartProgram();
        first = false;
        c.openThem();
        ASSERT_FALSE(app_->Terminated());
        c.go();
        if (c.ends) {
            EXPECT_TRUE(terminatesSoon());
        } else {
            EXPECT_TRUE(keepsRunning());
        }
        EXPECT_FALSE(c.gone()->Visible());
    }
}

TEST_F(DesktopTest, AMinimizedWindowKeepsTheRunGoingUnderOpenbox)
{
    loadFourOfEach();
    openChangeBall(0);
    Widget(Form5)->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([] { return Form5->Minimized(); }, 2000));
    gestures::CloseFromTitleBar(Widget(Form2));
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form2->Visible(); }, 1000));
    EXPECT_TRUE(keepsRunning()) << "the minimized dialog can still be restored";
    Form5->Hide();
    EXPECT_TRUE(terminatesSoon());
}

// ---------------------------------------------------------------- showing again

TEST_F(DesktopTest, ShowingAMinimizedDialogAgainRestoresAndActivatesItUnderOpenbox)
{
    loadFourOfEach();
    for (const int page : {2, 1}) {
        SCOPED_TRACE(page == 2 ? "Change Ball" : "Change Item");
        Form2->TabbedNotebook1->setPageIndex(page);
        toolkit::TListBox* list = page == 2 ? Form2->ListBox3 : Form2->ListBox1;
        toolkit::TForm* dialog = page == 2 ? static_cast<toolkit::TForm*>(Form5) : Form3;
        gestures::DoubleClick(View(list)->viewport(), EntryCentre(list, 0));
        ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(dialog)));
        Widget(dialog)->showMinimized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Minimized() && !Widget(dialog)->isActiveWindow(); }, 2000));

        gestures::Click(View(list)->viewport(), EntryCentre(list, 1)); // back to Step 2 first
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        gestures::DoubleClick(View(list)->viewport(), EntryCentre(list, 1));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->Minimized() && Widget(dialog)->isActiveWindow(); }, 2000));
        dialog->Hide();
    }
}

// ---------------------------------------------------------------- list selection

TEST_F(DesktopTest, OnlyClassicGesturesChangeTheListSelectionAndEachOneIsShown)
{
    loadFourOfEach();
    toolkit::TListBox* list = Form2->ListBox3;
    QWidget* view = View(list)->viewport();
    const QPoint below(40, View(list)->visualItemRect(View(list)->item(3)).bottom() + 30);
    const struct {
        const char* gesture;
        std::function<void()> act;
        int selected; // starting from entry 1
    } cases[] = {
        {"left press on another entry", [&] { gestures::Click(view, EntryCentre(list, 2)); }, 2},
        {"right click on another entry", [&] { gestures::Click(view, EntryCentre(list, 2), Qt::RightButton); }, 1},
        {"middle click on another entry", [&] { gestures::Click(view, EntryCentre(list, 3), Qt::MiddleButton); }, 1},
        {"left drag onto another entry", [&] { gestures::Drag(view, EntryCentre(list, 1), EntryCentre(list, 3)); }, 1},
        {"Ctrl+click on the selected entry",
         [&] { gestures::Click(view, EntryCentre(list, 1), Qt::LeftButton, Qt::ControlModifier); }, 1},
        {"click below the entries", [&] { gestures::Click(view, below); }, 1},
        {"Ctrl+Space", [] { gestures::Type({"ctrl+space", Qt::Key_Space, Qt::ControlModifier, QString(QChar(0))}); }, 1},
        {"Space", [] { gestures::Type({"space", Qt::Key_Space, Qt::NoModifier, " "}); }, 1},
        {"Ctrl+A", [] { gestures::Type({"ctrl+a", Qt::Key_A, Qt::ControlModifier, "\x01"}); }, 1},
        {"a letter", [] { gestures::Type({"m", Qt::Key_M, Qt::NoModifier, "m"}); }, 1},
        {"Up", [] { gestures::Type({"Up", Qt::Key_Up, Qt::NoModifier, {}}); }, 0},
        {"Down", [] { gestures::Type({"Down", Qt::Key_Down, Qt::NoModifier, {}}); }, 2},
        {"Left", [] { gestures::Type({"Left", Qt::Key_Left, Qt::NoModifier, {}}); }, 0},
        {"Right", [] { gestures::Type({"Right", Qt::Key_Right, Qt::NoModifier, {}}); }, 2},
        {"Home", [] { gestures::Type({"Home", Qt::Key_Home, Qt::NoModifier, {}}); }, 0},
        {"End", [] { gestures::Type({"End", Qt::Key_End, Qt::NoModifier, {}}); }, 3},
        {"Page Up", [] { gestures::Type({"Prior", Qt::Key_PageUp, Qt::NoModifier, {}}); }, 0},
        {"Page Down", [] { gestures::Type({"Next", Qt::Key_PageDown, Qt::NoModifier, {}}); }, 3},
        {"double-click on another entry", [&] { gestures::DoubleClick(view, EntryCentre(list, 2)); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        Form5->Hide();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form2)));
        // Entry 1 selected by the keyboard, so that the gesture's first
        // press cannot be the second half of a double-click.
        list->SetFocus();
        gestures::Type({"Home", Qt::Key_Home, Qt::NoModifier, {}});
        gestures::Type({"Down", Qt::Key_Down, Qt::NoModifier, {}});
        ASSERT_EQ(list->ItemIndex(), 1);

        c.act();
        EXPECT_EQ(list->ItemIndex(), c.selected);
        ASSERT_GE(list->ItemIndex(), 0) << "nothing may clear the selection";
        // The labels always describe the entry that "Save Now!" would replace.
        EXPECT_EQ(Form2->Label12->Caption(), list->Items().at(list->ItemIndex()));
        EXPECT_EQ(Form2->Label14->Caption(), Form2->ListBox4->Items().at(list->ItemIndex()));
    }
    EXPECT_TRUE(watcher_->boxes().empty());
}

TEST_F(DesktopTest, PageKeysMoveByOneEntryLessThanTheListShows)
{
    loadFourOfEach();
    toolkit::TListBox* list = Form2->ListBox3;
    for (int i = 4; i < 40; ++i) {
        list->AddItem("Entry " + std::to_string(i));
        Form2->ListBox4->AddItem("1");
    }
    list->SetFocus();
    gestures::Type({"Home", Qt::Key_Home, Qt::NoModifier, {}});
    ASSERT_EQ(list->ItemIndex(), 0);
    // The list shows nine entries whole.
    const Key pageDown{"Next", Qt::Key_PageDown, Qt::NoModifier, {}};
    const Key pageUp{"Prior", Qt::Key_PageUp, Qt::NoModifier, {}};
    const struct {
        const Key& key;
        int selected;
    } presses[] = {{pageDown, 8}, {pageDown, 16}, {pageUp, 8}, {pageUp, 0}, {pageUp, 0}};
    for (const auto& press : presses) {
        gestures::Type(press.key);
        EXPECT_EQ(list->ItemIndex(), press.selected) << press.key.x.toStdString();
    }
    gestures::Type({"End", Qt::Key_End, Qt::NoModifier, {}});
    gestures::Type(pageUp);
    EXPECT_EQ(list->ItemIndex(), 31);
    gestures::Type(pageDown);
    EXPECT_EQ(list->ItemIndex(), 39);
    EXPECT_EQ(Form2->Label12->Caption(), "Entry 39");
}

TEST_F(DesktopTest, AfterSaveNowTheLabelsShowTheStoredEntryOnBothPages)
{
    loadFourOfEach();
    const Key four{"4", Qt::Key_4, Qt::NoModifier, "4"};
    const Key two{"2", Qt::Key_2, Qt::NoModifier, "2"};
    const struct {
        const char* page;
        int index;
        toolkit::TListBox* names;
        toolkit::TListBox* quantities;
        ui::ChangeDialog* dialog;
        toolkit::TLabel* name;
        toolkit::TLabel* quantity;
        int pick;         // the catalogue entry chosen in the dialog
        std::string before, beforeQuantity, picked;
    } pages[] = {
        {"Ball Items", 2, Form2->ListBox3, Form2->ListBox4, Form5, Form2->Label12, Form2->Label14, 3, "Ultra Ball",
         "4", "Great Ball"},
        {"Main Items", 1, Form2->ListBox1, Form2->ListBox2, Form3, Form2->Label7, Form2->Label9, 40, "Rare Candy",
         "2", "Max Revive"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        Form2->TabbedNotebook1->setPageIndex(p.index);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form2)));
        gestures::Click(View(p.names)->viewport(), EntryCentre(p.names, 0));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        gestures::DoubleClick(View(p.names)->viewport(), EntryCentre(p.names, 1));
        ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(p.dialog)));
        EXPECT_EQ(p.name->Caption(), p.before);
        EXPECT_EQ(p.quantity->Caption(), p.beforeQuantity);

        p.dialog->ComboBox1->setItemIndex(p.pick);
        toolkit::qt::FieldOf(p.dialog->SpinEdit1)->setFocus();
        toolkit::qt::FieldOf(p.dialog->SpinEdit1)->selectAll();
        gestures::Type(four);
        gestures::Type(two);
        gestures::Click(Widget(p.dialog->Button1), Widget(p.dialog->Button1)->rect().center()); // "Save Now!"
        ASSERT_TRUE(QTest::qWaitFor([&] { return !p.dialog->Visible(); }, 1000));

        EXPECT_EQ(p.names->Items().at(1), p.picked);
        EXPECT_EQ(p.quantities->Items().at(1), "42");
        // Beside the list, the entry as it is now, as a click on it would show.
        EXPECT_EQ(p.name->Caption(), p.picked);
        EXPECT_EQ(p.quantity->Caption(), "42");
        EXPECT_EQ(p.names->ItemIndex(), 1);
    }
    EXPECT_TRUE(watcher_->boxes().empty());
}

// ---------------------------------------------------------------- keys

TEST_F(DesktopTest, EditingKeysWorkInTheQuantityField)
{
    Form3->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form3)));
    QLineEdit* field = toolkit::qt::FieldOf(Form3->SpinEdit1);
    field->setFocus();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const Key home{"Home", Qt::Key_Home, Qt::NoModifier, {}};
    const Key nine{"9", Qt::Key_9, Qt::NoModifier, "9"};
    const struct {
        const char* what;
        QString start;
        int caret;          // -1: everything selected
        std::vector<Key> keys;
        QString shown;
        QString clipboard;  // afterwards; empty: not looked at
    } cases[] = {
        {"Delete", "42", 0, {{"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f"}}, "2", {}},
        {"Delete a selection", "42", -1, {{"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f"}}, "", {}},
        {"Backspace", "42", 2, {{"BackSpace", Qt::Key_Backspace, Qt::NoModifier, "\b"}}, "4", {}},
        {"Shift+Delete cuts", "42", -1, {{"shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, "\x7f"}}, "", "42"},
        {"Ctrl+Insert copies", "42", -1, {{"ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, {}}}, "42", "42"},
        {"Shift+Insert pastes", "42", -1, {{"shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, {}}}, "7", {}},
        // Home moves the caret before the digits: the digit typed next goes first.
        {"Home, then a digit", "4", 1, {home, nine}, "94", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clipboard->setText("7");
        field->setText(c.start);
        if (c.caret < 0)
            field->selectAll();
        else
            field->setCursorPosition(c.caret);
        for (const Key& key : c.keys)
            gestures::Type(key);
        EXPECT_EQ(field->text(), c.shown);
        if (!c.clipboard.isEmpty()) {
            EXPECT_EQ(clipboard->text(), c.clipboard);
        }
    }
}

TEST_F(DesktopTest, AUserFinishesTheWizardWithTheKeyboardAlone)
{
    const Key enter{"Return", Qt::Key_Return, Qt::NoModifier, "\r"};
    const Key keypadEnter{"KP_Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"};
    WriteFile(path("gold.gs0"), FourOfEach().bytes());
    startProgram();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form1)));
    // Enter in the path field presses Next once Next is enabled (and only beeps before).
    Form1->Edit1->SetFocus();
    enterPath(path("missing.gs0"));
    gestures::Type(keypadEnter);
    gestures::Type(enter);
    QTest::qWait(50);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Q(Form1->Edit1->Text()), path("missing.gs0"));
    enterPath(path("gold.gs0"));
    ASSERT_TRUE(Form1->Edit1->Focused());
    gestures::Type(enter); // Next
    ASSERT_TRUE(QTest::qWaitFor([] { return Form2->Visible() && !Form2->Timer2->Enabled(); }, 2000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form2)));

    // Enter on a selected ball opens Change Ball, as a double-click does.
    Form2->ListBox3->SetFocus();
    gestures::Type({"Down", Qt::Key_Down, Qt::NoModifier, {}});
    ASSERT_EQ(Form2->ListBox3->ItemIndex(), 0);
    gestures::Type(enter);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form5)));

    Form5->ComboBox1->setItemIndex(2); // "Ultra Ball"
    Form5->Button2->SetFocus();
    gestures::Type(keypadEnter); // "<-- Max"
    EXPECT_EQ(Form5->SpinEdit1->Text(), "99");
    Form5->Button1->SetFocus();
    gestures::Type(enter); // "Save Now!"
    EXPECT_FALSE(Form5->Visible());
    EXPECT_EQ(Q(Form2->ListBox3->Items().at(0)), "Ultra Ball");
    EXPECT_EQ(Q(Form2->ListBox4->Items().at(0)), "99");

    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form2)));
    Form2->Button1->SetFocus();
    gestures::Type(enter); // Next: the write
    ASSERT_TRUE(QTest::qWaitFor([] { return Form4->Visible(); }, 1000));
    EXPECT_EQ(ReadFile(path("gold.gs0"))[support::layout::BallEntriesOffset], 2); // "Ultra Ball"
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form4)));
    Form4->Button1->SetFocus();
    gestures::Type(enter); // "Exit Now!"
    EXPECT_TRUE(terminatesSoon());
    EXPECT_TRUE(watcher_->boxes().empty());
}

TEST_F(DesktopTest, APasteKeepsToOneLineAndAPastedFileUrlBecomesItsPath)
{
    WriteFile(path("gold.gs0"), {1, 2, 3});
    const QString file = path("gold.gs0");
    const QString spaced = path("my gold.gs0");
    startProgram();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form1)));
    const Key ctrlV{"ctrl+v", Qt::Key_V, Qt::ControlModifier, "\x16"};
    const Key shiftInsert{"shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, {}};
    const struct {
        const char* what;
        QString pasted;
        std::function<void()> paste;
        QString shown;
    } cases[] = {
        {"a path and a newline, Ctrl+V", file + "\n", [&] { gestures::Type(ctrlV); }, file},
        {"a path and CR LF, Shift+Insert", file + "\r\n", [&] { gestures::Type(shiftInsert); }, file},
        {"two lines", file + "\nsecond line", [&] { gestures::Type(ctrlV); }, file},
        {"spaces and tabs stay", " a\tb ", [&] { gestures::Type(ctrlV); }, " a\tb "},
        // A file manager's Copy of a file, pasted as text, by the rule drops follow.
        {"a file: URL", "file://" + file, [&] { gestures::Type(ctrlV); }, file},
        {"a file: URL on the host localhost, CR LF", "file://localhost" + file + "\r\n",
         [&] { gestures::Type(shiftInsert); }, file},
        {"a percent-encoded file: URL", QString(QUrl::fromLocalFile(spaced).toEncoded()), [&] { gestures::Type(ctrlV); },
         spaced},
        {"a file: URL of another machine stays literal", "file://server/share/gold.gs0",
         [&] { gestures::Type(ctrlV); }, "file://server/share/gold.gs0"},
        {"a web address stays literal", "https://example.org/gold.gs0", [&] { gestures::Type(ctrlV); },
         "https://example.org/gold.gs0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::clipboard()->setText(c.pasted);
        Form1->Edit1->setText("");
        Form1->Edit1->SetFocus();
        c.paste();
        EXPECT_EQ(Q(Form1->Edit1->Text()), c.shown);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form1->Button1->Enabled() == (c.shown == file); }, 500));
    }
    {
        SCOPED_TRACE("the context menu's Paste");
        QGuiApplication::clipboard()->setText(file + "\n");
        Form1->Edit1->setText("");
        QWidget* field = Widget(Form1->Edit1);
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10), field->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(field, &request);
        QMenu* menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 1000));
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith("&Paste"))
                paste = action;
        }
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
        EXPECT_EQ(Q(Form1->Edit1->Text()), file);
    }
    if (QGuiApplication::clipboard()->supportsSelection()) {
        SCOPED_TRACE("middle-button paste of the selection");
        QGuiApplication::clipboard()->setText(file + "\n", QClipboard::Selection);
        Form1->Edit1->setText("");
        gestures::Click(Widget(Form1->Edit1), QPoint(10, 10), Qt::MiddleButton);
        EXPECT_EQ(Q(Form1->Edit1->Text()), file);
    }
}

// ---------------------------------------------------------------- frames and places

TEST_F(DesktopTest, ChangeItemAsksForACaptionOnlyUnderOpenbox)
{
    startProgram();
    Form3->Show();
    ASSERT_TRUE(WaitForPlacing(Form3));
    Form5->Show();
    ASSERT_TRUE(WaitForPlacing(Form5));
    ASSERT_TRUE(QTest::qWaitFor([] { return !gestures::WindowAtoms(Widget(Form3), "_NET_WM_ALLOWED_ACTIONS").isEmpty(); }, 2000));

    // Motif: functions and decorations given; moving only; border and title.
    EXPECT_EQ(gestures::WindowProperty(Widget(Form3), "_MOTIF_WM_HINTS"), (std::vector<std::uint32_t>{3, 4, 10, 0, 0}));
    EXPECT_EQ(gestures::WindowAtoms(Widget(Form3), "_NET_WM_WINDOW_TYPE"), QStringList{"_NET_WM_WINDOW_TYPE_DIALOG"});
    // What the window manager then allows: openbox keeps minimize and close
    // for every window, whatever the hints; it takes away the rest.
    const QStringList allowed = gestures::WindowAtoms(Widget(Form3), "_NET_WM_ALLOWED_ACTIONS");
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_FALSE(allowed.contains(action)) << action;
    EXPECT_TRUE(allowed.contains("_NET_WM_ACTION_MOVE"));
    // The Change Ball dialog keeps its buttons.
    const QStringList ballAllowed = gestures::WindowAtoms(Widget(Form5), "_NET_WM_ALLOWED_ACTIONS");
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MINIMIZE"})
        EXPECT_TRUE(ballAllowed.contains(action)) << action;

    // Its close button, where a window manager draws one, hides it.
    gestures::CloseFromTitleBar(Widget(Form3));
    EXPECT_TRUE(QTest::qWaitFor([] { return !Form3->Visible(); }, 1000));
}

TEST_F(DesktopTest, TheErrorBoxAndTheMessageDialogShowTheirWholeCaptionUnderOpenbox)
{
    // The caption as the window manager draws it where there is room enough:
    // in the title bar of an active window far wider than the caption needs,
    // away from its icon and buttons.
    QWidget wide;
    wide.setWindowTitle(Q(app_->Title()));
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
        QString text;
        std::function<void()> show;
    } boxes[] = {
        {"ErrorBox", "File access denied.", [&] { app_->Dispatch([] { throw std::runtime_error("File access denied"); }); }},
        {"ErrorBox", "x.", [&] { app_->Dispatch([] { throw std::runtime_error("x"); }); }},
        {"MessageDialog", "OK", [] { toolkit::ShowMessage("OK"); }},
    };
    // The first box of a run can take a while to be framed on a busy machine.
    watcher_->longestOpenMs = 10000;
    for (const auto& b : boxes) {
        SCOPED_TRACE(std::string(b.kind) + ": " + b.text.toStdString());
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

TEST_F(DesktopTest, Step3IsCentredByItsOuterSizeOnceAndThenStaysWhereItIsMoved)
{
    Form4->Show();
    ASSERT_TRUE(WaitForPlacing(Form4));
    const QRect screen = Widget(Form4)->screen()->geometry();
    const QRect outer = Widget(Form4)->frameGeometry();
    EXPECT_EQ(outer.left(), std::max(0, (screen.width() - outer.width()) / 2));
    EXPECT_EQ(outer.top(), std::max(0, (screen.height() - outer.height()) / 2));

    Widget(Form4)->move(30, 40);
    QTest::qWait(300);
    EXPECT_EQ(Widget(Form4)->frameGeometry().topLeft(), QPoint(30, 40));
    Form4->Hide();
    Form4->Show();
    QTest::qWait(100);
    EXPECT_EQ(Widget(Form4)->frameGeometry().topLeft(), QPoint(30, 40));
}

TEST_F(DesktopTest, AtScaleOneEveryWindowOpensAtItsPlace)
{
    const struct {
        toolkit::TForm* form;
        QPoint place;
    } windows[] = {{Form1, {236, 174}}, {Form2, {195, 112}}, {Form3, {340, 296}}, {Form5, {203, 111}}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.form->Caption());
        w.form->Show();
        ASSERT_TRUE(WaitForPlacing(w.form));
        EXPECT_EQ(Widget(w.form)->frameGeometry().topLeft(), w.place);
    }
}

class ScaledDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        qputenv("QT_SCALE_FACTOR", "2");
        DesktopTest::SetUp();
    }
    void TearDown() override
    {
        DesktopTest::TearDown();
        qunsetenv("QT_SCALE_FACTOR");
    }
};

TEST_F(ScaledDesktopTest, AtTwiceTheScaleEveryWindowStaysOnTheScreen)
{
    ASSERT_EQ(Widget(Form1)->devicePixelRatioF(), 2.0);
    for (toolkit::TForm* form : {static_cast<toolkit::TForm*>(Form1), static_cast<toolkit::TForm*>(Form2),
                                 static_cast<toolkit::TForm*>(Form3), static_cast<toolkit::TForm*>(Form4),
                                 static_cast<toolkit::TForm*>(Form5)}) {
        SCOPED_TRACE(form->Caption());
        form->Show();
        ASSERT_TRUE(WaitForPlacing(form));
        const QRect area = Widget(form)->screen()->availableGeometry();
        const QRect outer = Widget(form)->frameGeometry();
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
class DarkDesktopTest : public DesktopTest {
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
        DesktopTest::SetUp();
    }
    void TearDown() override
    {
        DesktopTest::TearDown();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CURRENT_DESKTOP", "KDE_SESSION_VERSION"})
            qunsetenv(name);
    }

    QTemporaryDir config_;
};

TEST_F(DarkDesktopTest, TheWindowsKeepOneLightPaletteUnderADarkDesktop)
{
    if (!OnRealX())
        GTEST_SKIP() << "the desktop's palette reaches Qt through the X platform's themes";
    // Qt would give the windows the desktop's dark palette here (the theme is
    // chosen once a process, so this test needs a process of its own, as CTest
    // gives every test).
    Form2->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget(Form2)));
    for (QWidget* w : {Widget(Form2), Widget(Form2->ListBox3), Widget(Form3->ComboBox1), Widget(Form1->Edit1)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_GT(w->palette().color(QPalette::Window).lightness(), 200);
        EXPECT_GT(w->palette().color(QPalette::Base).lightness(), 200);
        EXPECT_LT(w->palette().color(QPalette::WindowText).lightness(), 80);
        EXPECT_LT(w->palette().color(QPalette::Text).lightness(), 80);
    }
    EXPECT_EQ(Widget(Form3->Label3)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(Widget(Form2->Panel1)->palette().color(QPalette::Window), QColor(Qt::white));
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
