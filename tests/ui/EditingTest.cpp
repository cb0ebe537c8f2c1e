// Step 2, the two change dialogs and Step 3, driven through the real windows.
#include "Driver.h"
#include "Shown.h"
#include "WindowTest.h"

#include "toolkit/SpinEdit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string ItemRefusal = "You have selected an item that cannot be used in the main item list!";
const std::string BallRefusal =
    "You must select a POKE BALL, GREAT BALL, ULTRA BALL or MASTER BALL. Only these items may be used!";

using Texts = std::vector<std::string>;

// Types text into a field with the keyboard, replacing what it held. The
// window must have the keyboard. Home, then Shift+End selects the field's
// text on every platform (a Win32 edit ignores Ctrl+A).
void Retype(toolkit::TControl* field, const std::string& text)
{
    field->SetFocus();
    ASSERT_TRUE(driver::WaitFor([&] { return field->Focused(); }));
    driver::Press("Home");
    driver::Press("shift+End");
    driver::Press("BackSpace");
    driver::Type(text); // one key press per character, letters outside ASCII included
}

// Types a name into a dialog's name field, replacing what it held.
void TypeName(ui::ChangeDialog* dialog, const std::string& name)
{
    ASSERT_TRUE(driver::WaitUntilActive(dialog));
    Retype(dialog->ComboBox1, name);
}

// The fixture every editing test loads: two main entries, two balls.
SaveStateFixture Fixture()
{
    SaveStateFixture f;
    f.main = {{18, 5}, {25, 1}};  // "Potion" x5, the second "Teru-Sama" x1
    f.balls = {{1, 3}, {5, 10}}; // "Master Ball" x3, "Poké Ball" x10
    return f;
}

} // namespace

class EditingTest : public WindowTest {
protected:
    void loadFixture(const SaveStateFixture& fixture = Fixture())
    {
        original_ = fixture.bytes();
        WriteFile(path("gold.gs0"), original_);
        startProgram();
        enterPath(path("gold.gs0"));
        goToStep2();
    }

    std::vector<std::uint8_t> original_;
};

TEST_F(EditingTest, Step2StartsWithItsInitialEntries)
{
    EXPECT_EQ(Entries(Form2->ListBox1), Texts{std::string()});
    EXPECT_EQ(Entries(Form2->ListBox2), Texts{"13"});
    EXPECT_EQ(Entries(Form2->ListBox3), Texts{"Master Ball"});
    EXPECT_EQ(Entries(Form2->ListBox4), Texts{"13"});
    for (toolkit::TListBox* hidden : {Form2->ListBox2, Form2->ListBox4}) {
        EXPECT_FALSE(hidden->Visible());
        EXPECT_FALSE(hidden->Enabled());
    }
    EXPECT_EQ(Form2->TabbedNotebook1->PageCount(), 3);
    EXPECT_EQ(Form2->TabbedNotebook1->Page(0)->Caption(), "Money");
    EXPECT_EQ(Form2->TabbedNotebook1->Page(1)->Caption(), "Main Items");
    EXPECT_EQ(Form2->TabbedNotebook1->Page(2)->Caption(), "Ball Items");
    // and as the notebook shows them
    EXPECT_EQ(driver::ShownTexts(Form2->TabbedNotebook1), (Texts{"Money", "Main Items", "Ball Items"}));
    EXPECT_EQ(PageInFront(Form2->TabbedNotebook1), 2);
    for (toolkit::TLabel* detail : {Form2->Label7, Form2->Label9, Form2->Label12, Form2->Label14})
        EXPECT_EQ(TextShown(detail), "Item:");
    EXPECT_FALSE(Ticked(Form2->CheckBox1));
    EXPECT_EQ(Form3->ComboBox1->Count(), 255);
    EXPECT_EQ(TextShown(Form3->ComboBox1), "?");
    EXPECT_EQ(Selected(Form3->ComboBox1), -1);
    EXPECT_EQ(Form5->ComboBox1->Items().at(5), "Pok\u00E9 Ball");
    // and as the combo box's list shows them
    const Texts shown = driver::ShownTexts(Form5->ComboBox1);
    ASSERT_EQ(shown.size(), 255u);
    EXPECT_EQ(shown[5], "Pok\u00E9 Ball");
    EXPECT_EQ(Form3->SpinEdit1->Value(), 1);
}

