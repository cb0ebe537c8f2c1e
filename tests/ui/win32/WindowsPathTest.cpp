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
    expectNextFollows({
        {path("*.gs0"), true},
        {path("gold.gs?"), true},
        {path("GOLD.GS0"), true},
        {path("g*"), true},
        {path("fold?r"), false}, // only the folder matches
        {path("*.gs1"), false},
    });
}
