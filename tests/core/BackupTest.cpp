// The copies of a save state made before a write: what they hold, where they
// lie, what they are called and how many are kept. Every test points the
// folder of the user's own at a temporary folder of its own.
#include "Fixtures.h"
#include "HostFiles.h"

#include "core/Backup.h"
#include "core/Errors.h"
#include "core/ItemLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using fixtures::Image;
using fixtures::ReadFile;
using fixtures::TempFolder;
using fixtures::WriteFile;

namespace {

#ifdef _WIN32
constexpr const char* StateVariable = "LOCALAPPDATA";
constexpr const char* BelowState = "\\Marlquill\\Backups";
#else
constexpr const char* StateVariable = "XDG_STATE_HOME";
constexpr const char* BelowState = "/marlquill/backups";
#endif

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)), before_(hostfiles::EnvironmentValue(name_))
    {
        hostfiles::SetEnvironmentValue(name_, value);
    }
    ~ScopedVariable() { hostfiles::SetEnvironmentValue(name_, before_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> before_;
};

// A test's own folder of the user's, and the save states it copies.
class BackupTest : public ::testing::Test {
protected:
    BackupTest() : state_(StateVariable, home_.path("state")) {}

    std::string makeSaveState(const std::string& name, const Image& image)
    {
        const fs::path path = fs::u8path(files_.path(name));
        fs::create_directories(path.parent_path());
        WriteFile(path.u8string(), image);
        return path.u8string();
    }
    std::string backups() const { return home_.path("state") + BelowState; }

    TempFolder files_;
    TempFolder home_;
    ScopedVariable state_;
};

// Every file below a folder, by its path.
std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(fs::u8path(folder), error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path().u8string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileNameOf(const std::string& path)
{
    return fs::u8path(path).filename().u8string();
}

std::string FolderOf(const std::string& path)
{
    return fs::u8path(path).parent_path().u8string();
}

std::string ErrorTextOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const core::Error& error) {
        return error.what();
    }
    return {};
}

Image TwoOfEach()
{
    return fixtures::Pattern(2, 2).mainList({{18, 5}, {9, 2}}).ballList({{1, 3}, {5, 10}}).bytes();
}

