// Step 2, the two change dialogs and Step 3, driven through the real windows.
#include "Driver.h"
#include "WindowTest.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

namespace {

const QString ItemRefusal = "You have selected an item that cannot be used in the main item list!";
const QString BallRefusal =
    "You must select a POKE BALL, GREAT BALL, ULTRA BALL or MASTER BALL. Only these items may be used!";

// Types a name into a dialog's name field, replacing what it held.
void TypeName(ui::ChangeDialog* dialog, const QString& name)
{
    QLineEdit* field = toolkit::qt::Native<QComboBox>(dialog->ComboBox1)->lineEdit();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    for (QChar c : name) // one key press per character, letters outside ASCII included
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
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
    EXPECT_EQ(Entries(Form2->ListBox1), QStringList{QString()});
    EXPECT_EQ(Entries(Form2->ListBox2), QStringList{"13"});
    EXPECT_EQ(Entries(Form2->ListBox3), QStringList{"Master Ball"});
    EXPECT_EQ(Entries(Form2->ListBox4), QStringList{"13"});
    for (toolkit::TListBox* hidden : {Form2->ListBox2, Form2->ListBox4}) {
        EXPECT_FALSE(hidden->Visible());
        EXPECT_FALSE(hidden->Enabled());
    }
    EXPECT_EQ(Form2->TabbedNotebook1->PageCount(), 3);
    EXPECT_EQ(Form2->TabbedNotebook1->Page(0)->Caption(), "Money");
    EXPECT_EQ(Form2->TabbedNotebook1->Page(1)->Caption(), "Main Items");
    EXPECT_EQ(Form2->TabbedNotebook1->Page(2)->Caption(), "Ball Items");
    // and as the notebook shows them
    auto* tabs = toolkit::qt::Native<QTabWidget>(Form2->TabbedNotebook1);
    EXPECT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Money");
    EXPECT_EQ(tabs->tabText(2), "Ball Items");
    EXPECT_EQ(Form2->TabbedNotebook1->PageIndex(), 2);
    for (toolkit::TLabel* detail : {Form2->Label7, Form2->Label9, Form2->Label12, Form2->Label14})
        EXPECT_EQ(detail->Caption(), "Item:");
    EXPECT_FALSE(Form2->CheckBox1->Checked());
    EXPECT_EQ(Form3->ComboBox1->Count(), 255);
    EXPECT_EQ(Form3->ComboBox1->Text(), "?");
    EXPECT_EQ(Form3->ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(Q(Form5->ComboBox1->Items().at(5)), QStringLiteral("Pok\u00E9 Ball"));
    EXPECT_EQ(toolkit::qt::Native<QComboBox>(Form5->ComboBox1)->itemText(5), QStringLiteral("Pok\u00E9 Ball"));
    EXPECT_EQ(Form3->SpinEdit1->Value(), 1);
}

TEST_F(EditingTest, AUserEditsBothListsAndTheMoneyAndReachesStep3)
{
    loadFixture();
    EXPECT_EQ(Entries(Form2->ListBox1), (QStringList{"Potion", "Teru-Sama"}));
    EXPECT_EQ(Entries(Form2->ListBox2), (QStringList{"5", "1"}));
    EXPECT_EQ(Entries(Form2->ListBox3), (QStringList{"Master Ball", QStringLiteral("Pok\u00E9 Ball")}));
    EXPECT_EQ(Entries(Form2->ListBox4), (QStringList{"3", "10"}));
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), -1);
    EXPECT_EQ(Form3->ComboBox1->ItemIndex(), 5); // the last code loading looked up
    EXPECT_EQ(Form5->ComboBox1->ItemIndex(), -1);

