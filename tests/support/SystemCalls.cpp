// The definitions below take the place of the C library's functions in the
// program that links this file in; each finds the C library's own (or the
// sanitizer's, which leads to it) with dlsym(RTLD_NEXT) and calls it.
#undef _FORTIFY_SOURCE // the fortified headers would define some of these names inline

#include "SystemCalls.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace support::calls {
namespace {

// All the shared bookkeeping, read and changed only with mutex held; the two atomics below mirror
// parts of it so that calls on other files can skip the lock.
struct State {
    std::mutex mutex;
    std::string path;
    std::vector<Call> calls;
    std::map<std::string, int> failures;
    std::map<int, int> openings; // each watched descriptor: which open it came from
    // The number the next open of the watched path gets: 0 for the first open after Watch, then 1,
    // 2 and so on.
    int opens = 0;
};

// Never destroyed: calls may still come in while the program exits.
State& state()
{
    static State* s = new State;
    return *s;
}

// Read without the lock on every call, so that the calls on other files cost
// next to nothing.
std::atomic<bool> watching{false};
// Kept equal to the number of entries in openings: raised only when emplace adds one, lowered only
// when close erases one, and zeroed wherever the map is cleared.
std::atomic<int> watchedDescriptors{0};

// The open that a watched descriptor came from, or -1.
int openingOf(int fd)
{
    // While no watched descriptor is open, every descriptor call returns here without locking; a
    // negative descriptor is never a key in the map.
    if (watchedDescriptors.load(std::memory_order_acquire) == 0 || fd < 0)
        return -1;
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    const auto found = s.openings.find(fd);
    return found == s.openings.end() ? -1 : found->second;
}

// Records a call on the watched file; returns the error it is to fail with, or 0.
int record(const char* name, int opening, std::int64_t offset = -1, int flags = 0)
{
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    // The call is appended before its failure is looked up, so a call that is made to fail still
    // shows up in Recorded.
    s.calls.push_back({name, offset, opening, flags});
    const auto failure = s.failures.find(name);
    return failure == s.failures.end() ? 0 : failure->second;
}

bool isWatchedPath(const char* path)
{
    // Only the path string is compared; openat's folder is not looked at, so a relative path
    // matches whichever folder it is relative to.
    if (!watching.load(std::memory_order_acquire) || path == nullptr)
        return false;
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return s.path == path;
}

template <class Function>
Function next(const char* name)
{
    // Each caller keeps the result in a function-local static, so the lookup happens once per
    // intercepted function, on its first call.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// An open of the watched path: recorded, failed when asked, and its
// descriptor watched until its close.
template <class Open>
int watchOpen(const char* name, int flags, const Open& open)
{
    // The number is taken before the call is recorded and before the real open, so an open that is
    // made to fail, or that the system refuses, still uses up a number.
    int opening = 0;
    {
        State& s = state();
        std::lock_guard<std::mutex> guard(s.mutex);
        opening = s.opens++;
    }
    // A requested failure returns -1 with errno set and never calls the system, so there is no
    // descriptor to watch.
    if (const int err = record(name, opening, -1, flags)) {
        errno = err;
        return -1;
    }
    // The real open runs without the mutex held, so calls from other threads are not held up while
    // it runs.
    const int fd = open();
    if (fd >= 0) {
        State& s = state();
        std::lock_guard<std::mutex> guard(s.mutex);
        // If fd is already a key (a descriptor that came back without passing through close here),
        // the older opening stays and the counter is left alone, keeping it equal to the map's
        // size.
        if (s.openings.emplace(fd, opening).second)
            watchedDescriptors.fetch_add(1, std::memory_order_release);
    }
    return fd;
}

// A call on the watched descriptor: recorded, and failed when asked.
template <class Result, class Pass>
Result onWatched(const char* name, int opening, std::int64_t offset, const Pass& pass)
{
    if (const int err = record(name, opening, offset)) {
        errno = err;
        // Converting -1 gives -1 for each result type used here: int, ssize_t, off_t and off64_t.
        return static_cast<Result>(-1);
    }
    return pass();
}

mode_t modeOf(int flags, va_list arguments)
{
    // O_TMPFILE shares bits with O_DIRECTORY, so all of its bits must be set, not just any of
    // them; the mode is read only in these cases, because reading a variadic argument that was
    // never passed is undefined.
    const bool takesMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return takesMode ? static_cast<mode_t>(va_arg(arguments, unsigned)) : 0;
}

} // namespace

// Descriptors opened before this call are forgotten along with their numbers, so their later calls
// go straight through unrecorded.
void Watch(const std::string& path)
{
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.path = path;
    s.calls.clear();
    s.failures.clear();
    s.openings.clear();
    s.opens = 0;
    watchedDescriptors.store(0, std::memory_order_release);
    watching.store(true, std::memory_order_release);
}

// Failures are keyed by the recorded name, so "open" covers open and open64, "openat" covers
// openat64, and "fstat", "pread", "pwrite" and "lseek" cover their 64 variants. Setting a name
// again replaces its error, and an err of 0 makes record return 0, so the call goes through.
void Fail(const std::string& name, int err)
{
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.failures[name] = err;
}

// Returns a copy taken under the lock, so the caller reads it without holding the mutex.
std::vector<Call> Recorded()
{
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return s.calls;
}

std::vector<Call> RecordedOf(int opening)
{
    std::vector<Call> calls;
    for (const Call& call : Recorded()) {
        if (call.opening == opening)
            calls.push_back(call);
    }
    return calls;
}

// Only neighbouring calls with the same name are merged: pread, pread, fstat, pread gives "pread*2
// fstat pread". An empty list gives an empty string.
std::string Summary(const std::vector<Call>& calls)
{
    std::string text;
    for (std::size_t i = 0; i < calls.size();) {
        std::size_t end = i;
        while (end < calls.size() && calls[end].name == calls[i].name)
            ++end;
        text += (text.empty() ? "" : " ") + calls[i].name;
        if (end - i > 1)
            text += "*" + std::to_string(end - i);
        i = end;
    }
    return text;
}

// Once this returns, descriptors that are still open pass straight through, because the counter is
// zero and openingOf returns -1 without looking at the map.
void Stop()
{
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    watching.store(false, std::memory_order_release);
    watchedDescriptors.store(0, std::memory_order_release);
    s.openings.clear();
    s.opens = 0;
    s.path.clear();
    s.calls.clear();
    s.failures.clear();
}

} // namespace support::calls

