// The save state's file services on Windows.
#include "HostFile.h"

#include "Errors.h"
#include "WideText.h"

#include <windows.h>

namespace core::host {

namespace {

// How a failure of Windows' file services becomes an InOutError code.
// Windows' own codes are the codes of the error texts, so most pass through:
//
// | Windows condition                                      | Code                 |
// |--------------------------------------------------------|----------------------|
// | ERROR_FILE_NOT_FOUND (2)                               | io::FileNotFound     |
// | ERROR_PATH_NOT_FOUND (3, also the empty path);         | io::InvalidFilename  |
// |   ERROR_INVALID_NAME (123), ERROR_BAD_PATHNAME (161),  |                      |
// |   ERROR_FILENAME_EXCED_RANGE (206); a path that is no  |                      |
// |   UTF-8 text or holds a NUL byte                       |                      |
// | ERROR_TOO_MANY_OPEN_FILES (4)                          | io::TooManyOpenFiles |
// | ERROR_ACCESS_DENIED (5, also a folder);                | io::FileAccessDenied |
// |   a file with the read-only attribute and anything     |                      |
// |   that is not a disk file (a device, a pipe), checked  |                      |
// |   after opening, since Wine run as root opens them     |                      |
// | ERROR_HANDLE_EOF (38), or a read that gets no byte     | io::ReadBeyondEnd    |
// | ERROR_DISK_FULL (112), ERROR_HANDLE_DISK_FULL (39),    | io::DiskFull         |
// |   or a write that writes no byte                       |                      |
// | any other code c, such as ERROR_SHARING_VIOLATION (32) | c ("I/O error 32")   |
//   for a file that another program holds without sharing
int codeForError(DWORD err)
{
    switch (err) {
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return io::InvalidFilename;
    case ERROR_HANDLE_EOF:
        return io::ReadBeyondEnd;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return io::DiskFull;
    default:
        return static_cast<int>(err);
    }
}

int lastErrorCode()
{
    return codeForError(::GetLastError());
}

HANDLE native(Handle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// An OVERLAPPED that places one read or write at offset; the handle is not
// opened for overlapped use, so the call completes before it returns.
OVERLAPPED at(std::int64_t offset)
{
    OVERLAPPED overlapped{};
    const auto position = static_cast<std::uint64_t>(offset);
    overlapped.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
    overlapped.OffsetHigh = static_cast<DWORD>(position >> 32);
    return overlapped;
}

// What FindFirstFileW matches as wildcards: "*" and "?", and the DOS
// wildcards "<", ">" and '"' that Windows' file systems match too (no file
// name can hold them).
constexpr wchar_t searchWildcards[] = L"*?<>\"";

// Step 1 takes an entry that is not a folder and whose last-write time a FAT
// date can hold: the years 1980 to 2107, in local time.
bool isDatedFile(DWORD attributes, const FILETIME& lastWrite)
{
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    FILETIME local;
    SYSTEMTIME when;
    return ::FileTimeToLocalFileTime(&lastWrite, &local) && ::FileTimeToSystemTime(&local, &when) &&
           when.wYear >= 1980 && when.wYear <= 2107;
}

} // namespace

bool toWide(const std::string& text, std::wstring& wide)
{
    wide.clear();
    if (text.empty())
        return true;
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0)
        return false;
    wide.resize(static_cast<std::size_t>(length));
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return true;
}

std::string toUtf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

int codeForHostError(unsigned long error)
{
    return codeForError(static_cast<DWORD>(error));
}

int open(const std::string& path, Handle& handle)
{
    std::wstring wide;
    if (!toWide(path, wide))
        return io::InvalidFilename;
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lastErrorCode();

    // A device or a pipe has no offsets to read a save state at. A file with
    // the read-only attribute stays read-only also where the system opened
    // it for writing all the same.
    int code = 0;
    BY_HANDLE_FILE_INFORMATION information;
    if (::GetFileType(file) != FILE_TYPE_DISK)
        code = io::FileAccessDenied;
    else if (!::GetFileInformationByHandle(file, &information))
        code = lastErrorCode();
    else if ((information.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        code = io::FileAccessDenied;
    if (code != 0) {
        ::CloseHandle(file);
        return code;
    }
    handle = reinterpret_cast<Handle>(file);
    return 0;
}

int readByte(Handle handle, std::int64_t offset, std::uint8_t& byte)
{
    OVERLAPPED overlapped = at(offset);
    DWORD got = 0;
    if (!::ReadFile(native(handle), &byte, 1, &got, &overlapped))
        return lastErrorCode();
    return got == 0 ? io::ReadBeyondEnd : 0;
}

int writeByte(Handle handle, std::int64_t offset, std::uint8_t value)
{
    OVERLAPPED overlapped = at(offset);
    DWORD put = 0;
    if (!::WriteFile(native(handle), &value, 1, &put, &overlapped))
        return lastErrorCode();
    return put == 0 ? io::DiskFull : 0;
}

int sync(Handle handle)
{
    return ::FlushFileBuffers(native(handle)) ? 0 : lastErrorCode();
}

int close(Handle handle)
{
    return ::CloseHandle(native(handle)) ? 0 : lastErrorCode();
}

bool fileExists(const std::string& path)
{
    std::wstring wide;
    if (!toWide(path, wide) || wide.empty())
        return false;
    // Step 1 asks at every tick of its timer. A path without wildcards names
    // one entry, whose attributes are read without the directory search, which
    // opens the folder each time (on Wine through the Wine server). The
    // attributes answer when they are read or when the entry or a folder of
    // the path is missing; any other failure (a Unix FIFO under Wine, a
    // device) is left to the search, so that every answer stays the search's.
    // The device namespace goes to the search at once: reading a pipe's
    // attributes opens it, which connects to its server.
    const bool wildcards = wide.find_first_of(searchWildcards) != std::wstring::npos;
    if (!wildcards && wide.rfind(L"\\\\.\\", 0) != 0) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data))
            return isDatedFile(data.dwFileAttributes, data.ftLastWriteTime);
        const DWORD err = ::GetLastError();
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND)
            return false;
    }
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW(wide.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(search);
    return isDatedFile(found.dwFileAttributes, found.ftLastWriteTime);
}

} // namespace core::host
