// A save state opened as Explorer opens it on a double-click: the open
// command the installer registers for the file types, with the file's path
// for "%1", started as the shell starts it, whatever letters the path has.
#include "../CommandLineTest.h"
#include "../Driver.h"
#include "../WindowTest.h"

#include "OpenCommand.h"
#include "Program.h"

#include "toolkit/win32/Native.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <filesystem>
#include <string>

namespace {

// The text with every occurrence of one part replaced.
std::wstring Replaced(std::wstring text, const std::wstring& part, const std::wstring& by)
{
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + by.size()))
        text.replace(at, part.size(), by);
    return text;
}

} // namespace

TEST_F(CommandLineTest, ASaveStateOpensInStep1ThroughTheAssociationsOpenCommand)
{
    const std::wstring command = toolkit::win32::Wide(OpenCommand);
    ASSERT_NE(command.find(L"$INSTDIR"), std::wstring::npos) << OpenCommand;
    ASSERT_NE(command.find(L"%1"), std::wstring::npos) << OpenCommand;
    const auto folder = std::filesystem::u8path(path("Jos\u00e9")) / std::filesystem::u8path("\u65e5\u672c");
    std::filesystem::create_directories(folder);
    const auto file = (folder / "gold.gs0").u8string();
    const std::string save(file.begin(), file.end());
    SaveStateFixture fixture;
    fixture.main = {{18, 5}}; // Potion x5
    WriteFile(save, fixture.bytes());

    // The folder the program is installed in, where the installer puts it
    // for $INSTDIR.
    const std::wstring program = driver::ProgramFile();
    const std::wstring installed = program.substr(0, program.find_last_of(L"\\/"));
    const std::wstring line = Replaced(Replaced(command, L"$INSTDIR", installed), L"%1", toolkit::win32::Wide(save));
    driver::StartedWin32Program started(line);
    ASSERT_TRUE(started.WaitUntilShown(Form1->Edit1)) << "Step 1 did not show";
    EXPECT_EQ(started.FieldText(Form1->Edit1), save);
    ASSERT_TRUE(driver::WaitFor([&] { return IsWindowEnabled(started.Control(Form1->Button1)); }, 2000))
        << "Next stays disabled";
    // Next reads the file it names.
    started.Click(Form1->Button1);
    ASSERT_TRUE(started.WaitUntilShown(Form2->ListBox1, 10000)) << "Step 2 did not show";
    EXPECT_TRUE(driver::WaitFor(
        [&] {
            HWND list = started.Control(Form2->ListBox1);
            wchar_t first[64] = {};
            return list && SendMessageW(list, LB_GETCOUNT, 0, 0) > 0 &&
                   SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first)) > 0 &&
                   std::wstring(first) == L"Potion";
        },
        5000))
        << "Step 2's main list does not show the file's first entry";
}
