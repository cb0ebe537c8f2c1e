// The boxes as a user sees them: where the message dialog comes up, where
// its text wraps, and which windows they block. Places and sizes are read
// from the platform, and the expected place from the screen and the frame as
// read, never from the program's own formula.
#include "Driver.h"
#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "ui/Unit1.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// What a box showed once the window manager had framed and placed it.
struct BoxSeen {
    toolkit::Rect frame;
    toolkit::Rect screen;
    toolkit::Rect text;
    int lines = 0;
};

// Closes each box once it has kept its frame for a while, and keeps what it
// showed then.
std::function<bool()> MeasureWhenSettled(BoxSeen& seen)
{
    auto last = std::make_shared<toolkit::Rect>();
    auto since = std::make_shared<Clock::time_point>(Clock::now());
    return [&seen, last, since] {
        std::unique_ptr<driver::ModalBox> box = driver::FrontBox();
        if (!box)
            return true;
        const toolkit::Rect frame = box->Frame();
        if (!(frame == *last)) {
            *last = frame;
            *since = Clock::now();
            return false;
        }
        if (Clock::now() - *since < std::chrono::milliseconds(300))
            return false;
        seen = {frame, box->Screen(), box->TextArea(), box->TextLines()};
        return true;
    };
}

// Words of a given number of characters for each pixel of the screen's
// width. The dialog's font takes six pixels a character or so (from five to
// eight): one for eight pixels makes a text of about seven tenths of the
// screen, wider than half of it and narrower than the whole; one for sixteen,
// about a third.
std::string WordsFor(const toolkit::Rect& screen, int pixelsACharacter)
{
    const char* const words[] = {"The", "quick", "brown", "fox", "jumps", "over", "the", "lazy", "dog."};
    std::string text;
    for (size_t i = 0; text.size() < static_cast<size_t>(screen.width / pixelsACharacter); ++i)
        text += (text.empty() ? "" : " ") + std::string(words[i % std::size(words)]);
    return text;
}

} // namespace

TEST_F(WindowTest, TheMessageDialogsFrameIsCentredOnTheScreenAndItsTextWrapsAtHalfItsWidth)
{
    startProgram();
    ASSERT_TRUE(WaitForPlacing(Form1));
    const toolkit::Rect step1Screen = driver::ScreenOf(Form1);
    const struct {
        const char* what;
        std::string text;
        bool wraps;
    } cases[] = {
        {"short", "Hello", false},
        {"a third of the screen", WordsFor(step1Screen, 16), false},
        {"wider than half the screen", WordsFor(step1Screen, 8), true},
    };
    watcher_->longestOpenMs = 5000;
    size_t shown = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxSeen seen;
        watcher_->closeWhen = MeasureWhenSettled(seen);
        toolkit::ShowMessage(c.text);
        ASSERT_TRUE(watcher_->waitForBoxes(++shown, 6000));
        ASSERT_TRUE(watcher_->boxes().back().closeCondition) << "the box never settled";
        EXPECT_EQ(watcher_->boxes().back().kind, "MessageDialog");
        EXPECT_EQ(watcher_->boxes().back().text, c.text);

        // As much of the screen left of the frame as right of it, and above
        // as below: its middle within two pixels of the screen's.
        const toolkit::Rect& frame = seen.frame;
        const toolkit::Rect& screen = seen.screen;
        ASSERT_FALSE(frame.size().empty());
        EXPECT_LE(std::abs((frame.x - screen.x) - (screen.right() - frame.right())), 4)
            << "frame from x " << frame.x << " to " << frame.right() << " on a screen " << screen.width << " wide";
        EXPECT_LE(std::abs((frame.y - screen.y) - (screen.bottom() - frame.bottom())), 4)
            << "frame from y " << frame.y << " to " << frame.bottom() << " on a screen " << screen.height << " high";

        // The text wraps where a line would be wider than half the screen,
        // and only there: a line of it takes most of that width.
        EXPECT_LE(seen.text.width, screen.width / 2) << "text " << seen.text.width << " wide";
        if (c.wraps) {
            EXPECT_GE(seen.lines, 2);
            EXPECT_GE(seen.text.width, screen.width * 3 / 8) << "text " << seen.text.width << " wide";
        } else {
            EXPECT_EQ(seen.lines, 1);
        }
    }
}

// A box raised while no window of the program is in front (Step 1
// minimized) still blocks every window of it, Step 1 too: the watcher checks
// that each shown window is blocked while a box is up, and takes input again
// once it is closed.
TEST_F(WindowTest, AnErrorWhileStep1IsMinimizedBlocksItUnderOpenbox)
{
    startProgram();
    ASSERT_TRUE(WaitForPlacing(Form1));
    driver::Minimize(Form1);
    ASSERT_TRUE(driver::WaitFor([] { return Form1->Minimized(); }, 2000));
    toolkit::TTimer thrower(Form1, "Thrower", 10, false);
    thrower.OnTimer = [&thrower] {
        thrower.setEnabled(false);
        throw std::runtime_error("Failed");
    };
    thrower.setEnabled(true);
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_EQ(watcher_->boxes()[0].kind, "ErrorBox");
    EXPECT_EQ(watcher_->boxes()[0].text, "Failed.");
    EXPECT_EQ(watcher_->boxes()[0].blocked, nullptr);
}