TEST_F(EditingTest, AUserEditsBothListsAndTheMoneyAndReachesStep3)
{
    loadFixture();
    EXPECT_EQ(Entries(Form2->ListBox1), (Texts{"Potion", "Teru-Sama"}));
    EXPECT_EQ(Entries(Form2->ListBox2), (Texts{"5", "1"}));
    EXPECT_EQ(Entries(Form2->ListBox3), (Texts{"Master Ball", "Pok\u00E9 Ball"}));
    EXPECT_EQ(Entries(Form2->ListBox4), (Texts{"3", "10"}));
    EXPECT_EQ(Selected(Form2->ListBox1), -1);
    EXPECT_EQ(Selected(Form3->ComboBox1), 5); // the last code loading looked up
    EXPECT_EQ(Selected(Form5->ComboBox1), -1);

    // Main item 0: a typed name, the maximum quantity.
    Form2->TabbedNotebook1->setPageIndex(1);
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::ClickEntry(Form2->ListBox1, 0);
    EXPECT_EQ(TextShown(Form2->Label7), "Potion");
    EXPECT_EQ(TextShown(Form2->Label9), "5");
    driver::DoubleClickEntry(Form2->ListBox1, 0);
    ASSERT_TRUE(Form3->Visible());
    TypeName(Form3, "rare candy");
    EXPECT_EQ(TextShown(Form3->ComboBox1), "Rare Candy"); // what is shown is what is stored
    driver::Click(Form3->Button2);
    EXPECT_EQ(TextShown(Form3->SpinEdit1), "99");
    driver::Click(Form3->Button1);
    EXPECT_FALSE(Form3->Visible());
    EXPECT_EQ(Entries(Form2->ListBox1), (Texts{"Rare Candy", "Teru-Sama"}));
    EXPECT_EQ(Entries(Form2->ListBox2), (Texts{"99", "1"}));
    EXPECT_EQ(Selected(Form2->ListBox1), 0);
    EXPECT_EQ(TextShown(Form2->Label7), "Rare Candy"); // the labels show the stored entry
    EXPECT_EQ(TextShown(Form2->Label9), "99");

    // Ball 1: chosen from the list with the arrow keys, quantity typed.
    Form2->TabbedNotebook1->setPageIndex(2);
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::ClickEntry(Form2->ListBox3, 1);
    driver::DoubleClickEntry(Form2->ListBox3, 1);
    ASSERT_TRUE(Form5->Visible());
    ASSERT_TRUE(driver::WaitUntilActive(Form5));
    Form5->ComboBox1->SetFocus();
    ASSERT_TRUE(driver::WaitFor([] { return Form5->ComboBox1->Focused(); }));
    for (int down = 0; down < 4; ++down) // from none through "?", "Master Ball", "Ultra Ball"
        driver::Press("Down");
    EXPECT_EQ(Selected(Form5->ComboBox1), 3);
    EXPECT_EQ(TextShown(Form5->ComboBox1), "Great Ball");
    Retype(Form5->SpinEdit1, "42");
    driver::Click(Form5->Button1);
    EXPECT_FALSE(Form5->Visible());
    EXPECT_EQ(Entries(Form2->ListBox3), (Texts{"Master Ball", "Great Ball"}));
    EXPECT_EQ(Entries(Form2->ListBox4), (Texts{"3", "42"}));

    Form2->TabbedNotebook1->setPageIndex(0);
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::Click(Form2->CheckBox1);
    ASSERT_TRUE(Ticked(Form2->CheckBox1));
    driver::Click(Form2->Button1);

    std::vector<std::uint8_t> expected = original_;
    using namespace support::layout;
    expected[codeOffset(MainEntriesOffset, 0)] = 32; // "Rare Candy"
    expected[quantityOffset(MainEntriesOffset, 0)] = 99;
    // The untouched "Teru-Sama" keeps its own code 25 (not 190).
    expected[codeOffset(BallEntriesOffset, 1)] = 3; // "Great Ball"
    expected[quantityOffset(BallEntriesOffset, 1)] = 42;
    std::copy(std::begin(MaxMoney), std::end(MaxMoney), expected.begin() + MoneyOffset);
    EXPECT_EQ(ReadFile(path("gold.gs0")), expected);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(Form4->Visible());
    EXPECT_TRUE(watcher_->boxes().empty());

    ASSERT_TRUE(driver::WaitUntilActive(Form4));
    driver::Click(Form4->Button1); // "Exit Now!"
    EXPECT_TRUE(driver::WaitFor([&] { return app_->Terminated(); }, 500));
    EXPECT_FALSE(Form4->Visible());
}

