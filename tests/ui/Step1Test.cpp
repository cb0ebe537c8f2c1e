// Step 1 as a user sees it in time and in its field: how soon Next follows a
// file that appears or goes, how soon the load follows Next, and a long path
// typed in whole.
#include "Driver.h"
#include "Shown.h"
#include "WindowTest.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

} // namespace

class Step1Test : public WindowTest {};

// The load waits for a timer of 20 ms that Next starts; a user sees the lists
// fill right after Step 2 comes up. The bound leaves room for a busy machine,
// and is still well short of a timer ten times as long.
TEST_F(Step1Test, TheLoadFollowsStep2ComingUpWithinAFewTimerTicks)
{
    SaveStateFixture fixture;
    fixture.main = {{18, 5}};
    fixture.balls = {{1, 3}, {5, 10}}; // "Master Ball" x3, "Poké Ball" x10
    WriteFile(path("gold.gs0"), fixture.bytes());
    startProgram();
    enterPath(path("gold.gs0"));
    ASSERT_TRUE(driver::ShownEnabled(Form1->Button1));

    // Watched from the event loop, as often as the platform's timers go.
    std::optional<Clock::time_point> shown;
    std::optional<Clock::time_point> loaded;
    const auto watch = driver::Every(1, [&] {
        if (!shown && driver::ShownVisible(Form2))
            shown = Clock::now();
        if (shown && !loaded &&
            driver::ShownTexts(Form2->ListBox3) == std::vector<std::string>{"Master Ball", "Pok\u00E9 Ball"})
            loaded = Clock::now();
    });
    driver::Click(Form1->Button1);
    ASSERT_TRUE(driver::WaitFor([&] { return loaded.has_value(); }, 3000)) << "the lists never filled";
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(*loaded - *shown).count();
    EXPECT_LT(after, 120) << "the lists filled " << after << " ms after Step 2 came up";
}

// Next follows the file system by itself: a file that appears under the
// path typed enables it, and its going disables it again, within a few ticks
// of Step 1's timer, with nothing typed meanwhile.
TEST_F(Step1Test, NextFollowsAFileAppearingAndVanishingWithinAFewTicks)
{
    startProgram();
    const std::string file = path("later.gs0");
    enterPath(file);
    ASSERT_FALSE(driver::ShownEnabled(Form1->Button1));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        WriteFile(file, {1, 2, 3});
        auto start = Clock::now();
        ASSERT_TRUE(driver::WaitFor([] { return driver::ShownEnabled(Form1->Button1); }, 2000));
        const long long on = MsSince(start);
        EXPECT_LT(on, 150) << "Next came on " << on << " ms after the file appeared";

        RemoveFile(file);
        start = Clock::now();
        ASSERT_TRUE(driver::WaitFor([] { return !driver::ShownEnabled(Form1->Button1); }, 2000));
        const long long off = MsSince(start);
        EXPECT_LT(off, 150) << "Next went off " << off << " ms after the file went";
    }
}

// A path longer than the field is wide scrolls in the field as it is typed;
// none of it is lost.
TEST_F(Step1Test, ALongPathTypedIntoStep1KeepsEveryCharacter)
{
    startProgram();
    ASSERT_TRUE(driver::WaitUntilActive(Form1));
    std::string typed = "c:\\games\\emulator\\gameboy\\";
    for (int folder = 0; typed.size() < 111; ++folder)
        typed += "saves-" + std::to_string(folder) + "\\";
    typed = typed.substr(0, 111) + "\\gold.gs0";
    ASSERT_EQ(typed.size(), 120u);

    driver::Click(Form1->Edit1);
    ASSERT_TRUE(driver::WaitFor([] { return Form1->Edit1->Focused(); }));
    driver::Press("End");
    driver::Press("shift+Home");
    driver::Press("BackSpace");
    ASSERT_EQ(TextShown(Form1->Edit1), "");
    driver::Type(typed);
    EXPECT_EQ(TextShown(Form1->Edit1), typed);
    EXPECT_EQ(Form1->Edit1->Text(), typed);
}