    // Main item 0: a typed name, the maximum quantity.
    Form2->TabbedNotebook1->setPageIndex(1);
    driver::ClickEntry(Form2->ListBox1, 0);
    EXPECT_EQ(Q(Form2->Label7->Caption()), "Potion");
    EXPECT_EQ(Q(Form2->Label9->Caption()), "5");
    driver::DoubleClickEntry(Form2->ListBox1, 0);
    ASSERT_TRUE(Form3->Visible());
    TypeName(Form3, "rare candy");
    EXPECT_EQ(Form3->ComboBox1->Text(), "Rare Candy"); // what is shown is what is stored
    QTest::mouseClick(Widget(Form3->Button2), Qt::LeftButton);
    EXPECT_EQ(Form3->SpinEdit1->Text(), "99");
    QTest::mouseClick(Widget(Form3->Button1), Qt::LeftButton);
    EXPECT_FALSE(Form3->Visible());
    EXPECT_EQ(Entries(Form2->ListBox1), (QStringList{"Rare Candy", "Teru-Sama"}));
    EXPECT_EQ(Entries(Form2->ListBox2), (QStringList{"99", "1"}));
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), 0);
    EXPECT_EQ(Form2->Label7->Caption(), "Rare Candy"); // the labels show the stored entry
    EXPECT_EQ(Form2->Label9->Caption(), "99");

    // Ball 1: chosen from the list, quantity typed.
    Form2->TabbedNotebook1->setPageIndex(2);
    driver::ClickEntry(Form2->ListBox3, 1);
    driver::DoubleClickEntry(Form2->ListBox3, 1);
    ASSERT_TRUE(Form5->Visible());
    toolkit::qt::Native<QComboBox>(Form5->ComboBox1)->setCurrentIndex(3); // "Great Ball", as the list chooses it
    toolkit::qt::FieldOf(Form5->SpinEdit1)->selectAll();
    QTest::keyClicks(toolkit::qt::FieldOf(Form5->SpinEdit1), "42");
    QTest::mouseClick(Widget(Form5->Button1), Qt::LeftButton);
    EXPECT_FALSE(Form5->Visible());
    EXPECT_EQ(Entries(Form2->ListBox3), (QStringList{"Master Ball", "Great Ball"}));
    EXPECT_EQ(Entries(Form2->ListBox4), (QStringList{"3", "42"}));

    Form2->TabbedNotebook1->setPageIndex(0);
    QTest::mouseClick(Widget(Form2->CheckBox1), Qt::LeftButton);
    ASSERT_TRUE(Form2->CheckBox1->Checked());
    QTest::mouseClick(Widget(Form2->Button1), Qt::LeftButton);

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

    QTest::mouseClick(Widget(Form4->Button1), Qt::LeftButton); // "Exit Now!"
    EXPECT_TRUE(QTest::qWaitFor([&] { return app_->Terminated(); }, 500));
    EXPECT_FALSE(Form4->Visible());
}

// One choice in one dialog: picked from the list or typed, what lands in the
// selected entry (nothing where the dialog refuses the name), and the code
// that Step 2's Next then writes for it. The rules themselves are tabled in
// the core's tests; these rows show that the dialogs apply them to what the
// user chose, and that the lists keep names, not positions.
struct Choice {
    const char* name; // the row's name in the test's
    bool ballDialog;
    int pick;         // catalogue entry chosen from the list; -1: none
    QString typed;    // or a typed text
    QString stored;   // empty: refused
    int written;      // the code then written for the entry: when refused, that
                      // of the name it held (main: "Teru-Sama" 25, ball: "Pok\xE9 Ball" 5)
};

const Choice Choices[] = {
    {"ItemRefusesLightBall", false, 163, {}, {}, 25},
    {"BallTakesLightBall", true, 163, {}, "Light Ball", 163},
    {"ItemRefusesTheQuestionMark", false, 0, {}, {}, 25},
    {"BallRefusesTheQuestionMark", true, 0, {}, {}, 5},
    {"ItemRefusesTeruSama", false, 6, {}, {}, 25},
    {"BallRefusesBicycle", true, 7, {}, {}, 5},
    {"BallTakesPokeBall", true, 5, {}, QStringLiteral("Pok\u00E9 Ball"), 5},
    {"ItemRefusesTheEmptyName", false, -1, {}, {}, 25},
    {"BallRefusesTheEmptyName", true, -1, {}, {}, 5},
    {"ItemStoresTheFirstOfTwoTm04", false, 194, {}, "TM 04", 195}, // the last code of the name
    {"ItemTakesBrightPowder", false, 4, {}, "BrightPowder", 4},
    {"ItemTakesANameTypedInAnotherCase", false, -1, "rare candy", "Rare Candy", 32},
    {"ItemRefusesATypedNonName", false, -1, "Rare Candyy", {}, 25},
    {"BallTakesPokeBallTypedInCapitals", true, -1, QStringLiteral("POK\u00E9 BALL"), QStringLiteral("Pok\u00E9 Ball"), 5},
    {"BallRefusesACapitalEAcute", true, -1, QStringLiteral("POK\u00C9 BALL"), {}, 5}, // only a to z ignore case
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
    const QStringList before = Entries(names);

    dialog->Show();
    if (c.typed.isEmpty())
        dialog->ComboBox1->setItemIndex(c.pick);
    else
        TypeName(dialog, c.typed);
    dialog->SpinEdit1->setValue(7);
    QTest::mouseClick(Widget(dialog->Button1), Qt::LeftButton);

    if (c.stored.isEmpty()) {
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
        EXPECT_EQ(Q(names->Items().at(1)), c.stored);
        EXPECT_EQ(quantities->Items().at(1), "7");
        EXPECT_EQ(names->ItemIndex(), 1);
    }

    QTest::mouseClick(Widget(Form2->Button1), Qt::LeftButton); // Next: the write
    EXPECT_TRUE(Form4->Visible());
    namespace layout = support::layout;
    const std::size_t entries = c.ballDialog ? layout::BallEntriesOffset : layout::MainEntriesOffset;
    const support::Bytes written = ReadFile(path("gold.gs0"));
    ASSERT_EQ(written.size(), original_.size());
    EXPECT_EQ(written[layout::codeOffset(entries, 1)], c.written);
    EXPECT_EQ(written[layout::quantityOffset(entries, 1)], c.stored.isEmpty() ? original_[layout::quantityOffset(entries, 1)] : 7);
}

