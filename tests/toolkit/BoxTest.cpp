// The modal boxes' policy: a question answers No unless Yes is pressed
// (Escape and the frame's close button answer No), and once a box is
// answered the keyboard goes back to the window that had it.
#include "ToolkitTest.h"

#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"

#include <functional>
#include <stdexcept>

using namespace toolkit;

namespace {

using BoxTest = ToolkitTest;

// Each of the four user answers is tried with both default buttons, so the default button never
// turns Escape or the close button into Yes.
TEST_F(BoxTest, AQuestionIsAnsweredYesOnlyByItsYesButton)
{
    const struct {
        null::Answer user;
        TAnswer answer;
    } cases[] = {
        {null::Answer::Yes, TAnswer::Yes},
        {null::Answer::No, TAnswer::No},
        {null::Answer::Escape, TAnswer::No},
        {null::Answer::CloseButton, TAnswer::No},
    };
    ShownForm();
    for (const auto& c : cases) {
        null::AnswerQuestions(c.user);
        for (TAnswer defaultButton : {TAnswer::Yes, TAnswer::No}) {
            // Labels each run with a number made from the user's answer and the default button.
            SCOPED_TRACE(static_cast<int>(c.user) * 2 + static_cast<int>(defaultButton));
            EXPECT_EQ(AskYesNo("Overwrite?", defaultButton), c.answer);
        }
    }
    // Boxes accumulate over the whole loop: 4 answers times 2 default buttons gives 8.
    ASSERT_EQ(null::Boxes().size(), 8u);
    EXPECT_EQ(null::Boxes().back().kind, null::Box::Kind::Question);
    EXPECT_EQ(null::Boxes().back().caption, "Toolkit");
    EXPECT_EQ(null::Boxes().back().text, "Overwrite?");
}

TEST_F(BoxTest, OnceABoxIsAnsweredTheKeyboardIsBackWhereItWas)
{
    const struct {
        const char* what;
        null::Box::Kind kind;
        std::function<void()> handler;
    } cases[] = {
        {"a message", null::Box::Kind::Message, [] { ShowMessage("Saved."); }},
        {"a question", null::Box::Kind::Question, [] { AskYesNo("Overwrite?", TAnswer::No); }},
        {"the error box", null::Box::Kind::Error, [] { throw std::runtime_error("File not found"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh application for each case, so Boxes holds only that case's box and no window is
        // left active from the case before.
        FreshApplication();
        TForm* main = ShownForm();
        new TEdit(main, "Edit1", Rect(8, 8, 100, 21), "");
        TForm* dialog = NewForm();
        auto* name = new TEdit(dialog, "Name", Rect(8, 8, 100, 21), "");
        auto* go = new TButton(dialog, "Go", Rect(8, 40, 75, 25), "Go");
        go->OnClick = c.handler;
        name->setEnterPresses(go);
        dialog->Show();
        ASSERT_EQ(null::FocusedControl(), name);
        bool inactiveWhileUp = false;
        // Runs while the box is up and notes whether no window is active at that moment.
        null::WhileABoxIsUp([&] { inactiveWhileUp = null::ActiveWindow() == nullptr; });
        // Enter in the field presses Go through setEnterPresses, and Go's handler shows the box;
        // in the error case the exception thrown from the handler brings up the error box, which
        // is also expected to be owned by the dialog.
        null::PressKey(KeyOf(Key::Enter));
        ASSERT_EQ(null::Boxes().size(), 1u);
        EXPECT_EQ(null::Boxes()[0].kind, c.kind);
        EXPECT_EQ(null::Boxes()[0].owner, dialog);
        EXPECT_TRUE(inactiveWhileUp);
        EXPECT_EQ(null::ActiveWindow(), dialog);
        EXPECT_EQ(null::FocusedControl(), name);
    }
}

TEST_F(BoxTest, AWindowHiddenWhileTheBoxIsUpIsNotShownAgain)
{
    TForm* main = ShownForm();
    TForm* dialog = ShownForm();
    // The hide runs while the message box is up; after the box closes and events are processed,
    // the dialog must stay hidden and the keyboard goes to the main form instead.
    null::WhileABoxIsUp([&] { dialog->Hide(); }); // a timer's handler, say
    ShowMessage("Saved.");
    null::ProcessEvents();
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(null::ActiveWindow(), main);
}

} // namespace