TEST_F(BackupTest, TheFolderIsTheUsersOwn)
{
    EXPECT_EQ(core::BackupFolder(), backups());
#ifndef _WIN32
    // Unset or not absolute: below the home folder; no home: no folder.
    const ScopedVariable home("HOME", home_.path("home"));
    const struct {
        std::optional<std::string> state;
        std::optional<std::string> home;
        std::string folder; // empty: none
    } cases[] = {
        {std::nullopt, home_.path("home"), home_.path("home") + "/.local/state/marlquill/backups"},
        {std::string("relative/state"), home_.path("home"), home_.path("home") + "/.local/state/marlquill/backups"},
        {std::string(""), home_.path("home") + "/", home_.path("home") + "/.local/state/marlquill/backups"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, std::string("relative"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state.value_or("(unset)") + ", HOME " + c.home.value_or("(unset)"));
        const ScopedVariable state(StateVariable, c.state);
        const ScopedVariable caseHome("HOME", c.home);
        if (c.folder.empty()) {
            EXPECT_EQ(ErrorTextOf([] { core::BackupFolder(); }), "Invalid filename");
            EXPECT_EQ(ErrorTextOf([&] { core::BackUpSaveState(makeSaveState("gold.gs0", TwoOfEach())); }),
                      "Invalid filename");
        } else {
            EXPECT_EQ(core::BackupFolder(), c.folder);
        }
    }
#endif
}

// The copy holds the file as it was right before the write's first byte, for
// every write that goes ahead; a write that is stopped leaves the file as it
// was.
TEST_F(BackupTest, EveryWriteThatGoesAheadCopiesTheFileAsItWasFirst)
{
    const Image loadedImage = TwoOfEach();
    Image changedImage = loadedImage;
    changedImage[fixtures::layout::MainEntriesOffset + 1] = 77;
    enum class Write { Edited, Unchanged, OverAChangedFileAfterYes, Stopped };
    const struct {
        const char* what;
        Write write;
    } cases[] = {
        {"an edited write", Write::Edited},
        {"an unchanged write", Write::Unchanged},
        {"a write after Yes over a file changed on disk", Write::OverAChangedFileAfterYes},
        {"a write that the copy stops", Write::Stopped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = makeSaveState("gold.gs0", loadedImage);
        core::VectorItemLists lists;
        core::LoadedBytes loaded;
        core::LoadItemLists(path, lists.view(), {}, &loaded);
        if (c.write == Write::Edited)
            lists.mainNames.put(0, "Master Ball");
        if (c.write == Write::OverAChangedFileAfterYes)
            WriteFile(path, changedImage);
        const Image before = ReadFile(path);

        std::vector<std::string> copies;
        Image copied;
        const core::BeforeWriting backUp = [&] {
            copies.push_back(core::BackUpSaveState(path));
            copied = ReadFile(copies.back());
            return c.write != Write::Stopped;
        };
        if (c.write == Write::OverAChangedFileAfterYes) {
            ASSERT_EQ(core::WriteItemListsIfUnchanged(path, lists.view(), true, loaded, backUp),
                      core::WriteCheck::ChangedSinceLoad);
            EXPECT_TRUE(copies.empty()) << "no copy before the answer";
            EXPECT_TRUE(core::WriteItemLists(path, lists.view(), true, backUp));
        } else {
            EXPECT_EQ(core::WriteItemListsIfUnchanged(path, lists.view(), true, loaded, backUp),
                      c.write == Write::Stopped ? core::WriteCheck::Stopped : core::WriteCheck::Written);
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copied, before) << "the copy as the write found the file";
        EXPECT_EQ(ReadFile(copies[0]), before);
        if (c.write == Write::Stopped)
            EXPECT_EQ(ReadFile(path), before);
        else
            EXPECT_NE(ReadFile(path), before) << "the money is written";
        fs::remove_all(fs::u8path(backups()));
    }
}

TEST_F(BackupTest, CopiesAreNamedAfterTheFileAndTheTimeAndNeverWrittenOver)
{
    const std::string path = makeSaveState("gold.gs0", TwoOfEach());
    const std::string first = core::BackUpSaveState(path);
    // backups/gold.gs0 <mark>/gold.gs0 2026-12-17 11-51-30.bak
    EXPECT_EQ(FolderOf(FolderOf(first)), backups());
    EXPECT_TRUE(std::regex_match(FileNameOf(FolderOf(first)), std::regex("gold\\.gs0 [0-9a-f]{8}")))
        << FolderOf(first);
    const std::regex name("gold\\.gs0 (\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d)(_\\d+)?\\.bak");
    std::smatch parts;
    const std::string firstName = FileNameOf(first);
    ASSERT_TRUE(std::regex_match(firstName, parts, name)) << firstName;
    EXPECT_FALSE(parts[2].matched);

    // Two copies in one second: the second gets a name of its own. Made
    // until two fall into one second.
    std::string earlier = first, later;
    for (int attempt = 0; attempt < 5; ++attempt) {
        later = core::BackUpSaveState(path);
        if (FileNameOf(later).substr(0, 28) == FileNameOf(earlier).substr(0, 28))
            break;
        earlier = later;
    }
    const std::string laterName = FileNameOf(later);
    ASSERT_EQ(laterName.substr(0, 28), FileNameOf(earlier).substr(0, 28)) << "no two copies in one second";
    EXPECT_NE(later, earlier);
    EXPECT_EQ(ReadFile(earlier), TwoOfEach());
    EXPECT_EQ(ReadFile(later), TwoOfEach());
    ASSERT_TRUE(std::regex_match(laterName, parts, name)) << laterName;
    EXPECT_TRUE(parts[2].matched) << laterName;

    // No file under a temporary name is left, not even one that a copy
    // which never ended (the program was killed) left.
    WriteFile((fs::u8path(FolderOf(first)) / fs::u8path("gold.gs0 2026-01-02 03-04-05.bak.part")).u8string(), {1});
    core::BackUpSaveState(path);
    for (const std::string& file : FilesBelow(backups()))
        EXPECT_EQ(fs::u8path(file).extension(), ".bak") << file;
}

TEST_F(BackupTest, SaveStatesOfOneNameKeepTheirCopiesApartAndTheNewest20)
{
    const std::string one = makeSaveState("one/gold.gs0", TwoOfEach());
    const std::string other = makeSaveState("other/gold.gs0", fixtures::PatternImage(0, 0));
    std::vector<std::string> otherCopies;
    for (int i = 0; i < core::CopiesKept; ++i)
        otherCopies.push_back(core::BackUpSaveState(other));
    std::vector<std::string> copies;
    for (int i = 0; i < core::CopiesKept; ++i)
        copies.push_back(core::BackUpSaveState(one));
    EXPECT_NE(FolderOf(copies[0]), FolderOf(otherCopies[0]));
    EXPECT_EQ(FilesBelow(FolderOf(copies[0])).size(), 20u);

    // The 21st removes the oldest of that save state only.
    copies.push_back(core::BackUpSaveState(one));
    std::vector<std::string> kept(copies.begin() + 1, copies.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FilesBelow(FolderOf(copies[0])), kept);
    std::sort(otherCopies.begin(), otherCopies.end());
    EXPECT_EQ(FilesBelow(FolderOf(otherCopies[0])), otherCopies);
    for (const std::string& copy : kept)
        EXPECT_EQ(ReadFile(copy), TwoOfEach());
    EXPECT_EQ(ReadFile(otherCopies[0]), fixtures::PatternImage(0, 0));
}

// A folder that cannot be made (a file where a folder above it would go):
// the cause, and nothing left behind.
TEST_F(BackupTest, NoCopyWhereTheFolderCannotBeMade)
{
    const std::string path = makeSaveState("gold.gs0", TwoOfEach());
    WriteFile(home_.path("file"), {1, 2, 3});
    const ScopedVariable state(StateVariable, home_.path("file"));
    EXPECT_EQ(ErrorTextOf([&] { core::BackUpSaveState(path); }), "Invalid filename");
    EXPECT_EQ(ReadFile(home_.path("file")), (Image{1, 2, 3}));
    EXPECT_EQ(ReadFile(path), TwoOfEach());
}

} // namespace
