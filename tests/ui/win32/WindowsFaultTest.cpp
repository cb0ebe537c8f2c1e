// Windows' own kinds of faults, through the real windows: a save state that
// another program holds open without sharing, the read-only attribute, and a
// name that Windows' file names cannot hold although Step 1's search finds a
// file for it.
#include "../Driver.h"
#include "../FaultTable.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::string& path)
{
    return std::filesystem::u8path(path).wstring();
}

// The handles another program holds the test's files open with.
std::vector<HANDLE>& HeldFiles()
{
    static std::vector<HANDLE> held;
    return held;
}

void HoldWithoutSharing(const std::string& path)
{
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
    HeldFiles().push_back(file);
}

void MakeReadOnly(const std::string& path)
{
    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY)) << "error " << ::GetLastError();
}

std::vector<Fault> WindowsFaults()
{
    return {
        {"HeldOpenWithoutSharing",
         [](const TestFolder& d) {
             const std::string file = SaveStateIn(d);
             HoldWithoutSharing(file);
             return file;
         },
         Nothing, Nothing, true, "I/O error 32.", "I/O error 32."},
        {"HeldOpenWithoutSharingBeforeTheWrite", SaveStateIn, Nothing, HoldWithoutSharing, true, {},
         "I/O error 32."},
        {"ReadOnlyAttribute",
         [](const TestFolder& d) {
             const std::string file = SaveStateIn(d);
             MakeReadOnly(file);
             return file;
         },
         Nothing, Nothing, true, "File access denied.", "File access denied."},
        {"MadeReadOnlyBeforeTheWrite", SaveStateIn, Nothing, MakeReadOnly, true, {}, "File access denied."},
    };
}

} // namespace

class WindowsFaultTest : public FaultTableTest {
protected:
    void TearDown() override
    {
        FaultTableTest::TearDown();
        for (HANDLE file : HeldFiles())
            ::CloseHandle(file);
        HeldFiles().clear();
        // The test's folder goes with everything in it, read-only files too.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(dir_.path()), error))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
};

TEST_P(WindowsFaultTest, IsReportedAndLeavesTheFileAsItWas)
{
    runRow();
}

INSTANTIATE_TEST_SUITE_P(WindowsFaults, WindowsFaultTest, ::testing::ValuesIn(WindowsFaults()), FaultName());

// Step 1's search takes "?" as a wildcard and finds "xzy", so Next is
// enabled; the name itself is no file name Windows allows, which the load and
// the write report, and the file found keeps its bytes.
TEST_F(WindowTest, ANameWithAQuestionMarkIsAnInvalidFilename)
{
    const support::Bytes bytes = TwoOfEach().bytes();
    WriteFile(path("xzy"), bytes);
    startProgram();
    Form1->Edit1->setText(path("x?y"));
    ASSERT_TRUE(driver::WaitFor([] { return Form1->Button1->Enabled(); }, 500));

    Form1->Button1->Click();
    ASSERT_TRUE(driver::WaitFor([] { return !Form2->Timer2->Enabled(); }, 2000));
    ASSERT_TRUE(watcher_->waitForBoxes(1));
    EXPECT_EQ(watcher_->boxes()[0].kind, "ErrorBox");
    EXPECT_EQ(watcher_->boxes()[0].text, "Invalid filename.");

    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    driver::Click(Form2->Button1);
    ASSERT_TRUE(watcher_->waitForBoxes(2));
    EXPECT_EQ(watcher_->boxes()[1].kind, "ErrorBox");
    EXPECT_EQ(watcher_->boxes()[1].text, "Invalid filename.");
    EXPECT_TRUE(Form2->Visible());
    EXPECT_FALSE(Form4->Visible());
    EXPECT_EQ(ReadFile(path("xzy")), bytes);
}
