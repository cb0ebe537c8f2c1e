// The windows as a user meets them on a desktop: ending the run, bringing a
// dialog back, selecting in the lists, editing keys, Enter, pasting, the
// frame's close button, and where windows open. Input goes through the
// driver, as the platform delivers it.
#include "Driver.h"
#include "Screenshot.h"
#include "Shown.h"
#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/System.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

SaveStateFixture FourOfEach()
{
    SaveStateFixture f;
    f.main = {{18, 5}, {32, 2}, {40, 1}, {9, 4}}; // Potion, Rare Candy, Max Revive, Antidote
    f.balls = {{1, 3}, {2, 4}, {3, 5}, {5, 6}};   // Master, Ultra, Great, Poké Ball
    return f;
}

// The file: URL a file manager writes for a local file, on a host (empty or
// "localhost"): forward slashes, one leading the path (before a drive
// letter too), and every byte but letters, digits and "/-._~:"
// percent-encoded.
std::string FileUrl(const std::string& path, const std::string& host = {})
{
    std::string url = "file://" + host;
    if (path.empty() || (path[0] != '/' && path[0] != '\\'))
        url += '/';
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            url += '/';
        } else if ((byte < 0x80 && std::isalnum(byte)) || std::string("/-._~:").find(c) != std::string::npos) {
            url += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            url += escaped;
        }
    }
    return url;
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
        ASSERT_TRUE(driver::WaitUntilActive(Form2));
    }

    void openChangeBall(int row)
    {
        driver::DoubleClickEntry(Form2->ListBox3, row);
        ASSERT_TRUE(driver::WaitFor([] { return Form5->Visible(); }, 1000));
    }

    // A click that cannot be taken as the second half of a double-click.
    void waitOutADoubleClick() { driver::Wait(driver::DoubleClickMs() + 100); }

    bool terminatesSoon() { return driver::WaitFor([&] { return app_->Terminated(); }, 1000); }
    bool keepsRunning()
    {
        driver::Wait(150);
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
        ASSERT_TRUE(driver::WaitUntilShown(Form5));
    };
    const auto step2AndChangeBall = [this] {
        loadFourOfEach();
        openChangeBall(1);
    };
    const auto step3AndChangeBall = [this] {
        loadFourOfEach();
        openChangeBall(0);
        Form2->Button1->Click(); // Next: written, Step 3 shown
        ASSERT_TRUE(Form4->Visible());
    };
    const auto exitNow = [] { Form4->Button1->Click(); };
    const auto saveNowInChangeBall = [] {
        Form5->ComboBox1->setItemIndex(3); // "Great Ball"
        Form5->Button1->Click();
    };
    const auto closeStep2FromTitleBar = [] {
        driver::CloseFromFrame(Form2);
        ASSERT_TRUE(driver::WaitFor([] { return !Form2->Visible(); }, 1000));
    };
    const struct {
        const char* open; // the windows on screen, and how they got there
        std::function<void()> openThem;
        const char* goes; // how one of them goes
        std::function<void()> go;
        std::function<toolkit::TForm*()> gone;
        bool ends;
    } cases[] = {
        {"Step 1", [this] { startProgram(); }, "Step 1 closed by the program", [] { Form1->Close(); },
         [] { return Form1; }, true},
        {"Step 1 and Change Ball", step1AndChangeBall, "Step 1 closed from its title bar",
         [] { driver::CloseFromFrame(Form1); }, [] { return Form1; }, true},
        {"Step 1 and Change Ball", step1AndChangeBall, "Change Ball closed by the program", [] { Form5->Close(); },
         [] { return Form5; }, false},
        {"Step 1 and Change Ball", step1AndChangeBall, "Step 1 hidden by the program, as its Next does",
         [] { Form1->Hide(); }, [] { return Form1; }, false},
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
        {"Step 2 and Change Ball", step2AndChangeBall, "Step 2 closed from its title bar", closeStep2FromTitleBar,
         [] { return Form2; }, false},
        {"Change Ball, once Step 2 was closed from its title bar",
         [&] {
             step2AndChangeBall();
             closeStep2FromTitleBar();
         },
         "\"Save Now!\" in Change Ball", saveNowInChangeBall, [] { return Form5; }, true},
        {"Step 3 and Change Ball", step3AndChangeBall, "\"Exit Now!\" in Step 3", exitNow, [] { return Form4; },
         false},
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
    driver::Minimize(Form5);
    ASSERT_TRUE(driver::WaitFor([] { return Form5->Minimized(); }, 2000));
    driver::CloseFromFrame(Form2);
    ASSERT_TRUE(driver::WaitFor([] { return !Form2->Visible(); }, 1000));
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
        driver::DoubleClickEntry(list, 0);
        ASSERT_TRUE(driver::WaitUntilActive(dialog));
        // As the frame's button does it, whether the frame shows one or not
        // (openbox gives Change Item one).
        driver::Minimize(dialog);
        ASSERT_TRUE(driver::WaitFor([&] { return !driver::ShownOnScreen(dialog) && !driver::IsActive(dialog); }, 2000));

        driver::ClickEntry(list, 1); // back to Step 2 first
        waitOutADoubleClick();
        driver::DoubleClickEntry(list, 1);
        EXPECT_TRUE(driver::WaitFor([&] { return driver::ShownOnScreen(dialog) && driver::IsActive(dialog); }, 2000));
        EXPECT_FALSE(dialog->Minimized());
        dialog->Hide();
    }
}

