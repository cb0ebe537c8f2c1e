// The copy of the save state as it was, made before a write, as the user
// meets it: Step 3's line with the copy's path, and the question where no
// copy can be made.
#include "Driver.h"
#include "FaultTable.h"
#include "StateFolder.h"
#include "WindowTest.h"

#include "ui/Unit2.h"
#include "ui/Unit4.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::vector<std::string>> Step2Lists()
{
    std::vector<std::vector<std::string>> texts;
    for (const toolkit::TListBox* list : {Form2->ListBox1, Form2->ListBox2, Form2->ListBox3, Form2->ListBox4})
        texts.push_back(Entries(list));
    return texts;
}

// Ticks Max Out Money and presses Next, as a user does.
void WriteWithMaxMoney()
{
    Form2->TabbedNotebook1->setPageIndex(0);
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::Click(Form2->CheckBox1);
    ASSERT_TRUE(Form2->CheckBox1->Checked());
    driver::Click(Form2->Button1);
}

} // namespace

// Step 3 keeps its texts at their places and shows, below them, where the
// copy lies, in a field whose text can be selected but not changed.
TEST_F(WindowTest, Step3ShowsWhereTheCopyOfTheFileAsItWasLies)
{
    const std::string file = path("gold.gs0");
    WriteFile(file, TwoOfEach().bytes());
    const support::Bytes original = ReadFile(file);
    startProgram();
    enterPath(file);
    goToStep2();
    WriteWithMaxMoney();
    ASSERT_TRUE(driver::WaitFor([] { return Form4->Visible(); }, 2000));
    EXPECT_TRUE(watcher_->boxes().empty());
    EXPECT_NE(ReadFile(file), original);

    const std::vector<std::string> copies = CopiesMade();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), original);
    EXPECT_EQ(Form4->Label5->Caption(), "A copy of the save state as it was is in:");
    EXPECT_TRUE(Form4->Edit1->Visible());
    EXPECT_EQ(fs::u8path(Form4->Edit1->Text()), fs::u8path(copies[0]));

    // Every text and place of Step 3 stays; the line lies below the texts,
    // above the separator, within the client area.
    EXPECT_EQ(Form4->ClientSize(), (toolkit::Size{517, 339}));
    EXPECT_EQ(Form4->Label2->Caption(), "The changes you have made in your saved game have been saved!");
    const std::vector<std::pair<toolkit::TControl*, toolkit::Point>> places = {
        {Form4->Label2, {8, 64}}, {Form4->Label3, {8, 88}}, {Form4->Label4, {8, 100}}, {Form4->Button1, {438, 312}}};
    for (const auto& [control, place] : places)
        EXPECT_EQ((toolkit::Point{control->Bounds().x, control->Bounds().y}), place) << control->Name();
    const toolkit::Rect texts = Form4->Label4->Bounds();
    const toolkit::Rect line = Form4->Label5->Bounds();
    const toolkit::Rect field = Form4->Edit1->Bounds();
    EXPECT_GE(line.y, texts.y + texts.height);
    EXPECT_GE(field.y, line.y + line.height);
    EXPECT_LE(field.y + field.height, Form4->Panel2->Bounds().y);
    EXPECT_GE(field.x, 0);
    EXPECT_LE(field.x + field.width, Form4->ClientSize().width);

    // Typing and pasting leave the path as it is.
    const std::string shown = Form4->Edit1->Text();
    ASSERT_TRUE(driver::WaitUntilActive(Form4));
    driver::Click(Form4->Edit1);
    ASSERT_TRUE(driver::WaitFor([] { return Form4->Edit1->Focused(); }));
    driver::Press("End");
    driver::Type("x");
    driver::Press("BackSpace");
    driver::SetClipboardText("elsewhere");
    driver::Press("ctrl+v");
    driver::Wait(50);
    EXPECT_EQ(Form4->Edit1->Text(), shown);
}

// The folder of copies cannot be made, since a file stands where a folder
// above it would go: Next asks; No leaves the file and Step 2 as they are,
// Yes writes without a copy and Step 3 says so.
TEST_F(WindowTest, WhereNoCopyCanBeMadeNextAsksAndWritesOnlyOnYes)
{
    const std::string file = path("gold.gs0");
    WriteFile(file, TwoOfEach().bytes());
    WriteFile(path("not a folder"), {1, 2, 3});
    UseStateFolder(path("not a folder"));
    startProgram();
    enterPath(file);
    goToStep2();
    const support::Bytes before = ReadFile(file);
    const auto lists = Step2Lists();

    WriteWithMaxMoney();
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    const ModalWatcher::Box& box = watcher_->boxes()[0];
    EXPECT_EQ(box.kind, "QuestionBox");
    EXPECT_EQ(box.caption, "Marlquill");
    EXPECT_EQ(box.text, NoCopyQuestion("Invalid filename"));
    EXPECT_EQ(box.defaultButton, "No");
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(Step2Lists(), lists);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_FALSE(Form4->Visible());

    watcher_->answer = toolkit::TAnswer::Yes;
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::Click(Form2->Button1);
    ASSERT_TRUE(watcher_->waitForBoxes(2));
    EXPECT_EQ(watcher_->boxes()[1].text, NoCopyQuestion("Invalid filename"));
    ASSERT_TRUE(driver::WaitFor([] { return Form4->Visible(); }, 2000));
    EXPECT_NE(ReadFile(file), before) << "the money is written";
    EXPECT_EQ(ReadFile(path("not a folder")), (support::Bytes{1, 2, 3}));
    EXPECT_EQ(Form4->Label5->Caption(), "No copy of the save state was made.");
    EXPECT_FALSE(Form4->Edit1->Visible());
    driver::Wait(50);
    EXPECT_EQ(watcher_->boxes().size(), 2u);
}