INSTANTIATE_TEST_SUITE_P(Choices, DialogChoiceTest, ::testing::ValuesIn(Choices),
                         [](const ::testing::TestParamInfo<Choice>& row) { return std::string(row.param.name); });

TEST_F(EditingTest, SavingWithNoEntrySelectedFailsWithIndexMinusOne)
{
    loadFixture();
    Form2->TabbedNotebook1->setPageIndex(1);
    QTest::mouseDClick(toolkit::qt::Native<QListWidget>(Form2->ListBox1)->viewport(), Qt::LeftButton, {},
                       QPoint(100, 120)); // below the entries
    ASSERT_TRUE(Form3->Visible());
    ASSERT_EQ(Form2->ListBox1->ItemIndex(), -1);
    Form3->ComboBox1->setItemIndex(18); // "Potion"
    QTest::mouseClick(Widget(Form3->Button1), Qt::LeftButton);
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_EQ(watcher_->boxes()[0].kind, "ErrorBox");
    EXPECT_EQ(watcher_->boxes()[0].text, "List index out of bounds (-1)");
    EXPECT_TRUE(Form3->Visible());
    EXPECT_EQ(Entries(Form2->ListBox1), (QStringList{"Potion", "Teru-Sama"}));
    EXPECT_EQ(Entries(Form2->ListBox2), (QStringList{"5", "1"}));
}

TEST_F(EditingTest, AFileGoneBeforeTheLoadLeavesStep2WithTheBallListsAsTheyWere)
{
    WriteFile(path("gold.gs0"), Fixture().bytes());
    startProgram();
    enterPath(path("gold.gs0"));
    // The second tick comes while the error box is open and stops the timer.
    watcher_->closeWhen = [] { return !Form2->Timer2->Enabled(); };
    QTest::mouseClick(Widget(Form1->Button1), Qt::LeftButton);
    QFile::remove(path("gold.gs0"));
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_EQ(watcher_->boxes()[0].text, "File not found.");
    EXPECT_TRUE(watcher_->boxes()[0].closeCondition);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(Form2->LoadState, 2);
    EXPECT_EQ(Form2->ListBox1->Count(), 0);
    EXPECT_EQ(Form2->ListBox2->Count(), 0);
    EXPECT_EQ(Entries(Form2->ListBox3), QStringList{"Master Ball"});
    EXPECT_EQ(Entries(Form2->ListBox4), QStringList{"13"});

    // Never a second load, however the timer is started again.
    WriteFile(path("gold.gs0"), Fixture().bytes());
    Form2->Timer2->setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([] { return !Form2->Timer2->Enabled(); }, 500));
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
    EXPECT_EQ(Entries(Form2->ListBox1), (QStringList{"Potion", "Rare Candy"}));
    EXPECT_EQ(Entries(Form2->ListBox2), QStringList{"5"});
    EXPECT_EQ(Entries(Form2->ListBox3), QStringList{"Master Ball"});
    EXPECT_EQ(Form3->ComboBox1->ItemIndex(), 32);
}

TEST_F(EditingTest, TheQuantityFieldTakesNumbersOnly)
{
    Form3->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(Form3)));
    QLineEdit* field = toolkit::qt::FieldOf(Form3->SpinEdit1);
    field->setFocus();
    const struct {
        QString start;
        QList<QVariant> keys; // QString: typed text; int: a key
        QString shown;
        int value;
    } cases[] = {
        {"1", {QString("x")}, "1", 1},              // refused with a beep
        {"", {QString("5")}, "5", 5},
        {"", {QString("123")}, "12", 12},          // at most two characters
        {"", {QString("-")}, "-", 1},               // not a number: reads as the minimum
        {"", {QString("+7")}, "+7", 7},
        {"4", {int(Qt::Key_Return)}, "4", 4},
        {"4", {int(Qt::Key_Up)}, "5", 5},
        {"4", {int(Qt::Key_Down)}, "3", 3},
        {"99", {int(Qt::Key_Up)}, "99", 99},
        {"1", {int(Qt::Key_Down)}, "1", 1},
        {"-", {int(Qt::Key_Up)}, "2", 2},
        {"12", {int(Qt::Key_Backspace)}, "1", 1},
    };
    for (const auto& c : cases) {
        field->setText(c.start);
        for (const QVariant& key : c.keys) {
            if (key.typeId() == QMetaType::QString)
                QTest::keyClicks(field, key.toString());
            else
                QTest::keyClick(field, Qt::Key(key.toInt()));
        }
        EXPECT_EQ(field->text(), c.shown) << c.start.toStdString();
        EXPECT_EQ(Form3->SpinEdit1->Value(), c.value) << c.start.toStdString();
    }

    // Leaving the field pulls a number outside 1 .. 99 to the nearest bound.
    const struct {
        QString typed, after;
    } leaving[] = {{"0", "1"}, {"-5", "1"}, {"42", "42"}, {"-", "-"}, {"+0", "1"}};
    for (const auto& c : leaving) {
        field->setFocus();
        field->setText(c.typed);
        Form3->ComboBox1->SetFocus();
        EXPECT_EQ(field->text(), c.after) << c.typed.toStdString();
    }
}
