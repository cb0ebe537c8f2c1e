// The windows as a user meets them on a desktop: ending the run, bringing a
// dialog back, selecting in the lists, editing keys, Enter, pasting, the
// frame's close button, and where windows open. Input goes through the
// driver, as the platform delivers it.
#include "Driver.h"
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
#include <functional>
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

// The window's outer (frame) size.
toolkit::Size OuterSize(const toolkit::TForm* form)
{
    const toolkit::Margins frame = form->FrameMargins();
    const toolkit::Size client = form->ClientSize();
    return {client.width + frame.left + frame.right, client.height + frame.top + frame.bottom};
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
        driver::Minimize(dialog);
        ASSERT_TRUE(driver::WaitFor([&] { return dialog->Minimized() && !driver::IsActive(dialog); }, 2000));

        driver::ClickEntry(list, 1); // back to Step 2 first
        waitOutADoubleClick();
        driver::DoubleClickEntry(list, 1);
        EXPECT_TRUE(driver::WaitFor([&] { return !dialog->Minimized() && driver::IsActive(dialog); }, 2000));
        dialog->Hide();
    }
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
    ASSERT_EQ(driver::VisibleEntries(list), 9);
    list->SetFocus();
    driver::Press("Home");
    ASSERT_EQ(list->ItemIndex(), 0);
    const struct {
        const char* key;
        int selected;
    } presses[] = {{"Next", 8}, {"Next", 16}, {"Prior", 8}, {"Prior", 0}, {"Prior", 0},
                   {"End", 39}, {"Prior", 31}, {"Next", 39}};
    for (const auto& press : presses) {
        driver::Press(press.key);
        EXPECT_EQ(list->ItemIndex(), press.selected) << press.key;
    }
    EXPECT_EQ(Form2->Label12->Caption(), "Entry 39");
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
        EXPECT_EQ(p.name->Caption(), p.before);
        EXPECT_EQ(p.quantity->Caption(), p.beforeQuantity);

        p.dialog->ComboBox1->setItemIndex(p.pick);
        p.dialog->SpinEdit1->SetFocus();
        driver::Press("End");
        driver::Press("shift+Home"); // the whole quantity selected, to be typed over
        driver::Type("42");
        driver::Click(p.dialog->Button1); // "Save Now!"
        ASSERT_TRUE(driver::WaitFor([&] { return !p.dialog->Visible(); }, 1000));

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
        EXPECT_EQ(field->Text(), c.shown);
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
    EXPECT_EQ(notebook->PageIndex(), 2);
    // The page keys turn the pages round, and the strip's arrows one by one.
    driver::Press("ctrl+Tab");
    EXPECT_EQ(notebook->PageIndex(), 0);
    driver::Press("ctrl+shift+Tab");
    EXPECT_EQ(notebook->PageIndex(), 2);
    driver::Press("Left");
    EXPECT_EQ(notebook->PageIndex(), 1);
    EXPECT_TRUE(notebook->Focused());

    // Main Items: into the list, the first entry, Enter opens Change Item.
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form2->ListBox1->Focused(); }));
    driver::Press("Down");
    ASSERT_EQ(Form2->ListBox1->ItemIndex(), 0);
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
    EXPECT_EQ(Form2->ListBox1->Items().at(0), "Rare Candy");
    EXPECT_EQ(Form2->ListBox2->Items().at(0), "42");

    // Back in the list; Ctrl+PageDown turns to the balls, the keyboard to the strip.
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    ASSERT_TRUE(driver::WaitFor([] { return Form2->ListBox1->Focused(); }));
    driver::Press("ctrl+Next");
    EXPECT_EQ(notebook->PageIndex(), 2);
    ASSERT_TRUE(driver::WaitFor([&] { return notebook->Focused(); }));
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form2->ListBox3->Focused(); }));
    driver::Press("Down");
    driver::Press("Down");
    ASSERT_EQ(Form2->ListBox3->ItemIndex(), 1);
    driver::Press("Return");
    ASSERT_TRUE(driver::WaitUntilActive(Form5));
    EXPECT_EQ(ReadFile(path("gold.gs0")), original);
    ASSERT_TRUE(driver::WaitFor([] { return Form5->ComboBox1->Focused(); }));
    for (int down = 0; down < 4; ++down) // from none through "?", "Master Ball", "Ultra Ball"
        driver::Press("Down");
    EXPECT_EQ(Form5->ComboBox1->Text(), "Great Ball");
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
    EXPECT_EQ(Form2->ListBox3->Items().at(1), "Great Ball");
    EXPECT_EQ(Form2->ListBox4->Items().at(1), "3");

    // Money: Ctrl+PageUp twice, into the page, Space ticks the box.
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    ASSERT_TRUE(driver::WaitFor([] { return Form2->ListBox3->Focused(); }));
    driver::Press("ctrl+Prior");
    driver::Press("ctrl+Prior");
    EXPECT_EQ(notebook->PageIndex(), 0);
    ASSERT_TRUE(driver::WaitFor([&] { return notebook->Focused(); }));
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form2->CheckBox1->Focused(); }));
    driver::Press("space");
    EXPECT_TRUE(Form2->CheckBox1->Checked());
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
        EXPECT_EQ(Form1->Edit1->Text(), c.shown);
        EXPECT_TRUE(driver::WaitFor([&] { return Form1->Button1->Enabled() == (c.shown == file); }, 500));
    }

    // Typed quotes stay as typed.
    Form1->Edit1->setText("");
    driver::Type("\"a\"");
    EXPECT_EQ(Form1->Edit1->Text(), "\"a\"");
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
    const toolkit::Rect screen = driver::ScreenOf(Form4);
    const toolkit::Size outer = OuterSize(Form4);
    EXPECT_EQ(Form4->Place().x, screen.x + std::max(0, (screen.width - outer.width) / 2));
    EXPECT_EQ(Form4->Place().y, screen.y + std::max(0, (screen.height - outer.height) / 2));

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
