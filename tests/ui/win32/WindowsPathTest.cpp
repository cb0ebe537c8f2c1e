// What Next makes of Windows' own rules for names in Step 1: the search
// takes "*" and "?" as wildcards and ignores case, and only a file it finds
// first counts, never a folder.
#include "../Driver.h"
#include "../WindowTest.h"

#include "ui/Unit1.h"

#include <filesystem>

TEST_F(WindowTest, NextSearchesWithWildcardsAndIgnoresCase)
{
    WriteFile(path("gold.gs0"), {1, 2, 3});
    std::filesystem::create_directory(std::filesystem::u8path(path("folder")));
    startProgram();
    const struct {
        std::string text;
        bool enabled;
    } cases[] = {
        {path("*.gs0"), true},
        {path("gold.gs?"), true},
        {path("GOLD.GS0"), true},
        {path("g*"), true},
        {path("fold?r"), false}, // only the folder matches
        {path("*.gs1"), false},
    };
    for (const auto& c : cases) {
        Form1->Edit1->setText(c.text);
        EXPECT_TRUE(driver::WaitFor([&] { return Form1->Button1->Enabled() == c.enabled; }, 500)) << c.text;
        driver::Wait(30); // and it stays so over the following ticks
        EXPECT_EQ(Form1->Button1->Enabled(), c.enabled) << c.text;
    }
}