// ---------------------------------------------------------------- boxes

// A box stays in front of every window of the program while it blocks them,
// whichever window it belongs to, with both dialogs open beside Step 2 (the
// watcher checks each box's owner and stacking, and clicks the window the
// box belongs to). Each window in turn is in front when its box comes up.
TEST_F(DesktopTest, ABoxStaysAboveEveryWindowOfTheProgramUnderOpenbox)
{
    loadFourOfEach();
    openChangeBall(0);
    Form2->TabbedNotebook1->setPageIndex(1);
    driver::DoubleClickEntry(Form2->ListBox1, 0);
    ASSERT_TRUE(driver::WaitUntilActive(Form3));
    // The file changes behind the program's back: Next asks first.
    SaveStateFixture changed = FourOfEach();
    changed.main[3] = {10, 4};
    WriteFile(path("gold.gs0"), changed.bytes());

    const struct {
        const char* what;
        toolkit::TForm* inFront;
        toolkit::TButton* press;
        std::string kind;
    } cases[] = {
        {"Change Item refuses a ball", Form3, Form3->Button1, "MessageDialog"},
        {"Change Ball refuses an item", Form5, Form5->Button1, "MessageDialog"},
        {"Step 2 asks before writing over the changed file", Form2, Form2->Button1, "QuestionBox"},
    };
    Form3->ComboBox1->setItemIndex(1);  // "Master Ball", no main item
    Form5->ComboBox1->setItemIndex(18); // "Potion", no ball
    watcher_->answer = toolkit::TAnswer::No;
    // A click on the title bar of each window it blocks, the one it belongs
    // to and the others, leaves the box in front.
    bool clickedThem = false;
    watcher_->closeWhen = [&] {
        std::unique_ptr<driver::ModalBox> box = driver::FrontBox();
        if (clickedThem || !box)
            return true;
        clickedThem = true;
        for (const toolkit::TForm* blocked : {static_cast<toolkit::TForm*>(Form2), static_cast<toolkit::TForm*>(Form3),
                                              static_cast<toolkit::TForm*>(Form5)}) {
            driver::ClickAt(blocked, {blocked->ClientSize().width / 2, -blocked->FrameMargins().top / 2});
            driver::Wait(150);
            const std::vector<const toolkit::TForm*> above = box->FormsAbove();
            EXPECT_TRUE(above.empty()) << "the box is below " << above.front()->Caption() << " after a click on "
                                       << blocked->Caption();
        }
        return true;
    };
    size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clickedThem = false;
        c.inFront->Show(); // in front, where a click on its button lands
        ASSERT_TRUE(driver::WaitUntilActive(c.inFront));
        driver::Click(c.press);
        ASSERT_TRUE(watcher_->waitForBoxes(++seen, 8000));
        EXPECT_TRUE(clickedThem);
        const ModalWatcher::Box& box = watcher_->boxes().back();
        EXPECT_EQ(box.kind, c.kind);
        EXPECT_EQ(box.blocked, c.inFront);
        EXPECT_EQ(box.owner, c.inFront);
        EXPECT_TRUE(Form2->Visible() && Form3->Visible() && Form5->Visible());
    }
    EXPECT_EQ(ReadFile(path("gold.gs0")), changed.bytes()) << "the question was answered No";
}

