#include "SaveStateFile.h"

#include "Errors.h"
#include "HostFile.h"

namespace core {

namespace {

// No host call can name a path that holds a NUL byte: the text would end there.
bool holdsNul(const std::string& path)
{
    return path.find('\0') != std::string::npos;
}

void raiseOnFailure(int code)
{
    if (code != 0)
        throw InOutError(code);
}

} // namespace

SaveStateFile::SaveStateFile(const std::string& path)
{
    if (holdsNul(path))
        throw InOutError(io::InvalidFilename);
    raiseOnFailure(host::open(path, handle_));
}

SaveStateFile::~SaveStateFile()
{
    if (handle_ != host::NoHandle)
        host::close(handle_);
}

std::uint8_t SaveStateFile::readByte(std::int64_t offset)
{
    std::uint8_t byte = 0;
    raiseOnFailure(host::readByte(handle_, offset, byte));
    return byte;
}

void SaveStateFile::writeByte(std::int64_t offset, std::uint8_t value)
{
    raiseOnFailure(host::writeByte(handle_, offset, value));
}

void SaveStateFile::sync()
{
    raiseOnFailure(host::sync(handle_));
}

void SaveStateFile::close()
{
    if (handle_ == host::NoHandle)
        return;
    const host::Handle handle = handle_;
    handle_ = host::NoHandle;
    raiseOnFailure(host::close(handle));
}

bool FileExists(const std::string& path)
{
    return !holdsNul(path) && host::fileExists(path);
}

} // namespace core
