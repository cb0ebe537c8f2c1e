// The copies' file services on POSIX hosts.
#include "BackupHost.h"

#include "Errors.h"
#include "HostFile.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h> // renameat2
#include <sys/stat.h>
#include <unistd.h>

namespace core::backuphost {

const char Separator = '/';

namespace {

int codeForErrno(int err)
{
    return host::codeForHostError(static_cast<unsigned long>(err));
}

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// Writes all of size bytes, as often as write() takes only a part.
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = ENOSPC;
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Syncs a folder, so that a name given in it stays after a crash.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

int backupFolder(std::string& folder)
{
    // The state folder of the XDG base directories; a relative value is to
    // be ignored, as the XDG Base Directory rules say.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (isAbsolute(state) && state[1] != '\0') {
        folder = std::string(state) + "/marlquill/backups";
        return 0;
    }
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home))
        return io::InvalidFilename;
    std::string base = home;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    folder = (base == "/" ? std::string() : base) + "/.local/state/marlquill/backups";
    return 0;
}

int makeFolders(const std::string& folder)
{
    // Each level from the top down; the folders are the user's alone.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string level = folder.substr(0, end);
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            return codeForErrno(errno);
        if (end == std::string::npos)
            break;
    }
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0)
        return codeForErrno(errno);
    return S_ISDIR(st.st_mode) ? 0 : io::InvalidFilename;
}

int fullPath(const std::string& path, std::string& full)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return codeForErrno(errno);
    full = resolved;
    std::free(resolved);
    return 0;
}

std::string fileName(const std::string& fullPath)
{
    const auto slash = fullPath.rfind('/');
    return slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
}

std::string localTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
    return text;
}

int copyToTemporary(const std::string& source, const std::string& temporary)
{
    // Not blocking: a named pipe is refused below instead of waited on.
    const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (from < 0)
        return codeForErrno(errno);
    struct stat st;
    if (::fstat(from, &st) != 0) {
        const int err = errno;
        ::close(from);
        return codeForErrno(err);
    }
    // Only a disk file has a whole to copy (a device may never end).
    if (!S_ISREG(st.st_mode)) {
        ::close(from);
        return io::FileAccessDenied;
    }
    const int to = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
    if (to < 0) {
        const int err = errno;
        ::close(from);
        return codeForErrno(err);
    }
    std::vector<char> block(64 * 1024);
    int err = 0;
    for (;;) {
        const ssize_t got = ::read(from, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            err = errno;
            break;
        }
        if (got == 0)
            break;
        if (!writeAll(to, block.data(), static_cast<std::size_t>(got))) {
            err = errno;
            break;
        }
    }
    ::close(from);
    if (err == 0 && ::fsync(to) != 0 && errno != EINVAL)
        err = errno;
    if (::close(to) != 0 && err == 0 && errno != EINTR)
        err = errno;
    if (err != 0) {
        ::unlink(temporary.c_str());
        return codeForErrno(err);
    }
    return 0;
}

int publish(const std::string& temporary, const std::string& target)
{
    // Never over an existing copy: renameat2's RENAME_NOREPLACE where the
    // file system has it, else a look first.
    int result = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (result != 0 && errno == EEXIST)
        return AlreadyExists;
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        struct stat st;
        if (::lstat(target.c_str(), &st) == 0)
            return AlreadyExists;
        result = ::rename(temporary.c_str(), target.c_str());
    }
    if (result != 0)
        return codeForErrno(errno);
    syncFolder(folderOf(target));
    return 0;
}

std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

void removeFile(const std::string& path)
{
    ::unlink(path.c_str());
}

} // namespace core::backuphost