// One choice in one dialog: picked from the list or typed, what lands in the
// selected entry (nothing where the dialog refuses the name), and the code
// that Step 2's Next then writes for it. The rules themselves are tabled in
// the core's tests; these rows show that the dialogs apply them to what the
// user chose, and that the lists keep names, not positions.
struct Choice {
    const char* name;   // the row's name in the test's
    bool ballDialog;
    int pick;           // catalogue entry chosen from the list; -1: none
    std::string typed;  // or a typed text
    std::string stored; // empty: refused
    int written;        // the code then written for the entry: when refused, that
                        // of the name it held (main: "Teru-Sama" 25, ball: "Pok\xE9 Ball" 5)
};

void PrintTo(const Choice& row, std::ostream* out)
{
    *out << row.name;
}

const Choice Choices[] = {
    {"ItemRefusesLightBall", false, 163, {}, {}, 25},
    {"BallTakesLightBall", true, 163, {}, "Light Ball", 163},
    {"ItemRefusesTheQuestionMark", false, 0, {}, {}, 25},
    {"BallRefusesTheQuestionMark", true, 0, {}, {}, 5},
    {"ItemRefusesTeruSama", false, 6, {}, {}, 25},
    {"BallRefusesBicycle", true, 7, {}, {}, 5},
    {"BallTakesPokeBall", true, 5, {}, "Pok\u00E9 Ball", 5},
    {"ItemRefusesTheEmptyName", false, -1, {}, {}, 25},
    {"BallRefusesTheEmptyName", true, -1, {}, {}, 5},
    {"ItemStoresTheFirstOfTwoTm04", false, 194, {}, "TM 04", 195}, // the last code of the name
    {"ItemTakesBrightPowder", false, 4, {}, "BrightPowder", 4},
    {"ItemTakesANameTypedInAnotherCase", false, -1, "rare candy", "Rare Candy", 32},
    {"ItemRefusesATypedNonName", false, -1, "Rare Candyy", {}, 25},
    {"BallTakesPokeBallTypedInCapitals", true, -1, "POK\u00E9 BALL", "Pok\u00E9 Ball", 5},
    {"BallRefusesACapitalEAcute", true, -1, "POK\u00C9 BALL", {}, 5}, // only a to z ignore case
};

class DialogChoiceTest : public EditingTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(DialogChoiceTest, StoresOnlyTheNamesTheDialogAllows)
{
    const Choice& c = GetParam();
    loadFixture();
    ui::ChangeDialog* dialog = c.ballDialog ? static_cast<ui::ChangeDialog*>(Form5) : Form3;
    toolkit::TListBox* names = c.ballDialog ? Form2->ListBox3 : Form2->ListBox1;
    toolkit::TListBox* quantities = c.ballDialog ? Form2->ListBox4 : Form2->ListBox2;
    names->setItemIndex(1);
    const Texts before = Entries(names);

    dialog->Show();
    ASSERT_TRUE(driver::WaitUntilShown(dialog));
    if (c.typed.empty())
        dialog->ComboBox1->setItemIndex(c.pick);
    else
        TypeName(dialog, c.typed);
    dialog->SpinEdit1->setValue(7);
    driver::Click(dialog->Button1);

    if (c.stored.empty()) {
        ASSERT_TRUE(watcher_->waitForBoxes(1));
        const auto& box = watcher_->boxes().back();
        EXPECT_EQ(box.kind, "MessageDialog");
        EXPECT_EQ(box.caption, "Marlquill");
        EXPECT_EQ(box.text, c.ballDialog ? BallRefusal : ItemRefusal);
        EXPECT_TRUE(dialog->Visible());
        EXPECT_EQ(Entries(names), before);
    } else {
        EXPECT_TRUE(watcher_->boxes().empty());
        EXPECT_FALSE(dialog->Visible());
        EXPECT_EQ(Entries(names).at(1), c.stored);
        EXPECT_EQ(Entries(quantities).at(1), "7");
        EXPECT_EQ(Selected(names), 1);
    }

