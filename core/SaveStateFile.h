// Byte access to a save state: one positioned system call per byte, nothing
// buffered, so the order of accesses on disk is exactly the order of calls.
#pragma once

#include <cstdint>
#include <string>

namespace core {

class SaveStateFile {
public:
    // Opens an existing file for reading and writing; never creates or
    // truncates it. Raises InOutError.
    explicit SaveStateFile(const std::string& path);
    ~SaveStateFile(); // closes the file if still open, ignoring errors

    SaveStateFile(const SaveStateFile&) = delete;
    SaveStateFile& operator=(const SaveStateFile&) = delete;

    // Raises InOutError(io::ReadBeyondEnd) at or past the end of the file.
    std::uint8_t readByte(std::int64_t offset);
    // Past the end of the file this extends it.
    void writeByte(std::int64_t offset, std::uint8_t value);
    // Flushes written bytes to the disk.
    void sync();
    void close();

private:
    std::intptr_t handle_ = -1; // the host's handle (HostFile.h); -1 once closed
};

// Step 1's test: whether path names an existing file that is not a directory.
// Never opens the file; false for a path holding a NUL byte.
//   POSIX: the path is taken literally, symbolic links followed.
//   Windows: the path is searched for as FindFirstFileW searches, "*" and "?"
//   acting as wildcards; true when the first entry found is not a directory
//   and its last-write time, in local time, lies in the years 1980 to 2107.
bool FileExists(const std::string& path);

} // namespace core
