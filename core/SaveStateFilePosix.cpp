// The save state's file services on POSIX hosts.
#include "HostFile.h"

#include "Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core::host {

namespace {

// How a failure of the host's file services becomes an InOutError code:
//
// | Host condition                                         | Code                 |
// |--------------------------------------------------------|----------------------|
// | ENOENT, the folder of the path exists                  | io::FileNotFound     |
// | ENOENT, a folder on the path does not exist;           | io::InvalidFilename  |
// |   the empty path; ENOTDIR; ENAMETOOLONG;               |                      |
// |   a path holding a NUL byte (no host call can name it) |                      |
// | EMFILE, ENFILE                                         | io::TooManyOpenFiles |
// | EACCES, EPERM, EROFS, EISDIR, ETXTBSY, ESPIPE, ENXIO;  | io::FileAccessDenied |
// |   a file whose permission bits grant write to nobody   |                      |
// |   (checked after opening, so that it holds for root);  |                      |
// |   a named pipe or a socket, which has no offsets       |                      |
// |   (opening a Unix socket fails with ENXIO)             |                      |
// | a read that gets no byte (at or past the end)          | io::ReadBeyondEnd    |
// | a write that writes no byte, ENOSPC, EDQUOT            | io::DiskFull         |
// | any other errno e                                      | io::HostError(e)     |
//
// fsync failing with EINVAL (a file that cannot be synced, such as a
// character device) is not an error, and neither is EINTR from close, after
// which the descriptor is gone anyway.
int codeForErrno(int err)
{
    switch (err) {
    case ENOENT:
        return io::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return io::InvalidFilename;
    case EMFILE:
    case ENFILE:
        return io::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case ESPIPE:
    case ENXIO:
        return io::FileAccessDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return io::DiskFull;
    default:
        return io::HostError(err);
    }
}

// The folder that would hold the entry named by path: the text before the
// last slash ("/" for an entry of the root), or the working folder.
bool folderOfPathExists(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                             : slash == 0                 ? std::string("/")
                                                          : path.substr(0, slash);
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int codeForOpenErrno(int err, const std::string& path)
{
    if (err == ENOENT && (path.empty() || !folderOfPathExists(path)))
        return io::InvalidFilename;
    return codeForErrno(err);
}

// Makes a system call again for as long as a signal interrupts it (it fails
// with EINTR); returns the result of the last attempt, errno set as it left it.
template <class Call>
auto retryInterrupted(Call call) -> decltype(call())
{
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

int descriptor(Handle handle)
{
    return static_cast<int>(handle);
}

} // namespace

int codeForHostError(unsigned long error)
{
    return codeForErrno(static_cast<int>(error));
}

int open(const std::string& path, Handle& handle)
{
    const int fd = retryInterrupted([&] { return ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY); });
    if (fd < 0)
        return codeForOpenErrno(errno, path);

    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return codeForErrno(err);
    }
    // Root may open any file for writing; a file that grants write to nobody
    // is still treated as read-only, as it is for everyone else.
    // A pipe or a socket has no offsets to read a save state at.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        ::close(fd);
        return io::FileAccessDenied;
    }
    handle = fd;
    return 0;
}

int readByte(Handle handle, std::int64_t offset, std::uint8_t& byte)
{
    const ssize_t got = retryInterrupted([&] { return ::pread(descriptor(handle), &byte, 1, static_cast<off_t>(offset)); });
    if (got < 0)
        return codeForErrno(errno);
    return got == 0 ? io::ReadBeyondEnd : 0;
}

int writeByte(Handle handle, std::int64_t offset, std::uint8_t value)
{
    const ssize_t put = retryInterrupted([&] { return ::pwrite(descriptor(handle), &value, 1, static_cast<off_t>(offset)); });
    if (put < 0)
        return codeForErrno(errno);
    return put == 0 ? io::DiskFull : 0;
}

int sync(Handle handle)
{
    const int result = retryInterrupted([&] { return ::fsync(descriptor(handle)); });
    return result != 0 && errno != EINVAL ? codeForErrno(errno) : 0;
}

int close(Handle handle)
{
    return ::close(descriptor(handle)) != 0 && errno != EINTR ? codeForErrno(errno) : 0;
}

bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace core::host
