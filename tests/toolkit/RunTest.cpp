// The end of the run: closing the main window ends it, and so does hiding
// the last window that can be seen or restored; closing a window hides it;
// and the keyboard goes back to the window active before the one that went.
#include "ToolkitTest.h"

#include "toolkit/Controls.h"

#include <functional>

using namespace toolkit;

namespace {

using RunTest = ToolkitTest;

// Each case's user action runs once the loop is idle; LastLoopEnd tells whether the run ended by a
// quit or because the loop found nothing left to do, and Terminated must agree with it.
TEST_F(RunTest, TheRunEndsWhenTheMainWindowClosesOrNoWindowIsLeftToSee)
{
    struct Windows {
        TForm* main;
        TForm* second;
        TButton* hideMainShowSecond; // on the main window
        TButton* hideSecond;         // on the second window
    };
    const struct {
        const char* what;
        std::function<void(Windows&)> user;
        bool ends;
    } cases[] = {
        {"the main window closed", [](Windows& w) { null::CloseWindow(*w.main); }, true},
        {"the main window closed while another is shown",
         [](Windows& w) {
             w.second->Show();
             null::CloseWindow(*w.main);
         },
         true},
        {"another window closed", [](Windows& w) {
             w.second->Show();
             null::CloseWindow(*w.second);
         },
         false},
        {"the main window minimized", [](Windows& w) { null::MinimizeWindow(*w.main); }, false},
        {"another window closed while the main one is minimized",
         [](Windows& w) {
             w.second->Show();
             // A minimized main window can still be restored, so the run goes on, even when the
             // second window is closed after it.
             null::MinimizeWindow(*w.main);
             null::CloseWindow(*w.second);
         },
         false},
        {"the main window hidden and another shown by one handler",
         [](Windows& w) { null::Click(*w.hideMainShowSecond); }, false},
        {"then that one hidden",
         [](Windows& w) {
             null::Click(*w.hideMainShowSecond);
             // The handler hides the main window and shows the second in one go, so there is never
             // a moment with nothing to see; hiding or closing that second window afterwards
             // leaves none, which ends the run.
             null::Click(*w.hideSecond);
         },
         true},
        {"then that one closed",
         [](Windows& w) {
             null::Click(*w.hideMainShowSecond);
             null::CloseWindow(*w.second);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshApplication();
        Windows w{NewForm(), NewForm(), nullptr, nullptr};
        w.hideMainShowSecond = new TButton(w.main, "Button1", Rect(8, 8, 75, 25), "Next");
        w.hideMainShowSecond->OnClick = [&w] {
            w.main->Hide();
            w.second->Show();
        };
        w.hideSecond = new TButton(w.second, "Button1", Rect(8, 8, 75, 25), "Done");
        w.hideSecond->OnClick = [&w] { w.second->Hide(); };
        // Queued before Run, which returns once the run ends either way.
        null::WhenIdle([&] { c.user(w); });
        app_->Run();
        EXPECT_EQ(null::LastLoopEnd(), c.ends ? null::LoopEnd::Quit : null::LoopEnd::NothingLeft);
        EXPECT_EQ(app_->Terminated(), c.ends);
    }
}

TEST_F(RunTest, ClosingAWindowHidesItAndItLivesOn)
{
    const struct {
        const char* what;
        bool main;
        bool byProgram; // Close() rather than the frame's close button
    } cases[] = {
        {"another window, by its close button", false, false},
        {"another window, by the program", false, true},
        {"the main window, by its close button", true, false},
        {"the main window, by the program", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshApplication();
        TForm* main = ShownForm();
        TForm* other = ShownForm();
        TForm* closed = c.main ? main : other;
        if (c.byProgram)
            closed->Close();
        else
            null::CloseWindow(*closed);
        EXPECT_FALSE(closed->Visible());
        EXPECT_TRUE((c.main ? other : main)->Visible());
        // Closing the main window ends the run, however many are left.
        EXPECT_EQ(app_->Terminated(), c.main);
        // Closing only hides: the application still holds both forms, and the closed one can be
        // shown again and becomes the active window.
        ASSERT_EQ(app_->Forms().size(), 2u);
        closed->Show();
        EXPECT_TRUE(closed->Visible());
        EXPECT_EQ(null::ActiveWindow(), closed);
    }
}

TEST_F(RunTest, ARunEndedBeforeItStartsEndsAtOnce)
{
    NewForm();
    app_->Terminate();
    // Terminate comes before Run, so Run returns 0 without entering the loop, as NotRun shows.
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_EQ(null::LastLoopEnd(), null::LoopEnd::NotRun);
}

TEST_F(RunTest, TheWindowActiveBeforeTheOneThatWentTakesTheKeyboardAgain)
{
    TForm* first = ShownForm();
    TForm* second = ShownForm();
    TForm* third = ShownForm();
    ASSERT_EQ(null::ActiveWindow(), third);
    null::CloseWindow(*third);
    // Activation moves on the platform's events, so they are processed before the active window is
    // read.
    null::ProcessEvents();
    EXPECT_EQ(null::ActiveWindow(), second);
    EXPECT_EQ(app_->KeyboardForm(), second);

    // A minimized window is passed over.
    third->Show();
    // Second is minimized and third activated, then hidden; second was active before third but is
    // minimized, so the keyboard goes on to first.
    null::MinimizeWindow(*second);
    null::ActivateWindow(*third);
    third->Hide();
    null::ProcessEvents();
    EXPECT_EQ(null::ActiveWindow(), first);
}

} // namespace
