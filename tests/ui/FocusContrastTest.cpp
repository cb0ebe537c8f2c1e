// The focus as a user sees it: on screenshots of each control with the
// keyboard and without it, the pixels the focus changes, and the contrast
// between what they show then and before.
#include "Driver.h"
#include "Screenshot.h"
#include "WindowTest.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Measure fills one of these from two grabs of one control, one with the focus and one without.
// Best starts at 1, the contrast of a colour with itself, so two identical pictures measure 0
// changed and 1:1.
struct FocusMeasure {
    int changed = 0; // pixels the focus changes
    int strong = 0;  // of them, those at 3:1 or more against what they show without it
    double best = 1; // the highest contrast among them
};

FocusMeasure Measure(const driver::Picture& focused, const driver::Picture& unfocused)
{
    FocusMeasure m;
    // Pixels are paired by index alone, up to the shorter picture, so both grabs must have the
    // same width for an index to name the same place in each.
    for (size_t i = 0; i < focused.pixels.size() && i < unfocused.pixels.size(); ++i) {
        if (focused.pixels[i] == unfocused.pixels[i])
            continue;
        ++m.changed;
        const double c = driver::Contrast(focused.pixels[i], unfocused.pixels[i]);
        m.best = std::max(m.best, c);
        // A pixel counts as strong at a ratio of 3 or more: black against white gives 21 and
        // counts, while a change between two close greys only raises best.
        if (c >= 3)
            ++m.strong;
    }
    return m;
}

// Pixels grabbed on each side beyond the control's bounds, so that what is drawn just outside the
// control is in the picture too. TabRow adds it above and below.
constexpr int Margin = 3;

// The rows of a notebook's picture that show its tabs.
driver::Picture TabRow(const toolkit::TTabbedNotebook* notebook, driver::Picture picture)
{
    // Keeps the top margin, twice the first tab's centre y as TabCentre gives it, and a margin
    // below. A centre at y 10 keeps 3 + 20 + 3 = 26 rows, and never more rows than the grab had.
    picture.height = std::min(picture.height, Margin + 2 * driver::TabCentre(notebook, 0).y + Margin);
    // The pixels are stored row after row, so cutting the vector to width × height drops only the
    // rows below the tabs.
    picture.pixels.resize(static_cast<size_t>(picture.width * picture.height));
    return picture;
}

} // namespace

TEST_F(WindowTest, TheFocusIsDrawnAtThreeToOneAgainstWhatItCovers)
{
    if (!driver::OnRealDisplay())
        GTEST_SKIP() << "measured on the screen a real display draws";
    const SaveStateFixture fixture{{{1, 5}, {2, 6}}, {{1, 7}, {3, 8}}};
    WriteFile(path("gold.gs0"), fixture.bytes());
    startProgram();
    ASSERT_TRUE(driver::WaitUntilActive(Form1));
    enterPath(path("gold.gs0"));
    goToStep2();
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    // Each tabTo only presses a key and checks where the focus lands, so every grab below depends
    // on the focus starting on Next.
    ASSERT_TRUE(driver::WaitFor([] { return Form2->Button1->Focused(); }));
    const auto settle = [] { driver::Wait(150); };
    // Presses one key, waits for the control to hold the focus, then settles so the grab sees the
    // redrawn focus. A miss is only recorded, and the later grabs still run.
    const auto tabTo = [&](const toolkit::TControl* control, const char* key = "Tab") {
        driver::Press(key);
        EXPECT_TRUE(driver::WaitFor([&] { return control->Focused(); })) << control->Name();
        settle();
    };
    toolkit::TTabbedNotebook* notebook = Form2->TabbedNotebook1;
    settle();
    // Each control is grabbed focused, and then unfocused at a later stop of the focus. Next is
    // grabbed before and after Tab moves to the notebook, and the strip's unfocused grab waits
    // until the focus is on the ball list.
    const driver::Picture nextFocused = driver::Grab(Form2->Button1, Margin);
    tabTo(notebook);
    const driver::Picture stripFocused = TabRow(notebook, driver::Grab(notebook, Margin));
    const driver::Picture nextUnfocused = driver::Grab(Form2->Button1, Margin);
    tabTo(Form2->ListBox3);
    // Down moves the ball list's current entry, the entry whose focus the list's case measures.
    driver::Press("Down");
    settle();
    const driver::Picture listFocused = driver::Grab(Form2->ListBox3, Margin);
    const driver::Picture stripUnfocused = TabRow(notebook, driver::Grab(notebook, Margin));
    tabTo(Form2->Button1);
    const driver::Picture listUnfocused = driver::Grab(Form2->ListBox3, Margin);
    tabTo(notebook);
    // Two ctrl+Prior presses go back two pages. The assertion makes sure the notebook is on its
    // first page before Tab goes on to the check box.
    driver::Press("ctrl+Prior");
    driver::Press("ctrl+Prior");
    ASSERT_EQ(notebook->PageIndex(), 0);
    tabTo(Form2->CheckBox1);
    const driver::Picture boxFocused = driver::Grab(Form2->CheckBox1, Margin);
    tabTo(Form2->Button1);
    const driver::Picture boxUnfocused = driver::Grab(Form2->CheckBox1, Margin);

    const struct {
        const char* what;
        const toolkit::TControl* control;
        const driver::Picture& focused;
        const driver::Picture& unfocused;
    } cases[] = {
        {"Next", Form2->Button1, nextFocused, nextUnfocused},
        {"the tab strip", notebook, stripFocused, stripUnfocused},
        {"the ball list's current entry", Form2->ListBox3, listFocused, listUnfocused},
        {"Max Out Money", Form2->CheckBox1, boxFocused, boxUnfocused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FocusMeasure m = Measure(c.focused, c.unfocused);
        std::printf("focus of %s: %d pixels changed, %d at 3:1 or more, best %.2f:1\n", c.what, m.changed, m.strong,
                    m.best);
        // When this variable names a folder, both pictures of each case are written there as PPM,
        // named after the control, for a person to compare. Nothing creates the folder.
        if (const char* folder = std::getenv("MARLQUILL_FOCUS_PICTURES")) {
            driver::Save(c.focused, std::string(folder) + "/" + c.control->Name() + "-focused.ppm");
            driver::Save(c.unfocused, std::string(folder) + "/" + c.control->Name() + "-unfocused.ppm");
        }
        // At least a frame around a word: 60 pixels of line.
        EXPECT_GE(m.strong, 60);
    }
}
