// Start-up, Step 1 and the way errors reach the user, on the real windows.
#include "Driver.h"
#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The entries of the four Step 2 lists.
std::vector<std::vector<std::string>> Step2Lists()
{
    std::vector<std::vector<std::string>> lists;
    for (const toolkit::TListBox* list : {Form2->ListBox1, Form2->ListBox2, Form2->ListBox3, Form2->ListBox4})
        lists.push_back(Entries(list));
    return lists;
}

} // namespace

TEST_F(WindowTest, StartUpCreatesTheFiveWindowsHiddenInOrder)
{
    const auto& forms = app_->Forms();
    ASSERT_EQ(forms.size(), 5u);
    EXPECT_EQ(forms[0], Form1);
    EXPECT_EQ(forms[1], Form2);
    EXPECT_EQ(forms[2], Form3);
    EXPECT_EQ(forms[3], Form4);
    EXPECT_EQ(forms[4], Form5);
    EXPECT_EQ(app_->MainForm(), Form1);
    EXPECT_EQ(app_->Title(), "Marlquill");
    for (auto* form : forms)
        EXPECT_FALSE(form->Visible());
    EXPECT_EQ(Form2->LoadState, 1);
    EXPECT_FALSE(Form2->Timer2->Enabled());
    EXPECT_EQ(Form1->Caption(), "Marlquill");
    EXPECT_EQ(Form3->Caption(), "Change Item");
    EXPECT_EQ(Form5->Caption(), "Change Ball");
    EXPECT_EQ(Form1->ClientSize(), (toolkit::Size{518, 340}));
    EXPECT_EQ(Form4->ClientSize(), (toolkit::Size{517, 339}));
    EXPECT_EQ(Form3->ClientSize(), (toolkit::Size{372, 146}));
}

TEST_F(WindowTest, NextIsDisabledWithinATickForTheDefaultPath)
{
    EXPECT_EQ(Form1->Edit1->Text(), "c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0");
    EXPECT_TRUE(Form1->Timer1->Enabled());
    startProgram();
    EXPECT_TRUE(driver::WaitFor([] { return !Form1->Button1->Enabled(); }, 100));
}

TEST_F(WindowTest, NextIsEnabledExactlyForAnExistingFile)
{
    WriteFile(path("gold.gs0"), {1, 2, 3});
    std::filesystem::create_directory(std::filesystem::u8path(path("folder")));
    startProgram();
    expectNextFollows({
        {path("gold.gs0"), true},
        {path("folder"), false},
        {path("missing.gs0"), false},
        {std::string(), false},
    });
}

TEST_F(WindowTest, TypingChangesNextAtTheNextTick)
{
    WriteFile(path("ab"), {0});
    startProgram();
    Form1->Edit1->setText(path("a"));
    ASSERT_TRUE(driver::WaitFor([] { return !Form1->Button1->Enabled(); }, 500));
    ASSERT_TRUE(driver::WaitUntilActive(Form1));
    Form1->Edit1->SetFocus();
    driver::Press("End");
    driver::Press("b");
    EXPECT_TRUE(driver::WaitFor([] { return Form1->Button1->Enabled(); }, 100));
    driver::Press("c");
    EXPECT_TRUE(driver::WaitFor([] { return !Form1->Button1->Enabled(); }, 100));
    driver::Press("BackSpace");
    EXPECT_TRUE(driver::WaitFor([] { return Form1->Button1->Enabled(); }, 100));
}

TEST_F(WindowTest, NextLeavesStep1ForStep2AndStartsTheLoad)
{
    SaveStateFixture fixture;
    fixture.main = {{9, 2}, {194, 7}}; // Antidote x2, the first TM 04 x7
    fixture.balls = {{5, 10}};         // Pok\xE9 Ball x10
    WriteFile(path("gold.gs0"), fixture.bytes());
    startProgram();
    enterPath(path("gold.gs0"));
    Form1->Button1->Click(); // the handler alone: a real click's events would let the timer tick
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(Form2->Visible());
    EXPECT_TRUE(Form2->Timer2->Enabled());
    EXPECT_TRUE(driver::WaitFor([] { return !Form2->Timer2->Enabled(); }, 1000));
    EXPECT_EQ(Form2->LoadState, 2);
    const std::vector<std::vector<std::string>> loaded = {
        {"Antidote", "TM 04"}, {"2", "7"}, {"Pok\u00E9 Ball"}, {"10"}};
    EXPECT_EQ(Step2Lists(), loaded);
    EXPECT_FALSE(app_->Terminated());
    EXPECT_TRUE(watcher_->boxes().empty());
}

// An error stops the handler where it arises: Step 2's Next, whose write
// finds the file gone, neither hides Step 2 nor shows Step 3, and the lists
// stay as they were. The error box comes up in front, and once it is closed
// Step 2 is the active window again.
TEST_F(WindowTest, AHandlerThatThrowsShowsTheErrorBoxAndGoesNoFurther)
{
    SaveStateFixture fixture;
    fixture.main = {{18, 5}};
    fixture.balls = {{1, 3}};
    WriteFile(path("gold.gs0"), fixture.bytes());
    startProgram();
    enterPath(path("gold.gs0"));
    goToStep2();
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    const auto before = Step2Lists();
    ASSERT_EQ(before[0], std::vector<std::string>{"Potion"});
    RemoveFile(path("gold.gs0"));

    driver::Click(Form2->Button1);
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    const auto& box = watcher_->boxes().front();
    EXPECT_EQ(box.kind, "ErrorBox");
    EXPECT_EQ(box.caption, "Marlquill");
    EXPECT_EQ(box.text, "File not found.");
    EXPECT_TRUE(Form2->Visible());
    EXPECT_FALSE(Form4->Visible());
    EXPECT_EQ(Step2Lists(), before);
    EXPECT_TRUE(driver::WaitFor([] { return driver::IsActive(Form2); }, 500));
}

// The core's error texts are Windows-1252 bytes; the error box shows their letters.
TEST_F(WindowTest, AnErrorTextInTheCoresCodePageShowsItsLetters)
{
    startProgram();
    toolkit::TButton button(Form1, "Thrower", toolkit::Rect(0, 0, 10, 10), "x");
    button.setVisible(true); // made after its window was shown
    button.OnClick = [] { throw std::runtime_error("Pok\xE9"); };
    button.Click();
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_EQ(watcher_->boxes().front().text, "Pok\u00E9.");
}

TEST_F(WindowTest, ShowMessageIsClosedByEnterAndByEsc)
{
    startProgram();
    for (const char* key : {"Return", "Escape"}) {
        bool pressed = false;
        // The key goes to the box once it has the keyboard; the watcher
        // closes it only if the key fails to.
        watcher_->closeWhen = [&] {
            std::unique_ptr<driver::ModalBox> box = driver::FrontBox();
            if (!pressed && box && box->Active()) {
                pressed = true;
                EXPECT_EQ(box->Caption(), "Marlquill");
                driver::Press(key);
            }
            return false;
        };
        toolkit::ShowMessage("Hello");
        ASSERT_TRUE(watcher_->waitForBoxes(1));
        EXPECT_TRUE(pressed) << key;
        EXPECT_FALSE(watcher_->boxes().back().closedByWatcher) << key;
        restartProgram();
        startProgram();
    }
}
