// The Win32 half's answers about paths, which decide where Browse... starts:
// Windows spells a folder with '\' or '/' and may name a drive, and the
// folder of a path typed that way is where the file chooser opens.
#include "toolkit/System.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

using namespace toolkit;

// Both separators, a UNC path and drive-relative names all count; a drive counts only with a
// letter before the colon, so "1:gold.gs0", ":gold.gs0" and the empty path have no folder part.
TEST(SystemWin32Test, KnowsAFolderPartByEitherSeparatorOrADrive)
{
    const struct {
        const char* path;
        bool folder;
    } cases[] = {
        {"c:\\games\\gold.gs0", true},
        {"c:/games/gold.gs0", true},
        {"games\\gold.gs0", true},
        {"games/gold.gs0", true},
        {"\\\\server\\share\\gold.gs0", true},
        {"C:gold.gs0", true},
        {"z:gold.gs0", true},
        {"gold.gs0", false},
        {"", false},
        {"1:gold.gs0", false},
        {":gold.gs0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasFolderPart(c.path), c.folder) << c.path;
}

// Each test gets a real folder "marlquill-system-test\save" under the temp folder, so FolderExists
// has something on disk to find.
class FolderOfTypedPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
        root_ = std::wstring(temp) + L"marlquill-system-test";
        CreateDirectoryW(root_.c_str(), nullptr);
        CreateDirectoryW((root_ + L"\\save").c_str(), nullptr);
        std::string narrow;
        for (wchar_t c : root_)
            narrow.push_back(static_cast<char>(c));
        root = narrow;
    }
    void TearDown() override
    {
        // The subfolder goes first, because RemoveDirectoryW removes only an empty folder.
        RemoveDirectoryW((root_ + L"\\save").c_str());
        RemoveDirectoryW(root_.c_str());
    }
    std::string root;

private:
    std::wstring root_;
};

TEST_F(FolderOfTypedPath, IsTheExistingFolderWhateverTheSeparator)
{
    const std::string backslashes = root + "\\save\\gold.gs0";
    // The file itself need not exist; the folder is the path without its last name.
    EXPECT_EQ(AbsoluteFolderOf(backslashes), root + "\\save");
    EXPECT_TRUE(FolderExists(AbsoluteFolderOf(backslashes)));

    std::string slashes = backslashes;
    for (char& c : slashes)
        c = c == '\\' ? '/' : c;
    // Forward slashes typed in still come back spelt with backslashes.
    EXPECT_EQ(AbsoluteFolderOf(slashes), root + "\\save");
    EXPECT_TRUE(FolderExists(AbsoluteFolderOf(slashes)));

    // A missing folder still yields a path; only FolderExists tells it is absent.
    EXPECT_FALSE(FolderExists(AbsoluteFolderOf(root + "\\missing\\gold.gs0")));
}

TEST_F(FolderOfTypedPath, OfAFileAtADrivesRootIsTheRoot)
{
    // The temp path's first two characters, such as "C:", give the drive; "C:\gold.gs0" then gives
    // "C:\", with its backslash kept.
    const std::string drive = root.substr(0, 2);
    EXPECT_EQ(AbsoluteFolderOf(drive + "\\gold.gs0"), drive + "\\");
    EXPECT_TRUE(FolderExists(AbsoluteFolderOf(drive + "\\gold.gs0")));
}

} // namespace
