// The file layer's behaviour that only POSIX hosts have: permission bits,
// symbolic links, named pipes, sockets, descriptor limits, /dev/full.
#include "Fixtures.h"
#include "HostFiles.h"

#include "core/Errors.h"
#include "core/ItemLists.h"
#include "core/SaveStateFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <grp.h>
#include <vector>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using fixtures::Image;
using fixtures::TempFolder;
using fixtures::WriteFile;

namespace hostfiles {

namespace {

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
    few.rlim_cur = static_cast<rlim_t>(fixtures::LowestFreeDescriptor());
    ::setrlimit(RLIMIT_NOFILE, &few);
    operations();
    ::setrlimit(RLIMIT_NOFILE, &saved);
}

} // namespace

OpenFilesMark MarkOpenFiles()
{
    return {fixtures::LowestFreeDescriptor()};
}

std::optional<std::string> EnvironmentValue(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

bool NoFileLeftOpen(const OpenFilesMark& mark, const std::string&)
{
    return fixtures::LowestFreeDescriptor() == mark.value;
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

// The code of the InOutError that operation raises: 0 when it succeeds, -1
// for any other exception. No test assertions, so that it also serves in a
// child process.
int CodeOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const core::InOutError& e) {
        return e.code();
    } catch (...) {
        return -1;
    }
    return 0;
}

// nobody, which owns no file here.
constexpr uid_t OrdinaryUser = 65534;
constexpr gid_t OrdinaryGroup = 65534;

// What work returns, worked out as an ordinary user: in this process when it
// runs as one, else in a child that gives up root first (root passes every
// permission check, so the checks that the program relies on for other users
// would never be reached).
std::vector<int> AsOrdinaryUser(const std::function<std::vector<int>()>& work)
{
    if (::geteuid() != 0)
        return work();
    int pipe[2];
    if (::pipe(pipe) != 0) {
        ADD_FAILURE() << "no pipe: " << std::strerror(errno);
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(OrdinaryGroup) != 0 || ::setuid(OrdinaryUser) != 0
            || ::geteuid() == 0)
            ::_exit(3);
        const std::vector<int> results = work();
        const auto size = static_cast<ssize_t>(results.size() * sizeof(int));
        ::_exit(::write(pipe[1], results.data(), static_cast<size_t>(size)) == size ? 0 : 4);
    }
    ::close(pipe[1]);
    std::vector<int> results;
    int value = 0;
    while (::read(pipe[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        results.push_back(value);
    ::close(pipe[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child as user " << OrdinaryUser << " ended with status " << status << " (3: could not drop root)";
    return results;
}

// The failures that come of permissions, as an ordinary user meets them: the
// kernel refuses to open the file for writing (EACCES) before any check of
// the program's own. A writable file beside them shows that the user reaches
// the fixtures at all.
TEST(SaveStateFilePosix, PermissionsRefuseAnOrdinaryUser)
{
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.path("").c_str(), 0755), 0); // reachable by the other user
    const Image state = fixtures::PatternImage(0, 0);
    WriteFile(folder.path("writable"), state);
    WriteFile(folder.path("read-only"), state);
    ::mkdir(folder.path("no-search").c_str(), 0755);
    WriteFile(folder.path("no-search/state"), state);
    for (const char* name : {"writable", "no-search/state"})
        ::chmod(folder.path(name).c_str(), 0666);
    ::chmod(folder.path("read-only").c_str(), 0444);
    ::chmod(folder.path("no-search").c_str(), 0666); // read and write, but no search

    namespace io = core::io;
    const struct {
        std::string what;
        std::string path;
        int code;
    } cases[] = {
        {"writable file", folder.path("writable"), 0},
        {"read-only file", folder.path("read-only"), io::FileAccessDenied},
        {"file in a folder without search permission", folder.path("no-search/state"), io::FileAccessDenied},
    };
    const std::vector<int> codes = AsOrdinaryUser([&] {
        std::vector<int> results;
        for (const auto& c : cases) {
            core::VectorItemLists lists;
            results.push_back(CodeOf([&] { core::LoadItemLists(c.path, lists.view()); }));
            results.push_back(CodeOf([&] { core::WriteItemLists(c.path, lists.view(), true); }));
        }
        return results;
    });
    ASSERT_EQ(codes.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::string reach = i == 0 ? " (the ordinary user does not reach " + folder.path("") + ")" : "";
        EXPECT_EQ(codes[2 * i], cases[i].code) << "load" << reach;
        EXPECT_EQ(codes[2 * i + 1], cases[i].code) << "write" << reach;
    }
    EXPECT_EQ(fixtures::ReadFile(folder.path("read-only")), state);
}

} // namespace
