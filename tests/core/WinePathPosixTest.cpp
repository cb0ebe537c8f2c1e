#include "Fixtures.h"

#include "core/ItemLists.h"
#include "core/SaveStateFile.h"
#include "core/WinePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using fixtures::Pattern;
using fixtures::PatternImage;
using fixtures::ReadFile;
using fixtures::TempFolder;
using fixtures::WriteFile;

namespace {

const std::string DefaultText = "c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0";
const std::string SaveFolder = "dosdevices/c:/games/emulator/gameboy/emulator1/save";

// A Wine prefix as winecfg leaves it, with the default save state, two pairs
// of names that differ only in case, and a drive d: whose link leads out of
// the prefix.
struct WinePrefixFixture {
    TempFolder folder;
    std::string prefix = folder.path("prefix");

    WinePrefixFixture()
    {
        const fs::path save = fs::path(prefix) / "drive_c/games/emulator/gameboy/emulator1/save";
        fs::create_directories(save);
        fs::create_directories(fs::path(prefix) / "dosdevices");
        fs::create_symlink("../drive_c", fs::path(prefix) / "dosdevices/c:");
        WriteFile((save / "gold.gs0").string(), PatternImage(1, 0));
        for (const char* name : {"pair.gs2", "PAIR.gs2", "Twin.gs3", "TWIN.gs3"})
            WriteFile((save / name).string(), {0});

        fs::create_directories(folder.path("elsewhere/Saves"));
        WriteFile(folder.path("elsewhere/Saves/gold.gs0"), {0});
        fs::create_symlink(folder.path("elsewhere"), fs::path(prefix) / "dosdevices/d:");
    }

    std::string under(const std::string& relative) const { return prefix + "/" + relative; }
};

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Runs in folder for the life of the object.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& folder) : old_(fs::current_path()) { fs::current_path(folder); }
    ~ScopedWorkingFolder() { fs::current_path(old_); }
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    fs::path old_;
};

TEST(WinePath, MapsDriveLetterPathsAsWineDoes)
{
    const WinePrefixFixture wine;
    // The text, the path below the prefix it resolves to (empty when the text
    // must come back unchanged), and whether Step 1 finds a save state there.
    const struct {
        std::string text;
        std::string resolved;
        bool exists;
    } cases[] = {
        {DefaultText, SaveFolder + "/gold.gs0", true},
        {"C:\\Games\\EMULATOR\\GameBoy\\emulator1\\Save\\GOLD.GS0", SaveFolder + "/gold.gs0", true},
        {"c:/games/emulator\\\\gameboy//emulator1/save/gold.gs0", SaveFolder + "/gold.gs0", true},
        {"c:\\games\\emulator\\gameboy\\emulator1\\save\\pair.gs2", SaveFolder + "/pair.gs2", true}, // exact wins
        {"c:\\games\\emulator\\gameboy\\emulator1\\save\\Pair.gs2", SaveFolder + "/PAIR.gs2", true}, // first in byte order
        {"c:\\games\\emulator\\gameboy\\emulator1\\save\\twin.gs3", SaveFolder + "/TWIN.gs3", true},
        {"c:\\games\\emulator\\gameboy\\emulator1\\save\\", SaveFolder, false}, // a folder
        {"D:\\saves\\Gold.gs0", "dosdevices/d:/Saves/gold.gs0", true}, // the link leads out of the prefix
        {"e:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0", "", false}, // no such drive
        {"c:\\games\\emulator\\gameboy\\emulator2\\save\\gold.gs0", "", false}, // no such folder
        {"c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs1", "", false}, // no such file
        {"c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0\\x", "", false}, // below a file
        {"c:\\games\\emulator\\gameboy\\emulator1\\save\\g*.gs0", "", false}, // no wildcards
        {"c:", "", false},
        {"c:games\\emulator\\gameboy\\emulator1\\save\\gold.gs0", "", false}, // drive-relative
        {"1:\\games", "", false},
        {"\\\\server\\games\\gold.gs0", "", false},
        {"gold.gs0", "", false},
        {"", "", false},
        {wine.under(SaveFolder + "/GOLD.gs0"), "", false}, // a Linux path is taken literally
        {wine.under(SaveFolder + "/gold.gs0"), "", true},
        {DefaultText + std::string(1, '\0'), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::ResolveSaveStatePath(c.text, wine.prefix), c.resolved.empty() ? c.text : wine.under(c.resolved));
        EXPECT_EQ(core::SaveStateExists(c.text, wine.prefix), c.exists);
    }
    EXPECT_EQ(core::ResolveSaveStatePath(DefaultText, ""), DefaultText); // no prefix at all
}

