// Files that change under the program, and lists that do not describe the
// file, through the real windows: what the user is told, and that the file
// keeps its bytes wherever a write fails or the user says No.
#include "Driver.h"
#include "FaultTable.h"
#include "WindowTest.h"

#include "support/Model.h"
#include "ui/ListBoxStrings.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<Fault> Faults()
{
    namespace layout = support::layout;
    return {
        {"DeletedBeforeTheLoad", SaveStateIn, [](const std::string& p) { RemoveFile(p); }, Nothing, false,
         "File not found.", "File not found."},
        {"TruncatedBeforeTheWrite", SaveStateIn, Nothing,
         [](const std::string& p) { fs::resize_file(fs::u8path(p), layout::MainEntriesOffset + 4); }, true, {},
         "Read beyond end of file.", ChangedQuestion},
        {"MainCountGrownBeforeTheWrite", SaveStateIn, Nothing,
         [](const std::string& p) { SetByte(p, layout::MainCountOffset, 3); }, true, {},
         "List index out of bounds (2)", ChangedQuestion},
        {"BallCountGrownBeforeTheWrite", SaveStateIn, Nothing,
         [](const std::string& p) { SetByte(p, layout::BallCountOffset, 4); }, true, {},
         "List index out of bounds (2)", ChangedQuestion},
        {"QuantityTextNotANumber", SaveStateIn, Nothing,
         [](const std::string&) { Form2->ListBox2->setItem(1, "x"); }, true, {}, "'x' is not a valid integer value."},
    };
}

} // namespace

class FaultTest : public FaultTableTest {};

TEST_P(FaultTest, IsReportedAndLeavesTheFileAsItWas)
{
    runRow();
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, ::testing::ValuesIn(Faults()), FaultName());

// The write refused for want of write permission (a read-only attribute on
// Windows), then allowed again: Next writes as if nothing had happened.
TEST_F(WindowTest, AFailedWriteCanBeRepeatedOnceTheCauseIsGone)
{
    WriteFile(path("gold.gs0"), TwoOfEach().bytes());
    startProgram();
    enterPath(path("gold.gs0"));
    goToStep2();
    const fs::path file = fs::u8path(path("gold.gs0"));
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(file, writable, fs::perm_options::remove);
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::Click(Form2->Button1);
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_EQ(watcher_->boxes()[0].text, "File access denied.");
    EXPECT_TRUE(Form2->Visible());

    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    Form2->CheckBox1->setChecked(true);
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::Click(Form2->Button1);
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

std::vector<std::vector<std::string>> Step2Entries()
{
    std::vector<std::vector<std::string>> texts;
    for (const toolkit::TListBox* list : {Form2->ListBox1, Form2->ListBox2, Form2->ListBox3, Form2->ListBox4})
        texts.push_back(Entries(list));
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

// Puts another file in the save state's place, as a program that saves by
// renaming a new file over the old one does.
void Replace(const std::string& path, const SaveStateFixture& fixture)
{
    const std::string other = path + ".new";
    WriteFile(other, fixture.bytes());
    std::error_code error;
    fs::rename(fs::u8path(other), fs::u8path(path), error);
    ASSERT_FALSE(error) << error.message();
}

// Lists that do not describe the file on disk when Next is pressed.
struct NotAsLoaded {
    const char* name;
    SaveStateFixture loaded;                            // the file when Step 1's Next is pressed
    std::function<void(const std::string&)> beforeLoad;  // right after that Next
    std::function<void(const std::string&)> beforeWrite; // after the load
    std::string loadMessage;                            // empty: the load completes
    std::string question;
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
         [](const std::string& p) { SetByte(p, layout::quantityOffset(layout::MainEntriesOffset, 0), 77); }, {},
         ChangedQuestion},
        {"ReplacedByAnotherFile", TwoItemsOneBall(), Nothing,
         [](const std::string& p) {
             SaveStateFixture other = TwoItemsOneBall();
             other.balls = {{2, 9}};
             Replace(p, other);
         },
         {}, ChangedQuestion},
        {"LoadFailedAtTheOpen", TwoItemsOneBall(), [](const std::string& p) { RemoveFile(p); },
         [](const std::string& p) {
             SaveStateFixture mended = TwoItemsOneBall();
             mended.main = {};
             WriteFile(p, mended.bytes());
         },
         "File not found.", IncompleteQuestion},
        {"LoadStoppedInTheMainList", cutInTheMainList, Nothing,
         [](const std::string& p) {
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
    const std::string file = path("gold.gs0");
    WriteFile(file, c.loaded.bytes());
    startProgram();
    enterPath(file);
    Form1->Button1->Click(); // the handler alone: a real click's events would let the timer tick
    c.beforeLoad(file);
    ASSERT_TRUE(driver::WaitFor([] { return !Form2->Timer2->Enabled(); }, 2000));
    size_t boxes = 0;
    if (!c.loadMessage.empty()) {
        ASSERT_TRUE(watcher_->waitForBoxes(1));
        EXPECT_EQ(watcher_->boxes()[0].text, c.loadMessage);
        boxes = 1;
    }
    ASSERT_EQ(watcher_->boxes().size(), boxes);
    c.beforeWrite(file);
    const support::Bytes before = ReadFile(file);
    const auto entries = Step2Entries();
    Form2->CheckBox1->setChecked(true);

    // Next through its handler alone: Step 2 has only just come up, and on X
    // a real click can land before the window manager has settled where it is.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        Form2->Button1->Click();
        ASSERT_TRUE(watcher_->waitForBoxes(boxes + 1));
        ASSERT_EQ(watcher_->boxes().size(), boxes + 1);
        const ModalWatcher::Box& box = watcher_->boxes().back();
        EXPECT_EQ(box.kind, "QuestionBox");
        EXPECT_EQ(box.caption, "Marlquill");
        EXPECT_EQ(box.text, c.question);
        EXPECT_EQ(box.defaultButton, "No");
        ++boxes;
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_TRUE(CopiesMade().empty()) << "no copy after No";
        EXPECT_TRUE(Form2->Visible());
        EXPECT_FALSE(Form4->Visible());
        EXPECT_EQ(Step2Entries(), entries);
    }

    watcher_->answer = toolkit::TAnswer::Yes;
    Form2->Button1->Click();
    ASSERT_TRUE(watcher_->waitForBoxes(boxes + 1));
    EXPECT_EQ(watcher_->boxes().back().kind, "QuestionBox");
    EXPECT_EQ(ReadFile(file), WrittenFromStep2(before, true));
    // The copy is of the file as it was right before the write.
    const std::vector<std::string> copies = CopiesMade();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), before);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(Form4->Visible());
    driver::Wait(50);
    EXPECT_EQ(watcher_->boxes().size(), boxes + 1) << "no box after the question";
}

