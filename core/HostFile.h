// The host's file services as SaveStateFile uses them, one small function
// per operation. SaveStateFilePosix.cpp and SaveStateFileWin32.cpp each
// provide them (CMake builds one); each turns the host's failures into the
// codes of InOutError, so that what the user reads is decided there and the
// class around them is shared.
#pragma once

#include <cstdint>
#include <string>

namespace core::host {

// A descriptor on POSIX, a HANDLE on Windows. Both hosts' "no file" value
// is -1 (INVALID_HANDLE_VALUE is the handle -1).
using Handle = std::intptr_t;
constexpr Handle NoHandle = -1;

// Each returns 0 on success, else the InOutError code of the failure. The
// path holds no NUL byte.
int open(const std::string& path, Handle& handle);
int readByte(Handle handle, std::int64_t offset, std::uint8_t& byte);
int writeByte(Handle handle, std::int64_t offset, std::uint8_t value);
int sync(Handle handle);
int close(Handle handle);

// The InOutError code of one of the host's own error numbers (an errno
// value on POSIX, a GetLastError() code on Windows), for the file services
// of the save state's copies.
int codeForHostError(unsigned long error);

// Step 1's existence test, for a path that holds no NUL byte.
bool fileExists(const std::string& path);

} // namespace core::host
