/*
 * Exercises the save-state file layer as every host sees it: byte reads and writes through
 * SaveStateFile, FileExists, and the InOutError codes that LoadItemLists and WriteItemLists raise.
 * Fixtures build each file in a TempFolder. hostfiles::HostFaults adds the fault rows particular
 * to the host. MarkOpenFiles and NoFileLeftOpen then check that a failed operation left nothing
 * open. Every error caught must also carry the text that InOutError::textFor gives its code.
 */
#include "Fixtures.h"
#include "HostFiles.h"

#include "core/Errors.h"
#include "core/ItemLists.h"
#include "core/SaveStateFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace fs = std::filesystem;
using fixtures::Image;
using fixtures::ReadFile;
using fixtures::TempFolder;
using fixtures::WriteFile;

namespace {

// Returns the code of the InOutError that operation raises, or 0 when it succeeds. Any other
// exception escapes and fails the test.
int ErrorCodeOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const core::InOutError& e) {
        EXPECT_EQ(std::string(e.what()), core::InOutError::textFor(e.code()));
        return e.code();
    }
    return 0;
}

void MakeReadOnly(const std::string& path)
{
    // POSIX: no write bit; Windows: the read-only attribute.
    fs::permissions(fs::u8path(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(SaveStateFile, ReadsAndWritesSingleBytesInPlace)
{
    TempFolder folder;
    const std::string path = folder.path("state");
    WriteFile(path, {1, 2, 3, 4});
    {
        core::SaveStateFile file(path);
        EXPECT_EQ(ReadFile(path).size(), 4u); // opening neither truncates nor creates
        EXPECT_EQ(file.readByte(0), 1);
        EXPECT_EQ(file.readByte(3), 4);
        // A four-byte file has its last byte at index 3, so index 4 already lies beyond the end,
        // just as a far index does.
        EXPECT_EQ(ErrorCodeOf([&] { file.readByte(4); }), core::io::ReadBeyondEnd);
        EXPECT_EQ(ErrorCodeOf([&] { file.readByte(100000); }), core::io::ReadBeyondEnd);

        file.writeByte(6, 0x99); // past the end: extends, the gap reads as 0
        // Bytes 4 and 5 form the gap left by the write at 6, so both read as 0.
        EXPECT_EQ(file.readByte(5), 0);
        EXPECT_EQ(file.readByte(6), 0x99);
        file.writeByte(1, 0xE9);
        file.sync();
        file.close();
        // A second close is expected to raise nothing, since an InOutError here would escape the
        // test.
        file.close();
    }
    // Seven bytes in all: byte 1 replaced, bytes 4 and 5 filled with zeros, byte 6 written.
    EXPECT_EQ(ReadFile(path), (Image{1, 0xE9, 3, 4, 0, 0, 0x99}));
}

// What every host's existence test agrees on; the rows that differ
// (symbolic links, wildcards, dates) are in the hosts' own test files.
TEST(SaveStateFile, FileExistsForFilesOnly)
{
    TempFolder folder;
    WriteFile(folder.path("state"), {0});
    WriteFile(folder.path("read-only"), {0});
    MakeReadOnly(folder.path("read-only"));
    fs::create_directory(fs::u8path(folder.path("dir")));
    // "caf\xC3\xA9.gs0" is UTF-8 text, so it checks that FileExists passes non-ASCII names through
    // to the host correctly.
    WriteFile(folder.path("caf\xC3\xA9.gs0"), {0});

    const std::pair<std::string, bool> cases[] = {
        {folder.path("state"), true},
        {folder.path("read-only"), true},
        {folder.path("caf\xC3\xA9.gs0"), true}, // UTF-8 text names the file
        {folder.path("missing"), false},
        {folder.path("dir"), false},
        {folder.path("state") + std::string(1, '\0') + "x", false},
        {"", false},
    };
    for (const auto& [path, exists] : cases)
        EXPECT_EQ(core::FileExists(path), exists) << path;
}

// Every failure of opening or of the first read maps to its code, for loading
// and writing alike, leaves no file open and changes no file.
TEST(SaveStateFile, FileErrorsMapToTheirCodes)
{
    TempFolder folder;
    const Image state = fixtures::PatternImage(0, 0);
    WriteFile(folder.path("state"), state);
    WriteFile(folder.path("read-only"), state);
    MakeReadOnly(folder.path("read-only"));
    // Both files end too early for loading and for writing alike. "short" stops right at
    // MainCountOffset, and "count-only" holds just one byte more.
    WriteFile(folder.path("short"), Image(fixtures::layout::MainCountOffset, 0));
    WriteFile(folder.path("count-only"), Image(fixtures::layout::MainCountOffset + 1, 0));
    fs::create_directory(fs::u8path(folder.path("dir")));

    namespace io = core::io;
    std::vector<hostfiles::FaultRow> cases = {
        {"missing file", folder.path("missing"), io::FileNotFound},
        {"missing file in the working folder", "marlquill-missing-state", io::FileNotFound},
        {"missing folder", folder.path("no-folder/state"), io::InvalidFilename},
        {"empty path", "", io::InvalidFilename},
        {"file used as a folder", folder.path("state/x"), io::InvalidFilename},
        {"NUL in the path", folder.path("state") + std::string(1, '\0'), io::InvalidFilename},
        {"directory", folder.path("dir"), io::FileAccessDenied},
        {"read-only file", folder.path("read-only"), io::FileAccessDenied},
        {"file shorter than the main count", folder.path("short"), io::ReadBeyondEnd},
        {"file ending after the main count", folder.path("count-only"), io::ReadBeyondEnd},
    };
    // host must outlive the loop, since its rows may depend on what it holds, such as a listening
    // socket.
    const hostfiles::HostFaults host(folder);
    cases.insert(cases.end(), host.rows().begin(), host.rows().end());

    for (const hostfiles::FaultRow& c : cases) {
        SCOPED_TRACE(c.what);
        // Recorded first, so that a failed operation is seen neither to create nor to remove the
        // file.
        const bool existed = core::FileExists(c.path);
        std::error_code ignored;
        // A pipe holds no bytes to compare; reading one would wait for a writer.
        const bool regular = !c.path.empty() && c.path.find('\0') == std::string::npos &&
                             fs::is_regular_file(fs::u8path(c.path), ignored);
        const Image before = regular ? ReadFile(c.path) : Image();
        core::VectorItemLists lists;
        // Taken before both operations, so that the check afterwards compares against a baseline
        // from before any open.
        const hostfiles::OpenFilesMark mark = hostfiles::MarkOpenFiles();

        int loadCode = 0, writeCode = 0;
        const std::function<void()> operations = [&] {
            loadCode = ErrorCodeOf([&] { core::LoadItemLists(c.path, lists.view()); });
            writeCode = ErrorCodeOf([&] { core::WriteItemLists(c.path, lists.view(), true); });
        };
        // A row's around wrapper sets up the fault, such as exhausting descriptors or holding the
        // file open, and runs the load and the write inside it.
        if (c.around)
            c.around(operations);
        else
            operations();

        EXPECT_EQ(loadCode, c.code);
        EXPECT_EQ(writeCode, c.code);
        EXPECT_TRUE(hostfiles::NoFileLeftOpen(mark, c.path));
        EXPECT_EQ(core::FileExists(c.path), existed);
        if (regular) {
            // Only regular files are compared byte for byte; the file must be unchanged even
            // though a write was attempted.
            EXPECT_EQ(ReadFile(c.path), before);
        }
    }
}

} // namespace