// A file that the text names as typed wins over the mapping, so Step 1's rule
// stays literal for it; a literal folder of that name does not.
TEST(WinePath, LiteralFileWinsOverTheMapping)
{
    const WinePrefixFixture wine;
    const ScopedWorkingFolder here(wine.folder.path(""));
    WriteFile(DefaultText, {0}); // one file whose name holds the backslashes
    fs::create_directories("c:/games/emulator/gameboy/emulator1/save");
    WriteFile("c:/games/emulator/gameboy/emulator1/save/gold.gs0", {0});
    fs::create_directory("c:\\games");

    EXPECT_EQ(core::ResolveSaveStatePath(DefaultText, wine.prefix), DefaultText);
    EXPECT_EQ(core::ResolveSaveStatePath("c:/games/emulator/gameboy/emulator1/save/gold.gs0", wine.prefix),
              "c:/games/emulator/gameboy/emulator1/save/gold.gs0");
    EXPECT_EQ(core::ResolveSaveStatePath("c:\\games", wine.prefix), wine.under("dosdevices/c:/games"));
    EXPECT_TRUE(core::SaveStateExists(DefaultText, wine.prefix));
    EXPECT_FALSE(core::SaveStateExists("c:\\games", wine.prefix)); // folders are no save states
}

TEST(WinePath, PrefixComesFromWineprefixElseHome)
{
    const WinePrefixFixture wine;
    fs::create_directory(wine.folder.path("home"));
    fs::create_symlink(wine.prefix, wine.folder.path("home/.wine"));
    const std::string resolvedInHome = wine.folder.path("home/.wine/") + SaveFolder + "/gold.gs0";

    const ScopedEnv home("HOME", wine.folder.path("home"));
    {
        const ScopedEnv prefix("WINEPREFIX", wine.prefix);
        EXPECT_EQ(core::WinePrefix(), wine.prefix);
        EXPECT_EQ(core::ResolveSaveStatePath(DefaultText), wine.under(SaveFolder + "/gold.gs0"));
    }
    for (const std::optional<std::string>& unset : {std::optional<std::string>(), std::optional<std::string>("")}) {
        const ScopedEnv prefix("WINEPREFIX", unset);
        EXPECT_EQ(core::WinePrefix(), wine.folder.path("home/.wine"));
        EXPECT_EQ(core::ResolveSaveStatePath(DefaultText), resolvedInHome);
    }
    const ScopedEnv noPrefix("WINEPREFIX", std::nullopt);
    const ScopedEnv noHome("HOME", std::nullopt);
    EXPECT_EQ(core::WinePrefix(), "");
    EXPECT_EQ(core::ResolveSaveStatePath(DefaultText), DefaultText);
}

TEST(WinePath, LoadAndWriteReachTheResolvedFile)
{
    const WinePrefixFixture wine;
    const std::string file = wine.under("drive_c/games/emulator/gameboy/emulator1/save/gold.gs0");
    support::SaveStateImage image = Pattern(1, 0);
    image.mainEntry(0, {194, 3}); // TM 04
    WriteFile(file, image.bytes());

    const std::string path = core::ResolveSaveStatePath("C:\\GAMES\\Emulator\\GameBoy\\Emulator1\\Save\\Gold.gs0", wine.prefix);
    ASSERT_TRUE(core::FileExists(path));
    core::VectorStringList mainNames, mainQuantities, ballNames, ballQuantities;
    core::LoadItemLists(path, {mainNames, mainQuantities, ballNames, ballQuantities});
    EXPECT_EQ(mainNames.texts(), std::vector<std::string>{"TM 04"});
    EXPECT_EQ(mainQuantities.texts(), std::vector<std::string>{"3"});

    mainQuantities.put(0, "9");
    core::WriteItemLists(path, {mainNames, mainQuantities, ballNames, ballQuantities}, false);
    image.mainEntry(0, {194, 9});
    EXPECT_EQ(ReadFile(file), image.bytes());
}

} // namespace
