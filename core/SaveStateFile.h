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
    int fd_ = -1;
};

// True when path, taken literally, names an existing entry that is not a
// directory (symbolic links followed). Never opens the file.
bool FileExists(const std::string& path);

} // namespace core
