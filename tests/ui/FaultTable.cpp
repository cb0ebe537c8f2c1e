/*
 * Runs one fault-table row through the real windows. A row builds a save state in the test folder,
 * may change the file before the load and before the write, and names the messages it expects.
 * runRow starts the load with Step 1's handler and waits for Step 2's timer to stop. It then
 * checks the load message and sets Next's question to be answered Yes. Next must end in an error
 * box, with Step 2 still shown and a regular file left unchanged.
 */
#include "FaultTable.h"

#include "Driver.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

#include <filesystem>

SaveStateFixture TwoOfEach()
{
    SaveStateFixture f;
    f.main = {{18, 5}, {32, 2}};
    f.balls = {{1, 3}, {4, 1}};
    return f;
}

// Removing the file first makes every row start from the same bytes.
std::string SaveStateIn(const TestFolder& folder)
{
    const std::string file = folder.file("gold.gs0");
    RemoveFile(file);
    WriteFile(file, TwoOfEach().bytes());
    return file;
}

void SetByte(const std::string& path, std::size_t offset, std::uint8_t value)
{
    support::Bytes bytes = ReadFile(path);
    // at throws for an offset past the end instead of growing the file.
    bytes.at(offset) = value;
    WriteFile(path, bytes);
}

// Fits any hook that takes a path, for a row that changes nothing at that step.
void Nothing(const std::string&) {}

void PrintTo(const Fault& row, std::ostream* out)
{
    *out << row.name;
}

void FaultTableTest::runRow()
{
    const Fault& c = GetParam();
    const std::string file = c.prepare(dir_);
    startProgram();
    enterPath(file);
    ASSERT_TRUE(Form1->Button1->Enabled());

    Form1->Button1->Click(); // the handler alone: a real click's events would let the timer tick
    c.beforeLoad(file);
    ASSERT_TRUE(driver::WaitFor([] { return !Form2->Timer2->Enabled(); }, 2000));
    if (c.loadMessage.empty()) {
        EXPECT_TRUE(watcher_->boxes().empty());
    } else {
        ASSERT_TRUE(watcher_->waitForBoxes(1));
        EXPECT_EQ(watcher_->boxes()[0].text, c.loadMessage);
    }
    // The write's boxes are counted from here.
    const size_t boxes = watcher_->boxes().size();

    c.beforeWrite(file);
    std::error_code error;
    const bool isFile = std::filesystem::is_regular_file(std::filesystem::u8path(file), error);
    // A row may have removed the file or put something else in its place, so only a regular file
    // is read and compared afterwards.
    const support::Bytes before = isFile ? ReadFile(file) : support::Bytes();
    Form2->CheckBox1->setChecked(c.maxOutMoney);
    watcher_->answer = toolkit::TAnswer::Yes;
    // The handler alone: Step 2 has only just come up, and on X a real click
    // can land before the window manager has settled where it is.
    Form2->Button1->Click();

    const bool asksFirst = !c.question.empty();
    if (asksFirst) {
        // The question box first, then the error box.
        ASSERT_TRUE(watcher_->waitForBoxes(boxes + 2));
        EXPECT_EQ(watcher_->boxes()[boxes].kind, "QuestionBox");
        EXPECT_EQ(watcher_->boxes()[boxes].text, c.question);
    } else {
        ASSERT_TRUE(watcher_->waitForBoxes(boxes + 1));
    }
    EXPECT_EQ(watcher_->boxes().size(), boxes + (asksFirst ? 2 : 1));
    EXPECT_EQ(watcher_->boxes().back().kind, "ErrorBox");
    EXPECT_EQ(watcher_->boxes().back().text, c.writeMessage);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_FALSE(Form4->Visible());
    if (isFile) {
        EXPECT_EQ(ReadFile(file), before);
    }
}
