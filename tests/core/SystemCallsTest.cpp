// The system calls that the load and the write make on the save state, as the
// recorder linked into this program sees them, and what becomes of the
// operation when one of them fails.
#include "Fixtures.h"

#include "core/Backup.h"
#include "core/Errors.h"
#include "core/ItemLists.h"
#include "support/Model.h"
#include "support/SystemCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <vector>

namespace calls = support::calls;
using fixtures::Image;
using fixtures::TempFolder;
using fixtures::WriteFile;

namespace {

enum class Operation { Load, Write, WriteWithMoney };

const char* NameOf(Operation operation)
{
    switch (operation) {
    case Operation::Load: return "load";
    case Operation::Write: return "write";
    case Operation::WriteWithMoney: return "write with the money";
    }
    return "?";
}

// Records the calls on path for the life of the object.
class Recording {
public:
    explicit Recording(const std::string& path) { calls::Watch(path); }
    ~Recording() { calls::Stop(); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

// Runs the operation on path, a write with the lists that an unrecorded load
// gave, and keeps the calls it made; failing makes the named call fail with
// err. Returns the error's text, empty when the operation succeeds.
std::string RunRecorded(Operation operation, const std::string& path, std::vector<calls::Call>& recorded,
                const char* failing = nullptr, int err = 0, const core::BeforeWriting& beforeWriting = {})
{
    core::VectorItemLists lists;
    core::LoadedBytes loaded;
    if (operation != Operation::Load)
        core::LoadItemLists(path, lists.view(), {}, &loaded);
    const Recording recording(path);
    if (failing)
        calls::Fail(failing, err);
    std::string error;
    try {
        if (operation == Operation::Load)
            core::LoadItemLists(path, lists.view());
        else
            core::WriteItemListsIfUnchanged(path, lists.view(), operation == Operation::WriteWithMoney, loaded,
                                            beforeWriting);
    } catch (const core::Error& e) {
        error = e.what();
    }
    recorded = calls::Recorded();
    return error;
}

TEST(SystemCalls, LoadAndWriteMakeTheModelsCallsAndSyncBeforeClosing)
{
    const std::pair<const char*, Image> images[] = {
        {"two main items and two balls",
         fixtures::Pattern(2, 2).mainList({{18, 5}, {9, 2}}).ballList({{1, 3}, {5, 10}}).bytes()},
        {"both counts 0", fixtures::PatternImage(0, 0)},
        {"main count 40 over the ball list", fixtures::Pattern(40, 0).mainEntry(34, {5, 7}).bytes()},
    };
    for (const auto& [what, image] : images) {
        for (const Operation operation : {Operation::Load, Operation::Write, Operation::WriteWithMoney}) {
            SCOPED_TRACE(std::string(what) + ", " + NameOf(operation));
            TempFolder folder;
            const std::string path = folder.path("state");
            WriteFile(path, image);
            std::vector<calls::Call> recorded;
            ASSERT_EQ(RunRecorded(operation, path, recorded), "");
            const support::ExpectedCalls expected = support::ExpectCalls(image, operation == Operation::WriteWithMoney);
            const std::string summary = calls::Summary(recorded);

            if (operation == Operation::Load) {
                const std::string reads = "pread*" + std::to_string(expected.loadReads);
                EXPECT_EQ(summary, "open fstat " + reads + " close");
                continue;
            }
            // open, fstat, the check's reads of the loaded bytes, the write's
            // reads and writes in any interleaving (writes in the model's
            // order), then fsync and only then close.
            ASSERT_GE(recorded.size(), 4u) << summary;
            EXPECT_EQ(recorded[0].name, "open") << summary;
            EXPECT_EQ(recorded[1].name, "fstat") << summary;
            EXPECT_EQ(recorded[recorded.size() - 2].name, "fsync") << summary;
            EXPECT_EQ(recorded.back().name, "close") << summary;
            int reads = 0;
            std::vector<std::size_t> writes;
            for (std::size_t i = 2; i + 2 < recorded.size(); ++i) {
                if (i < 2 + static_cast<std::size_t>(expected.checkReads) && recorded[i].name != "pread")
                    ADD_FAILURE() << "call " << i << " is " << recorded[i].name << " before the check ended: " << summary;
                if (recorded[i].name == "pread")
                    ++reads;
                else if (recorded[i].name == "pwrite")
                    writes.push_back(static_cast<std::size_t>(recorded[i].offset));
                else
                    ADD_FAILURE() << "call " << i << " is " << recorded[i].name << ": " << summary;
            }
            EXPECT_EQ(reads, expected.checkReads + expected.writeReads) << summary;
            EXPECT_EQ(writes, expected.writes) << summary;
        }
    }
}

// A call that fails ends the operation with the error of its errno, closes
// the file and goes no further.
TEST(SystemCalls, AFailingCallEndsTheOperationWithItsError)
{
    const Image image = fixtures::Pattern(2, 1).mainList({{18, 5}, {9, 2}}).ballList({{1, 3}}).bytes();
    const struct {
        Operation operation;
        const char* call;
        int err;
        std::string error; // empty: the operation succeeds
        std::string ending; // the last calls
    } cases[] = {
        {Operation::Write, "fsync", EIO, "I/O error 1005", "fsync close"},
        {Operation::Write, "fsync", EINVAL, "", "fsync close"}, // a file that cannot be synced
        {Operation::Write, "pwrite", ENOSPC, "Disk full", "pwrite close"},
        {Operation::Write, "pwrite", EIO, "I/O error 1005", "pwrite close"},
        {Operation::Write, "close", EIO, "I/O error 1005", "fsync close"},
        {Operation::Load, "pread", EIO, "I/O error 1005", "pread close"},
        {Operation::Write, "pread", EIO, "I/O error 1005", "pread close"},
        {Operation::Load, "fstat", EIO, "I/O error 1005", "fstat close"},
        {Operation::Load, "open", EACCES, "File access denied", "open"},
        {Operation::Write, "open", EACCES, "File access denied", "open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.operation)) + ", " + c.call + " failing with errno " + std::to_string(c.err));
        TempFolder folder;
        const std::string path = folder.path("state");
        WriteFile(path, image);
        const int descriptors = fixtures::LowestFreeDescriptor();
        std::vector<calls::Call> recorded;
        EXPECT_EQ(RunRecorded(c.operation, path, recorded, c.call, c.err), c.error);
        const std::string summary = calls::Summary(recorded);
        EXPECT_EQ(summary.substr(summary.size() - std::min(summary.size(), c.ending.size())), c.ending) << summary;
        EXPECT_EQ(fixtures::LowestFreeDescriptor(), descriptors);
    }
}

// The copy made before a write reads the save state through an open of its
// own, for reading only, in blocks: the write's own calls stay exactly those
// of a write without a copy, and a write that fails part-way leaves the copy.
TEST(SystemCalls, TheCopyBeforeAWriteHasAnOpenOfItsOwn)
{
    const TempFolder home;
    const char* before = std::getenv("XDG_STATE_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_STATE_HOME", home.path("state").c_str(), 1);
    const Image image = fixtures::Pattern(2, 1).mainList({{18, 5}, {9, 2}}).ballList({{1, 3}}).bytes();
    for (const Operation operation : {Operation::Write, Operation::WriteWithMoney}) {
        SCOPED_TRACE(NameOf(operation));
        TempFolder folder;
        const std::string path = folder.path("state");
        WriteFile(path, image);
        std::vector<calls::Call> plain;
        ASSERT_EQ(RunRecorded(operation, path, plain), "");
        WriteFile(path, image);
        std::string copy;
        const core::BeforeWriting backUp = [&] {
            copy = core::BackUpSaveState(path);
            return true;
        };
        std::vector<calls::Call> withCopy;
        ASSERT_EQ(RunRecorded(operation, path, withCopy, nullptr, 0, backUp), "");
        EXPECT_EQ(fixtures::ReadFile(copy), image);

        std::vector<calls::Call> write, copying;
        for (const calls::Call& call : withCopy)
            (call.opening == 0 ? write : copying).push_back(call);
        ASSERT_EQ(write.size(), plain.size()) << calls::Summary(write);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(write[i].name, plain[i].name) << i;
            EXPECT_EQ(write[i].offset, plain[i].offset) << i;
        }
        const std::string summary = calls::Summary(copying);
        EXPECT_EQ(summary, "open fstat read*2 close") << "one block and the end";
        ASSERT_FALSE(copying.empty());
        EXPECT_EQ(copying[0].flags & O_ACCMODE, O_RDONLY);
        EXPECT_TRUE(std::all_of(copying.begin(), copying.end(), [](const calls::Call& c) { return c.opening == 1; }));
    }

    // A write that fails part-way: the copy is there, the file as before.
    TempFolder folder;
    const std::string path = folder.path("state");
    WriteFile(path, image);
    std::string copy;
    const core::BeforeWriting backUp = [&] {
        copy = core::BackUpSaveState(path);
        return true;
    };
    std::vector<calls::Call> recorded;
    EXPECT_EQ(RunRecorded(Operation::WriteWithMoney, path, recorded, "pwrite", ENOSPC, backUp), "Disk full");
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(fixtures::ReadFile(copy), image);
    EXPECT_EQ(fixtures::ReadFile(path), image);

    if (before)
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

} // namespace