    // Next: the write. The handler alone, since a refusing dialog stays open
    // where it may cover the button.
    Form2->Button1->Click();
    EXPECT_TRUE(Form4->Visible());
    namespace layout = support::layout;
    const std::size_t entries = c.ballDialog ? layout::BallEntriesOffset : layout::MainEntriesOffset;
    const support::Bytes written = ReadFile(path("gold.gs0"));
    ASSERT_EQ(written.size(), original_.size());
    EXPECT_EQ(written[layout::codeOffset(entries, 1)], c.written);
    EXPECT_EQ(written[layout::quantityOffset(entries, 1)], c.stored.empty() ? original_[layout::quantityOffset(entries, 1)] : 7);
}

INSTANTIATE_TEST_SUITE_P(Choices, DialogChoiceTest, ::testing::ValuesIn(Choices),
                         [](const ::testing::TestParamInfo<Choice>& row) { return std::string(row.param.name); });

TEST_F(EditingTest, SavingWithNoEntrySelectedFailsWithIndexMinusOne)
{
    loadFixture();
    Form2->TabbedNotebook1->setPageIndex(1);
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::DoubleClickEntry(Form2->ListBox1, -1); // below the entries
    ASSERT_TRUE(Form3->Visible());
    ASSERT_EQ(Selected(Form2->ListBox1), -1);
    ASSERT_TRUE(driver::WaitUntilShown(Form3));
    Form3->ComboBox1->setItemIndex(18); // "Potion"
    driver::Click(Form3->Button1);
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_EQ(watcher_->boxes()[0].kind, "ErrorBox");
    EXPECT_EQ(watcher_->boxes()[0].text, "List index out of bounds (-1)");
    EXPECT_TRUE(Form3->Visible());
    EXPECT_EQ(Entries(Form2->ListBox1), (Texts{"Potion", "Teru-Sama"}));
    EXPECT_EQ(Entries(Form2->ListBox2), (Texts{"5", "1"}));
}

TEST_F(EditingTest, AFileGoneBeforeTheLoadLeavesStep2WithTheBallListsAsTheyWere)
{
    WriteFile(path("gold.gs0"), Fixture().bytes());
    startProgram();
    enterPath(path("gold.gs0"));
    // The second tick comes while the error box is open and stops the timer.
    watcher_->closeWhen = [] { return !Form2->Timer2->Enabled(); };
    Form1->Button1->Click(); // the handler alone: a real click's events would let the timer tick
    RemoveFile(path("gold.gs0"));
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_EQ(watcher_->boxes()[0].text, "File not found.");
    EXPECT_TRUE(watcher_->boxes()[0].closeCondition);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(Form2->LoadState, 2);
    EXPECT_EQ(Form2->ListBox1->Count(), 0);
    EXPECT_EQ(Form2->ListBox2->Count(), 0);
    EXPECT_EQ(Entries(Form2->ListBox3), Texts{"Master Ball"});
    EXPECT_EQ(Entries(Form2->ListBox4), Texts{"13"});

    // Never a second load, however the timer is started again.
    WriteFile(path("gold.gs0"), Fixture().bytes());
    Form2->Timer2->setEnabled(true);
    EXPECT_TRUE(driver::WaitFor([] { return !Form2->Timer2->Enabled(); }, 500));
    EXPECT_EQ(Form2->ListBox1->Count(), 0);
    EXPECT_EQ(watcher_->boxes().size(), 1u);
}

TEST_F(EditingTest, AFileEndingAfterACodeByteLoadsAsFarAsItGoes)
{
    SaveStateFixture fixture = Fixture();
    fixture.main = {{18, 5}, {32, 9}, {40, 1}};
    fixture.size = support::layout::codeOffset(support::layout::MainEntriesOffset, 1) + 1; // entry 1's code is the last byte
    loadFixture(fixture);
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_EQ(watcher_->boxes()[0].text, "Read beyond end of file.");
    EXPECT_EQ(Entries(Form2->ListBox1), (Texts{"Potion", "Rare Candy"}));
    EXPECT_EQ(Entries(Form2->ListBox2), Texts{"5"});
    EXPECT_EQ(Entries(Form2->ListBox3), Texts{"Master Ball"});
    EXPECT_EQ(Selected(Form3->ComboBox1), 32);
}

