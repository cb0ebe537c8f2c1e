// Linux's own kinds of faults, through the real windows: entries that are no
// disk file, a full device, a file without write permission, and a disk that
// fails to keep what was written.
#include "../FaultTable.h"

#include "support/SystemCalls.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<Fault> PosixFaults()
{
    return {
        {"NamedPipe",
         [](const TestFolder& d) {
             ::mkfifo(d.file("pipe").c_str(), 0666);
             return d.file("pipe");
         },
         Nothing, Nothing, false, "File access denied.", "File access denied."},
        {"UnixSocket",
         [](const TestFolder& d) {
             // Bound and closed again: the socket stays in the folder, with nobody listening.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, d.file("socket").c_str(), sizeof address.sun_path - 1);
             ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
             ::close(fd);
             return d.file("socket");
         },
         Nothing, Nothing, false, "File access denied.", "File access denied."},
        // A device has no whole to copy: the write asks first, then fails.
        {"DevFull", [](const TestFolder&) { return std::string("/dev/full"); }, Nothing, Nothing, true, {},
         "Disk full.", NoCopyQuestion("File access denied")},
        {"ReadOnlyFile",
         [](const TestFolder& d) {
             const std::string file = SaveStateIn(d);
             ::chmod(file.c_str(), 0444);
             return file;
         },
         Nothing, Nothing, true, "File access denied.", "File access denied."},
        {"MadeReadOnlyBeforeTheWrite", SaveStateIn, Nothing, [](const std::string& p) { ::chmod(p.c_str(), 0444); },
         true, {}, "File access denied."},
        // The disk fails to keep what was written. The lists are written back
        // as they were loaded, so the file's bytes stay the same.
        {"SyncFailsWithEIO", SaveStateIn, Nothing,
         [](const std::string& p) {
             support::calls::Watch(p);
             support::calls::Fail("fsync", EIO);
         },
         false, {}, "I/O error 1005."},
    };
}

} // namespace

class PosixFaultTest : public FaultTableTest {
protected:
    void TearDown() override
    {
        FaultTableTest::TearDown();
        support::calls::Stop(); // the recorder outlives the test otherwise
    }
};

TEST_P(PosixFaultTest, IsReportedAndLeavesTheFileAsItWas)
{
    runRow();
}

INSTANTIATE_TEST_SUITE_P(PosixFaults, PosixFaultTest, ::testing::ValuesIn(PosixFaults()), FaultName());