// ---------------------------------------------------------------- list selection

TEST_F(DesktopTest, OnlyClassicGesturesChangeTheListSelectionAndEachOneIsShown)
{
    loadFourOfEach();
    toolkit::TListBox* list = Form2->ListBox3;
    const auto entry = [list](int row) { return driver::EntryCentre(list, row); };
    const auto press = [](const char* key) { return [key] { driver::Press(key); }; };
    const struct {
        const char* gesture;
        std::function<void()> act;
        int selected; // starting from entry 1
    } cases[] = {
        {"left press on another entry", [&] { driver::ClickEntry(list, 2); }, 2},
        {"right click on another entry", [&] { driver::ClickAt(list, entry(2), driver::Button::Right); }, 1},
        {"middle click on another entry", [&] { driver::ClickAt(list, entry(3), driver::Button::Middle); }, 1},
        {"left drag onto another entry", [&] { driver::Drag(list, entry(1), entry(3)); }, 1},
        {"Ctrl+click on the selected entry", [&] { driver::ClickAt(list, entry(1), driver::Button::Left, "ctrl"); },
         1},
        {"click below the entries", [&] { driver::ClickEntry(list, -1); }, 1},
        {"Ctrl+Space", press("ctrl+space"), 1},
        {"Space", press("space"), 1},
        {"Ctrl+A", press("ctrl+a"), 1},
        {"a letter", press("m"), 1},
        {"Up", press("Up"), 0},
        {"Down", press("Down"), 2},
        {"Left", press("Left"), 0},
        {"Right", press("Right"), 2},
        {"Home", press("Home"), 0},
        {"End", press("End"), 3},
        {"Page Up", press("Prior"), 0},
        {"Page Down", press("Next"), 3},
        {"double-click on another entry", [&] { driver::DoubleClickEntry(list, 2); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        Form5->Hide();
        ASSERT_TRUE(driver::WaitUntilActive(Form2));
        // Entry 1 selected by the keyboard, so that the gesture's first
        // press cannot be the second half of a double-click.
        list->SetFocus();
        driver::Press("Home");
        driver::Press("Down");
        ASSERT_EQ(Selected(list), 1);

        c.act();
        EXPECT_EQ(Selected(list), c.selected);
        ASSERT_GE(Selected(list), 0) << "nothing may clear the selection";
        // The labels always describe the entry that "Save Now!" would replace.
        EXPECT_EQ(TextShown(Form2->Label12), Entries(list).at(Selected(list)));
        EXPECT_EQ(TextShown(Form2->Label14), Entries(Form2->ListBox4).at(Selected(list)));
    }
    EXPECT_TRUE(watcher_->boxes().empty());
}

// The selected entry as the screen shows it: the one entry drawn on a
// background of its own, at 3:1 or more against the list's, which the others
// all have; a click and the keys move it.
TEST_F(DesktopTest, TheSelectedEntryAloneIsDrawnHighlighted)
{
    if (!driver::OnRealDisplay())
        GTEST_SKIP() << "measured on the screen a real display draws";
    loadFourOfEach();
    toolkit::TListBox* list = Form2->ListBox3;
    // The colour most of an entry's middle line is drawn in: its background.
    const auto background = [list](const driver::Picture& picture, int row) {
        const toolkit::Point centre = driver::EntryCentre(list, row);
        std::map<std::uint32_t, int> counts;
        for (int x = 0; x < picture.width; ++x)
            ++counts[picture.at(x, centre.y)];
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    };
    const struct {
        const char* gesture;
        std::function<void()> act;
        int selected;
    } cases[] = {
        {"a click on an entry", [&] { driver::ClickEntry(list, 2); }, 2},
        {"Up", [] { driver::Press("Up"); }, 1},
        {"End", [] { driver::Press("End"); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        c.act();
        ASSERT_EQ(Selected(list), c.selected);
        driver::Wait(150); // drawn
        const driver::Picture picture = driver::Grab(list, 0);
        const std::uint32_t highlight = background(picture, c.selected);
        const std::uint32_t plain = background(picture, c.selected == 0 ? 1 : 0);
        EXPECT_GE(driver::Contrast(highlight, plain), 3) << std::hex << highlight << " on " << plain;
        for (int row = 0; row < 4; ++row) {
            if (row != c.selected)
                EXPECT_EQ(background(picture, row), plain) << "entry " << row;
        }
    }
}

TEST_F(DesktopTest, PageKeysMoveByOneEntryLessThanTheListShows)
{
    loadFourOfEach();
    toolkit::TListBox* list = Form2->ListBox3;
    for (int i = 4; i < 40; ++i) {
        list->AddItem("Entry " + std::to_string(i));
        Form2->ListBox4->AddItem("1");
    }
    // Its entries stand 13 pixels apart, and 9 of them fit in it.
    EXPECT_EQ(driver::EntryCentre(list, 1).y - driver::EntryCentre(list, 0).y, 13);
    ASSERT_EQ(driver::VisibleEntries(list), 9);
    list->SetFocus();
    driver::Press("Home");
    ASSERT_EQ(Selected(list), 0);
    const struct {
        const char* key;
        int selected;
    } presses[] = {{"Next", 8}, {"Next", 16}, {"Prior", 8}, {"Prior", 0}, {"Prior", 0},
                   {"End", 39}, {"Prior", 31}, {"Next", 39}};
    for (const auto& press : presses) {
        driver::Press(press.key);
        EXPECT_EQ(Selected(list), press.selected) << press.key;
    }
    EXPECT_EQ(TextShown(Form2->Label12), "Entry 39");
}

TEST_F(DesktopTest, AfterSaveNowTheLabelsShowTheStoredEntryOnBothPages)
{
    loadFourOfEach();
    const struct {
        const char* page;
        int index;
        toolkit::TListBox* names;
        toolkit::TListBox* quantities;
        ui::ChangeDialog* dialog;
        toolkit::TLabel* name;
        toolkit::TLabel* quantity;
        int pick; // the catalogue entry chosen in the dialog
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
        ASSERT_TRUE(driver::WaitUntilActive(Form2));
        driver::ClickEntry(p.names, 0);
        waitOutADoubleClick();
        driver::DoubleClickEntry(p.names, 1);
        ASSERT_TRUE(driver::WaitUntilActive(p.dialog));
        EXPECT_EQ(TextShown(p.name), p.before);
        EXPECT_EQ(TextShown(p.quantity), p.beforeQuantity);

        p.dialog->ComboBox1->setItemIndex(p.pick);
        p.dialog->SpinEdit1->SetFocus();
        driver::Press("End");
        driver::Press("shift+Home"); // the whole quantity selected, to be typed over
        driver::Type("42");
        driver::Click(p.dialog->Button1); // "Save Now!"
        ASSERT_TRUE(driver::WaitFor([&] { return !p.dialog->Visible(); }, 1000));

        EXPECT_EQ(Entries(p.names).at(1), p.picked);
        EXPECT_EQ(Entries(p.quantities).at(1), "42");
        // Beside the list, the entry as it is now, as a click on it would show.
        EXPECT_EQ(TextShown(p.name), p.picked);
        EXPECT_EQ(TextShown(p.quantity), "42");
        EXPECT_EQ(Selected(p.names), 1);
    }
    EXPECT_TRUE(watcher_->boxes().empty());
}

// ---------------------------------------------------------------- keys

TEST_F(DesktopTest, EditingKeysWorkInTheQuantityField)
{
    Form3->Show();
    ASSERT_TRUE(driver::WaitUntilActive(Form3));
    toolkit::TSpinEdit* field = Form3->SpinEdit1;
    field->SetFocus();
    // Where the caret is put before the keys, by keys of its own.
    const std::vector<std::string> atStart{"Home"};
    const std::vector<std::string> atEnd{"End"};
    const std::vector<std::string> everything{"End", "shift+Home"};
    const struct {
        const char* what;
        int start;
        std::vector<std::string> caret;
        std::vector<std::string> keys;
        std::string shown;
        std::string clipboard; // afterwards; empty: not looked at
    } cases[] = {
        {"Delete", 42, atStart, {"Delete"}, "2", {}},
        {"Delete a selection", 42, everything, {"Delete"}, "", {}},
        {"Backspace", 42, atEnd, {"BackSpace"}, "4", {}},
        {"Shift+Delete cuts", 42, everything, {"shift+Delete"}, "", "42"},
        {"Ctrl+Insert copies", 42, everything, {"ctrl+Insert"}, "42", "42"},
        {"Shift+Insert pastes", 42, everything, {"shift+Insert"}, "7", {}},
        // Home moves the caret before the digits: the digit typed next goes first.
        {"Home, then a digit", 4, atEnd, {"Home", "9"}, "94", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver::SetClipboardText("7");
        field->setValue(c.start);
        for (const std::string& key : c.caret)
            driver::Press(key);
        for (const std::string& key : c.keys)
            driver::Press(key);
        EXPECT_EQ(TextShown(field), c.shown);
        if (!c.clipboard.empty()) {
            EXPECT_EQ(toolkit::ClipboardText(), c.clipboard);
        }
    }
}

// From the start to the end of the run with keys only, as a user without a
// mouse goes: the keyboard moves by Tab and the page keys, Enter opens the
// dialogs, and only Next writes.
TEST_F(DesktopTest, AUserFinishesTheWizardWithTheKeyboardAlone)
{
    const SaveStateFixture fixture = FourOfEach();
    const support::Bytes original = fixture.bytes();
    WriteFile(path("gold.gs0"), original);
    startProgram();
    ASSERT_TRUE(driver::WaitUntilActive(Form1));
    // The default path names no file here: the keyboard is in the path field.
    ASSERT_TRUE(driver::WaitFor([] { return Form1->Edit1->Focused(); }));
    const auto retype = [](const std::string& text) {
        driver::Press("Home");
        driver::Press("shift+End");
        driver::Press("BackSpace");
        driver::Type(text);
    };
    // Enter presses Next once Next is enabled, and only beeps before.
    retype(path("missing.gs0"));
    driver::Press("KP_Enter");
    driver::Press("Return");
    driver::Wait(50);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(Form2->Visible());
    retype(path("gold.gs0"));
    ASSERT_TRUE(driver::WaitFor([] { return Form1->Button1->Enabled(); }));
    driver::Press("Return"); // Next
    ASSERT_TRUE(driver::WaitFor([] { return Form2->Visible() && !Form2->Timer2->Enabled(); }, 2000));
    ASSERT_TRUE(driver::WaitUntilActive(Form2));

    // Step 2 opens on its Next; Tab goes on to the tab strip, on the page in front.
    toolkit::TTabbedNotebook* notebook = Form2->TabbedNotebook1;
    ASSERT_TRUE(driver::WaitFor([] { return Form2->Button1->Focused(); }));
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([&] { return notebook->Focused(); }));
    EXPECT_EQ(PageInFront(notebook), 2);
    // The page keys turn the pages round, and the strip's arrows one by one.
    driver::Press("ctrl+Tab");
    EXPECT_EQ(PageInFront(notebook), 0);
    driver::Press("ctrl+shift+Tab");
    EXPECT_EQ(PageInFront(notebook), 2);
    driver::Press("Left");
    EXPECT_EQ(PageInFront(notebook), 1);
    EXPECT_TRUE(notebook->Focused());

    // Main Items: into the list, the first entry, Enter opens Change Item.
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form2->ListBox1->Focused(); }));
    driver::Press("Down");
    ASSERT_EQ(Selected(Form2->ListBox1), 0);
    driver::Press("Return");
    ASSERT_TRUE(driver::WaitUntilActive(Form3));
    EXPECT_EQ(ReadFile(path("gold.gs0")), original); // Enter in the list wrote nothing
    ASSERT_TRUE(driver::WaitFor([] { return Form3->ComboBox1->Focused(); }));
    retype("rare candy");
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form3->SpinEdit1->Focused(); }));
    retype("42");
    driver::Press("Tab"); // "<-- Max", which stands above "Save Now!"
    ASSERT_TRUE(driver::WaitFor([] { return Form3->Button2->Focused(); }));
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form3->Button1->Focused(); }));
    driver::Press("Return"); // "Save Now!"
    ASSERT_TRUE(driver::WaitFor([] { return !Form3->Visible(); }));
    EXPECT_EQ(Entries(Form2->ListBox1).at(0), "Rare Candy");
    EXPECT_EQ(Entries(Form2->ListBox2).at(0), "42");

    // Back in the list; Ctrl+PageDown turns to the balls, the keyboard to the strip.
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    ASSERT_TRUE(driver::WaitFor([] { return Form2->ListBox1->Focused(); }));
    driver::Press("ctrl+Next");
    EXPECT_EQ(PageInFront(notebook), 2);
    ASSERT_TRUE(driver::WaitFor([&] { return notebook->Focused(); }));
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form2->ListBox3->Focused(); }));
    driver::Press("Down");
    driver::Press("Down");
    ASSERT_EQ(Selected(Form2->ListBox3), 1);
    driver::Press("Return");
    ASSERT_TRUE(driver::WaitUntilActive(Form5));
    EXPECT_EQ(ReadFile(path("gold.gs0")), original);
    ASSERT_TRUE(driver::WaitFor([] { return Form5->ComboBox1->Focused(); }));
    for (int down = 0; down < 4; ++down) // from none through "?", "Master Ball", "Ultra Ball"
        driver::Press("Down");
    EXPECT_EQ(TextShown(Form5->ComboBox1), "Great Ball");
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form5->SpinEdit1->Focused(); }));
    driver::Press("Up");
    driver::Press("Up");
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form5->Button2->Focused(); }));
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form5->Button1->Focused(); }));
    driver::Press("space"); // "Save Now!"
    ASSERT_TRUE(driver::WaitFor([] { return !Form5->Visible(); }));
    EXPECT_EQ(Entries(Form2->ListBox3).at(1), "Great Ball");
    EXPECT_EQ(Entries(Form2->ListBox4).at(1), "3");

    // Money: Ctrl+PageUp twice, into the page, Space ticks the box.
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    ASSERT_TRUE(driver::WaitFor([] { return Form2->ListBox3->Focused(); }));
    driver::Press("ctrl+Prior");
    driver::Press("ctrl+Prior");
    EXPECT_EQ(PageInFront(notebook), 0);
    ASSERT_TRUE(driver::WaitFor([&] { return notebook->Focused(); }));
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form2->CheckBox1->Focused(); }));
    driver::Press("space");
    EXPECT_TRUE(Ticked(Form2->CheckBox1));
    EXPECT_EQ(ReadFile(path("gold.gs0")), original);

    // Round to Next, and Enter on it writes.
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form2->Button1->Focused(); }));
    driver::Press("Return");
    ASSERT_TRUE(driver::WaitFor([] { return Form4->Visible(); }, 1000));
    SaveStateFixture expected = fixture;
    expected.main[0] = {32, 42};
    expected.balls[1] = {3, 3};
    support::Bytes written = expected.bytes();
    std::copy(std::begin(support::layout::MaxMoney), std::end(support::layout::MaxMoney),
              written.begin() + support::layout::MoneyOffset);
    EXPECT_EQ(ReadFile(path("gold.gs0")), written);

    ASSERT_TRUE(driver::WaitUntilActive(Form4));
    ASSERT_TRUE(driver::WaitFor([] { return Form4->Button1->Focused(); }));
    driver::Press("Return"); // "Exit Now!"
    EXPECT_TRUE(terminatesSoon());
    EXPECT_TRUE(watcher_->boxes().empty());
}

