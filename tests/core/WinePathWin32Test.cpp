#include "Fixtures.h"

#include "core/SaveStateFile.h"
#include "core/WinePath.h"

#include <gtest/gtest.h>

#include <cstdlib>

using fixtures::TempFolder;
using fixtures::WriteFile;

namespace {

// On Windows a drive letter is a drive of its own: every text is the path as
// typed, also where a Wine prefix is named in the environment.
TEST(WinePathWin32, PathsAreTakenAsTyped)
{
    TempFolder folder;
    WriteFile(folder.path("gold.gs0"), {0});
    ::_putenv_s("WINEPREFIX", folder.path("").c_str());

    const std::string texts[] = {
        "c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0",
        folder.path("gold.gs0"),
        folder.path("GOLD.GS0"),
        folder.path("g*.gs0"),
        folder.path("missing.gs0"),
        "",
    };
    EXPECT_EQ(core::WinePrefix(), "");
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(core::ResolveSaveStatePath(text), text);
        EXPECT_EQ(core::ResolveSaveStatePath(text, folder.path("")), text);
        EXPECT_EQ(core::SaveStateExists(text), core::FileExists(text));
    }
    EXPECT_TRUE(core::SaveStateExists(folder.path("g*.gs0")));
    ::_putenv_s("WINEPREFIX", "");
}

} // namespace
