// The file layer's behaviour that only POSIX hosts have: permission bits,
// symbolic links, named pipes, sockets, descriptor limits, /dev/full.
#include "Fixtures.h"
#include "HostFiles.h"

#include "core/Errors.h"
#include "core/ItemLists.h"
#include "core/SaveStateFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using fixtures::TempFolder;
using fixtures::WriteFile;

namespace hostfiles {

namespace {

// The descriptor number the next open would get; equal before and after an
// operation when that operation left no file open.
int LowestFreeDescriptor()
{
    const int fd = ::dup(STDERR_FILENO);
    ::close(fd);
    return fd;
}

// A listening Unix socket bound to a path, as a server leaves one.
class UnixSocket {
public:
    explicit UnixSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        ::listen(fd_, 1);
    }
    ~UnixSocket() { ::close(fd_); }
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;

private:
    int fd_;
};

// Runs operations with no descriptor to spare.
void WithNoFreeDescriptor(const std::function<void()>& operations)
{
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    rlimit few = saved;
    few.rlim_cur = static_cast<rlim_t>(LowestFreeDescriptor());
    ::setrlimit(RLIMIT_NOFILE, &few);
    operations();
    ::setrlimit(RLIMIT_NOFILE, &saved);
}

} // namespace

OpenFilesMark MarkOpenFiles()
{
    return {LowestFreeDescriptor()};
}

bool NoFileLeftOpen(const OpenFilesMark& mark, const std::string&)
{
    return LowestFreeDescriptor() == mark.value;
}

struct HostFaults::Held {
    UnixSocket socket;
};

HostFaults::HostFaults(const TempFolder& folder)
{
    ::symlink("loop", folder.path("loop").c_str());
    ::mkfifo(folder.path("pipe").c_str(), 0666);
    held_.reset(new Held{UnixSocket(folder.path("socket"))});
    namespace io = core::io;
    rows_ = {
        {"named pipe", folder.path("pipe"), io::FileAccessDenied},
        {"Unix socket", folder.path("socket"), io::FileAccessDenied},
        {"name too long", folder.path(std::string(300, 'n')), io::InvalidFilename},
        {"too many open files", folder.path("state"), io::TooManyOpenFiles, WithNoFreeDescriptor},
        {"other host error (ELOOP)", folder.path("loop"), io::HostError(ELOOP)},
    };
}

HostFaults::~HostFaults() = default;

} // namespace hostfiles

namespace {

TEST(SaveStateFilePosix, FileExistsTakesThePathLiterally)
{
    TempFolder folder;
    WriteFile(folder.path("state"), {0});
    WriteFile(folder.path("locked"), {0});
    ::chmod(folder.path("locked").c_str(), 0);
    ::mkdir(folder.path("dir").c_str(), 0755);
    ::symlink("state", folder.path("to-file").c_str());
    ::symlink("dir", folder.path("to-dir").c_str());
    ::symlink("gone", folder.path("dangling").c_str());
    ::mkfifo(folder.path("fifo").c_str(), 0644); // opening it would block
    WriteFile(folder.path("x?y"), {0});

    const std::pair<std::string, bool> cases[] = {
        {folder.path("locked"), true},
        {folder.path("to-file"), true},
        {folder.path("fifo"), true},
        {folder.path("x?y"), true}, // a name with a question mark
        {folder.path("to-dir"), false},
        {folder.path("dangling"), false},
        {folder.path("st*"), false}, // no wildcards
        {folder.path("stat?"), false},
    };
    for (const auto& [path, exists] : cases)
        EXPECT_EQ(core::FileExists(path), exists) << path;
}

TEST(SaveStateFilePosix, FullDiskStopsTheWrite)
{
    // Reads of /dev/full give zeros (both counts 0) and writes fail with ENOSPC;
    // it cannot be synced (EINVAL), which is no error.
    const std::string full = "/dev/full";
    if (!core::FileExists(full))
        GTEST_SKIP() << "no " << full;
    core::VectorItemLists lists;
    auto codeOf = [&](bool money) {
        try {
            core::WriteItemLists(full, lists.view(), money);
        } catch (const core::InOutError& e) {
            return e.code();
        }
        return 0;
    };
    EXPECT_EQ(codeOf(false), 0);
    EXPECT_EQ(codeOf(true), core::io::DiskFull);
}

} // namespace