using namespace support::calls;

extern "C" {

// A variadic argument list cannot be forwarded as it stands, so the mode is read out first and
// always passed on, as 0 when the flags take none.
int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    if (!isWatchedPath(path))
        return real(path, flags, mode);
    return watchOpen("open", flags, [&] { return real(path, flags, mode); });
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    if (!isWatchedPath(path))
        return real(path, flags, mode);
    // Recorded under "open", so summaries and Fail treat open64 and open as one call.
    return watchOpen("open", flags, [&] { return real(path, flags, mode); });
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    if (!isWatchedPath(path))
        return real(folder, path, flags, mode);
    return watchOpen("openat", flags, [&] { return real(folder, path, flags, mode); });
}

int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat64");
    if (!isWatchedPath(path))
        return real(folder, path, flags, mode);
    return watchOpen("openat", flags, [&] { return real(folder, path, flags, mode); });
}

// __THROW matches the C library's declaration of fstat, so this definition agrees with the
// header's.
int fstat(int fd, struct stat* buffer) __THROW
{
    static const auto real = next<int (*)(int, struct stat*)>("fstat");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd, buffer);
    return onWatched<int>("fstat", opening, -1, [&] { return real(fd, buffer); });
}

int fstat64(int fd, struct stat64* buffer) __THROW
{
    static const auto real = next<int (*)(int, struct stat64*)>("fstat64");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd, buffer);
    return onWatched<int>("fstat", opening, -1, [&] { return real(fd, buffer); });
}

ssize_t pread(int fd, void* buffer, size_t size, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd, buffer, size, offset);
    // The offset is recorded as it was asked for, so a test can check where each read landed.
    return onWatched<ssize_t>("pread", opening, offset, [&] { return real(fd, buffer, size, offset); });
}

ssize_t pread64(int fd, void* buffer, size_t size, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd, buffer, size, offset);
    return onWatched<ssize_t>("pread", opening, offset, [&] { return real(fd, buffer, size, offset); });
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd, buffer, size, offset);
    return onWatched<ssize_t>("pwrite", opening, offset, [&] { return real(fd, buffer, size, offset); });
}

ssize_t pwrite64(int fd, const void* buffer, size_t size, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd, buffer, size, offset);
    return onWatched<ssize_t>("pwrite", opening, offset, [&] { return real(fd, buffer, size, offset); });
}

ssize_t read(int fd, void* buffer, size_t size)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd, buffer, size);
    return onWatched<ssize_t>("read", opening, -1, [&] { return real(fd, buffer, size); });
}

ssize_t write(int fd, const void* buffer, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd, buffer, size);
    return onWatched<ssize_t>("write", opening, -1, [&] { return real(fd, buffer, size); });
}

off_t lseek(int fd, off_t offset, int whence) __THROW
{
    static const auto real = next<off_t (*)(int, off_t, int)>("lseek");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd, offset, whence);
    // The offset argument is recorded, not the position that results from it; whence is not
    // recorded.
    return onWatched<off_t>("lseek", opening, offset, [&] { return real(fd, offset, whence); });
}

off64_t lseek64(int fd, off64_t offset, int whence) __THROW
{
    static const auto real = next<off64_t (*)(int, off64_t, int)>("lseek64");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd, offset, whence);
    return onWatched<off64_t>("lseek", opening, offset, [&] { return real(fd, offset, whence); });
}

int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd);
    return onWatched<int>("fsync", opening, -1, [&] { return real(fd); });
}

int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd);
    return onWatched<int>("fdatasync", opening, -1, [&] { return real(fd); });
}

int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    const int opening = openingOf(fd);
    if (opening < 0)
        return real(fd);
    {
        State& s = state();
        std::lock_guard<std::mutex> guard(s.mutex);
        // The descriptor stops being watched before the real close: if it were erased afterwards,
        // another thread's open could get the same number in between and lose its entry here.
        if (s.openings.erase(fd) != 0)
            watchedDescriptors.fetch_sub(1, std::memory_order_release);
    }
    const int err = record("close", opening);
    const int result = real(fd);
    // The real close has already run even when close is made to fail, so the descriptor is gone
    // either way and only the result reports the failure.
    if (err) {
        errno = err;
        return -1;
    }
    return result;
}

} // extern "C"