// ---------------------------------------------------------------- pasting

TEST_F(DesktopTest, APasteKeepsToOneLineAndAPastedFileUrlOrQuotedPathBecomesItsPath)
{
    WriteFile(path("gold.gs0"), {1, 2, 3});
    const std::string file = path("gold.gs0");
    const std::string spaced = path("my gold.gs0");
    startProgram();
    ASSERT_TRUE(driver::WaitUntilActive(Form1));
    const auto ctrlV = [] { driver::Press("ctrl+v"); };
    const auto shiftInsert = [] { driver::Press("shift+Insert"); };
    const auto contextMenu = [] { driver::PasteFromContextMenu(Form1->Edit1); };
    const struct {
        const char* what;
        std::string pasted;
        std::function<void()> paste;
        std::string shown;
    } cases[] = {
        {"a path and a newline, Ctrl+V", file + "\n", ctrlV, file},
        {"a path and CR LF, Shift+Insert", file + "\r\n", shiftInsert, file},
        {"two lines", file + "\nsecond line", ctrlV, file},
        {"a path and a newline, the context menu's Paste", file + "\n", contextMenu, file},
        {"spaces and tabs stay", " a\tb ", ctrlV, " a\tb "},
        // A file manager's Copy of a file, pasted as text, by the rule drops follow.
        {"a file: URL", FileUrl(file), ctrlV, file},
        {"a file: URL on the host localhost, CR LF", FileUrl(file, "localhost") + "\r\n", shiftInsert, file},
        {"a percent-encoded file: URL", FileUrl(spaced), ctrlV, spaced},
        {"a file: URL of another machine stays literal", "file://server/share/gold.gs0", ctrlV,
         "file://server/share/gold.gs0"},
        {"a web address stays literal", "https://example.org/gold.gs0", ctrlV, "https://example.org/gold.gs0"},
        // Explorer's "Copy as path" puts the path in double quotes.
        {"a path in double quotes", "\"" + file + "\"", ctrlV, file},
        {"a path in double quotes and CR LF, Shift+Insert", "\"" + file + "\"\r\n", shiftInsert, file},
        {"a path in double quotes, the context menu's Paste", "\"" + file + "\"", contextMenu, file},
        {"a quoted path with spaces", "\"" + spaced + "\"", ctrlV, spaced},
        {"one quote stays", "\"" + file, ctrlV, "\"" + file},
        {"two quoted paths stay", "\"" + file + "\" \"" + file + "\"", ctrlV, "\"" + file + "\" \"" + file + "\""},
        {"a pair of quotes alone stays", "\"\"", ctrlV, "\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver::SetClipboardText(c.pasted);
        Form1->Edit1->setText("");
        Form1->Edit1->SetFocus();
        c.paste();
        EXPECT_EQ(TextShown(Form1->Edit1), c.shown);
        EXPECT_TRUE(driver::WaitFor([&] { return Form1->Button1->Enabled() == (c.shown == file); }, 500));
    }

    // Typed quotes stay as typed.
    Form1->Edit1->setText("");
    driver::Type("\"a\"");
    EXPECT_EQ(TextShown(Form1->Edit1), "\"a\"");
}

// ---------------------------------------------------------------- frames and places

TEST_F(DesktopTest, TheCloseButtonOfChangeItemHidesItUnderOpenbox)
{
    startProgram();
    Form3->Show();
    ASSERT_TRUE(WaitForPlacing(Form3));
    driver::CloseFromFrame(Form3);
    EXPECT_TRUE(driver::WaitFor([] { return !Form3->Visible(); }, 1000));
    EXPECT_TRUE(keepsRunning());
}

TEST_F(DesktopTest, Step3IsCentredByItsOuterSizeOnceAndThenStaysWhereItIsMoved)
{
    Form4->Show();
    ASSERT_TRUE(WaitForPlacing(Form4));
    // As the platform shows it: as much of the screen left of the frame as
    // right of it, and above as below, within the pixel an odd difference
    // leaves over.
    const toolkit::Rect screen = driver::ScreenOf(Form4);
    const toolkit::Rect frame = driver::ShownFrame(Form4);
    EXPECT_LE(std::abs((frame.x - screen.x) - (screen.right() - frame.right())), 1)
        << "frame from " << frame.x << " to " << frame.right() << " on a screen " << screen.width << " wide";
    EXPECT_LE(std::abs((frame.y - screen.y) - (screen.bottom() - frame.bottom())), 1)
        << "frame from " << frame.y << " to " << frame.bottom() << " on a screen " << screen.height << " high";
    EXPECT_EQ(Form4->Place(), frame.topLeft());

    Form4->setPlace(30, 40);
    driver::Wait(300);
    EXPECT_EQ(Form4->Place(), (toolkit::Point{30, 40}));
    Form4->Hide();
    Form4->Show();
    driver::Wait(100);
    EXPECT_EQ(Form4->Place(), (toolkit::Point{30, 40}));
}

TEST_F(DesktopTest, AtScaleOneEveryWindowOpensAtItsPlace)
{
    const struct {
        toolkit::TForm* form;
        toolkit::Point place;
    } windows[] = {{Form1, {236, 174}}, {Form2, {195, 112}}, {Form3, {340, 296}}, {Form5, {203, 111}}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.form->Caption());
        w.form->Show();
        ASSERT_TRUE(WaitForPlacing(w.form));
        EXPECT_EQ(w.form->Place(), w.place);
    }
}