TEST_F(EditingTest, TheQuantityFieldTakesNumbersOnly)
{
    Form3->Show();
    ASSERT_TRUE(driver::WaitUntilActive(Form3));
    toolkit::TSpinEdit* field = Form3->SpinEdit1;
    const struct {
        std::string start; // typed into the emptied field
        std::string typed; // then typed
        std::string key;   // then pressed, if any
        std::string shown;
        int value;
    } cases[] = {
        {"1", "x", {}, "1", 1},     // refused with a beep
        {"", "5", {}, "5", 5},
        {"", "123", {}, "12", 12},  // at most two characters
        {"", "-", {}, "-", 1},      // not a number: reads as the minimum
        {"", "+7", {}, "+7", 7},
        {"4", {}, "Return", "4", 4},
        {"4", {}, "Up", "5", 5},
        {"4", {}, "Down", "3", 3},
        {"99", {}, "Up", "99", 99},
        {"1", {}, "Down", "1", 1},
        {"-", {}, "Up", "2", 2},
        {"12", {}, "BackSpace", "1", 1},
    };
    for (const auto& c : cases) {
        Retype(field, c.start);
        ASSERT_EQ(TextShown(field), c.start);
        driver::Type(c.typed);
        if (!c.key.empty())
            driver::Press(c.key);
        EXPECT_EQ(TextShown(field), c.shown) << c.start << " " << c.typed << c.key;
        EXPECT_EQ(field->Value(), c.value) << c.start << " " << c.typed << c.key;
    }

    // Leaving the field pulls a number outside 1 .. 99 to the nearest bound.
    const struct {
        std::string typed, after;
    } leaving[] = {{"0", "1"}, {"-5", "1"}, {"42", "42"}, {"-", "-"}, {"+0", "1"}};
    for (const auto& c : leaving) {
        Retype(field, c.typed);
        Form3->ComboBox1->SetFocus();
        EXPECT_TRUE(driver::WaitFor([] { return Form3->ComboBox1->Focused(); }));
        EXPECT_EQ(TextShown(field), c.after) << c.typed;
    }
}

// A long editing run as a user's script does it, keys and clicks only: each
// cycle stores a ball through Change Ball and a main item through Change Item
// (every other time after a refused name), then the run ends on Return in
// the ball list. Every key reaches the window the user sees: the hidden
// dialogs store nothing, and the file holds exactly what the shown dialogs
// stored.
TEST_F(EditingTest, ALongEditingRunStoresOnlyWhatTheShownDialogsSaved)
{
    SaveStateFixture fixture;
    fixture.main = {{18, 5}, {9, 2}, {10, 7}, {11, 1}, {12, 3}, {13, 9}};
    fixture.balls = {{1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {1, 8}};
    loadFixture(fixture);
    std::vector<support::Entry> main = fixture.main, balls = fixture.balls;

    toolkit::TTabbedNotebook* notebook = Form2->TabbedNotebook1;
    const auto openPage = [&](int page) {
        ASSERT_TRUE(driver::WaitUntilActive(Form2));
        driver::ClickAt(notebook, driver::TabCentre(notebook, page));
        ASSERT_TRUE(driver::WaitFor([&] { return PageInFront(notebook) == page; }));
    };
    // Into a dialog's field by a click, replacing its text by typing.
    const auto retype = [](toolkit::TControl* field, const std::string& text) {
        driver::ClickAt(field, {20, 10});
        ASSERT_TRUE(driver::WaitFor([&] { return field->Focused(); }));
        driver::Press("Home");
        driver::Press("shift+End");
        driver::Press("BackSpace");
        driver::Type(text);
    };
    const auto store = [&](ui::ChangeDialog* dialog, const std::string& name, int quantity) {
        ASSERT_TRUE(driver::WaitUntilActive(dialog));
        retype(dialog->ComboBox1, name);
        retype(dialog->SpinEdit1, std::to_string(quantity));
        driver::Click(dialog->Button1);
    };
    // Opens a list's dialog from the keyboard: a click on one entry, then
    // Home and Down to another, then Return.
    const auto openByKeys = [&](toolkit::TListBox* list, int downs, ui::ChangeDialog* dialog) {
        driver::ClickEntry(list, 1);
        driver::Press("Home");
        for (int i = 0; i < downs; ++i)
            driver::Press("Down");
        driver::Press("Return");
        ASSERT_TRUE(driver::WaitUntilActive(dialog));
    };

    const struct {
        const char* name;
        std::uint8_t code;
    } ballChoices[] = {{"great ball", 3}, {"ultra ball", 2}, {"master ball", 1}}, mainChoices[] = {
        {"rare candy", 32}, {"potion", 18}, {"antidote", 9}};
    constexpr int Cycles = 6;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        openPage(2);
        openByKeys(Form2->ListBox3, 3, Form5);
        const auto& ball = ballChoices[cycle % 3];
        store(Form5, ball.name, 10 + cycle);
        ASSERT_TRUE(driver::WaitFor([] { return !Form5->Visible(); }));
        balls[3] = {ball.code, static_cast<std::uint8_t>(10 + cycle)};

        openPage(1);
        openByKeys(Form2->ListBox1, 2, Form3);
        if (cycle % 2 == 1) {
            store(Form3, "bicycle", 5);
            ASSERT_TRUE(watcher_->waitForBoxes(static_cast<size_t>(cycle / 2 + 1)));
            EXPECT_EQ(watcher_->boxes().back().text, ItemRefusal);
        }
        const auto& item = mainChoices[cycle % 3];
        store(Form3, item.name, 20 + cycle);
        ASSERT_TRUE(driver::WaitFor([] { return !Form3->Visible(); }));
        main[2] = {item.code, static_cast<std::uint8_t>(20 + cycle)};
    }

    openPage(2);
    driver::ClickEntry(Form2->ListBox3, 0);
    driver::Press("Home");
    driver::Press("Return");
    EXPECT_TRUE(driver::WaitUntilActive(Form5)) << "Return in the ball list opened no dialog";
    EXPECT_EQ(Entries(Form2->ListBox3).at(0), "Master Ball");
    EXPECT_EQ(Entries(Form2->ListBox4).at(0), "3");
    EXPECT_EQ(TextShown(Form2->Label12), "Master Ball");
    EXPECT_EQ(TextShown(Form2->Label14), "3");
    driver::CloseFromFrame(Form5);
    ASSERT_TRUE(driver::WaitFor([] { return !Form5->Visible(); }));

    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::Click(Form2->Button1);
    ASSERT_TRUE(driver::WaitFor([] { return Form4->Visible(); }));
    SaveStateFixture expected = fixture;
    expected.main = main;
    expected.balls = balls;
    EXPECT_EQ(ReadFile(path("gold.gs0")), expected.bytes());
}

