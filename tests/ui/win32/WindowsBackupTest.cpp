// On Windows the copies of save states lie in the user's own
// %LOCALAPPDATA%; under Wine, that of the Wine prefix.
#include "../Driver.h"
#include "../FaultTable.h"
#include "../StateFolder.h"
#include "../WindowTest.h"

#include "ui/Unit2.h"
#include "ui/Unit4.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

TEST_F(WindowTest, TheCopyLiesInTheUsersLocalAppData)
{
    const std::optional<std::string> localAppData = StartingStateFolder();
    ASSERT_TRUE(localAppData) << "%LOCALAPPDATA% is not set";
    UseStateFolder(*localAppData);
    const std::string file = path("gold.gs0");
    WriteFile(file, TwoOfEach().bytes());
    startProgram();
    enterPath(file);
    goToStep2();
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::Click(Form2->Button1);
    ASSERT_TRUE(driver::WaitFor([] { return Form4->Visible(); }, 2000));
    EXPECT_TRUE(watcher_->boxes().empty());

    const fs::path copy = fs::u8path(Form4->Edit1->Text());
    // The copy's folder is the save state's own, removed again afterwards.
    struct Removal {
        fs::path folder;
        ~Removal()
        {
            std::error_code error;
            fs::remove_all(folder, error);
            // And the program's folders above it, where they are empty now.
            fs::remove(folder.parent_path(), error);
            fs::remove(folder.parent_path().parent_path(), error);
        }
    } removal{copy.parent_path()};
    EXPECT_EQ(copy.parent_path().parent_path(), fs::u8path(*localAppData) / "Marlquill" / "Backups");
    EXPECT_EQ(ReadFile(Form4->Edit1->Text()), TwoOfEach().bytes());

    // Under Wine the file lies below the prefix, as the Linux side names it.
    using UnixFileName = char*(CDECL*)(LPCWSTR);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    wchar_t prefix[1024] = {};
    const DWORD length = GetEnvironmentVariableW(L"WINEPREFIX", prefix, 1024);
    if (unixFileName == nullptr || length == 0 || length >= 1024)
        GTEST_SKIP() << "not under Wine";
    char* unixName = unixFileName(copy.wstring().c_str());
    ASSERT_NE(unixName, nullptr);
    const std::string onLinux = unixName;
    HeapFree(GetProcessHeap(), 0, unixName);
    const std::string prefixPath(prefix, prefix + length);
    EXPECT_EQ(onLinux.rfind(prefixPath + "/", 0), 0u) << onLinux << " is not below " << prefixPath;
}