INSTANTIATE_TEST_SUITE_P(Rows, NotAsLoadedTest, ::testing::ValuesIn(NotAsLoadedRows()),
                         [](const ::testing::TestParamInfo<NotAsLoaded>& row) { return std::string(row.param.name); });

namespace {

// A user's answer to the question, given through the platform.
struct Answering {
    const char* name;
    std::function<void(driver::ModalBox& box)> gesture;
    toolkit::TAnswer answer;
};

void PrintTo(const Answering& row, std::ostream* out)
{
    *out << row.name;
}

const Answering Answerings[] = {
    {"Escape", [](driver::ModalBox&) { driver::Press("Escape"); }, toolkit::TAnswer::No},
    {"Enter", [](driver::ModalBox&) { driver::Press("Return"); }, toolkit::TAnswer::No},
    {"CloseButton", [](driver::ModalBox& box) { box.CloseFromFrame(); }, toolkit::TAnswer::No},
    {"ClickNo", [](driver::ModalBox& box) { box.ClickButton("No"); }, toolkit::TAnswer::No},
    {"ClickYes", [](driver::ModalBox& box) { box.ClickButton("Yes"); }, toolkit::TAnswer::Yes},
};

} // namespace

class AnsweringTest : public WindowTest, public ::testing::WithParamInterface<Answering> {};

TEST_P(AnsweringTest, TheQuestionIsAnsweredAsTheUserMeant)
{
    const Answering& c = GetParam();
    const std::string file = path("gold.gs0");
    WriteFile(file, TwoOfEach().bytes());
    startProgram();
    enterPath(file);
    goToStep2();
    ASSERT_TRUE(watcher_->boxes().empty());
    SetByte(file, support::layout::MainCountOffset, 1);
    const support::Bytes before = ReadFile(file);

    watcher_->answerBy = [&](driver::ModalBox& box) {
        ASSERT_TRUE(driver::WaitFor([&] { return box.Active(); })); // the keys go to the box
        c.gesture(box);
    };
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::Click(Form2->Button1);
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