// The quantity's arrows as a user sees them: the up arrow above the down
// arrow at the field's right; a click steps once; held down, an arrow steps
// at once, again after 400 ms, then every 100 ms (about 18 steps in 2 s),
// and never past the range.
TEST_F(EditingTest, TheQuantityArrowsStepOnceAndRepeatAtTheirPaceWhileHeld)
{
    Form3->Show();
    ASSERT_TRUE(driver::WaitUntilActive(Form3));
    toolkit::TSpinEdit* field = Form3->SpinEdit1;
    // The up arrow stands above the down arrow, both at the field's right end.
    const toolkit::Point up = driver::ArrowCentre(field, +1);
    const toolkit::Point down = driver::ArrowCentre(field, -1);
    const toolkit::Rect shown = driver::ShownBounds(field);
    EXPECT_LT(up.y, down.y);
    for (const toolkit::Point& arrow : {up, down}) {
        EXPECT_GT(arrow.x, shown.width - 20);
        EXPECT_LT(arrow.x, shown.width);
        EXPECT_GT(arrow.y, 0);
        EXPECT_LT(arrow.y, shown.height);
    }
    const struct {
        int start;
        int step; // +1: the up arrow, -1: the down arrow
        int heldMs;
        int lowest, highest; // the value afterwards
    } cases[] = {
        {1, +1, 60, 2, 2},
        {5, -1, 60, 4, 4},
        {1, +1, 2000, 1 + 15, 1 + 20},
        {60, -1, 2000, 60 - 20, 60 - 15},
        {90, +1, 2000, 99, 99},
        {8, -1, 2000, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.step > 0 ? " up " : " down ") + std::to_string(c.heldMs) + " ms");
        field->setValue(c.start);
        driver::PressAndHold(field, driver::ArrowCentre(field, c.step), c.heldMs);
        const int steps = field->Value();
        EXPECT_GE(steps, c.lowest);
        EXPECT_LE(steps, c.highest);
        // Let go, it steps no more.
        driver::Wait(300);
        EXPECT_EQ(field->Value(), steps);
    }
}
