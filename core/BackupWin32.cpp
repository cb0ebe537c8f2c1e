// The copies' file services on Windows.
#include "BackupHost.h"

#include "Errors.h"
#include "HostFile.h"
#include "WideText.h"

#include <windows.h>

namespace core::backuphost {

// Backslash is also the only separator that backupFolder appends and makeFolders splits on.
const char Separator = '\\';

namespace {

using host::toUtf8;
using host::toWide;

int lastErrorCode()
{
    return host::codeForHostError(::GetLastError());
}

std::wstring environment(const wchar_t* name)
{
    // A size of 0 means the variable is unset or cannot be read, and the result is then empty.
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
    // A second call that reports a length of at least size means the value grew between the two
    // calls, and the empty result then counts as unset.
    value.resize(length < size ? length : 0);
    return value;
}

// "C:\..." or "\\server\share\...".
bool isAbsolute(const std::wstring& path)
{
    // "C:" and "C:Users" count as relative, so such a LOCALAPPDATA falls back to USERPROFILE.
    return (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) ||
           (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\');
}

bool isFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

int backupFolder(std::string& folder)
{
    std::wstring base = environment(L"LOCALAPPDATA");
    if (!isAbsolute(base)) {
        const std::wstring profile = environment(L"USERPROFILE");
        if (!isAbsolute(profile))
            return io::InvalidFilename;
        base = profile + L"\\AppData\\Local";
    }
    // Trailing separators go, but a drive root keeps its backslash: "C:\Users\me\" becomes
    // "C:\Users\me", while "C:\" stays "C:\" and then gets no second backslash.
    while (base.size() > 3 && (base.back() == L'\\' || base.back() == L'/'))
        base.pop_back();
    folder = toUtf8(base) + (base.back() == L'\\' ? "" : "\\") + "Marlquill\\Backups";
    return 0;
}

int makeFolders(const std::string& folder)
{
    std::wstring wide;
    if (!toWide(folder, wide) || wide.empty())
        return io::InvalidFilename;
    // Each level from the top down, past the drive or the share.
    std::size_t start = 3;
    // For a share the first level to make lies past the server and the share: in "\\srv\sh\B" the
    // search from 2 finds 5, the next finds 8, and start is 9, so only "\\srv\sh\B" itself is
    // made.
    if (wide.size() >= 2 && wide[0] == L'\\' && wide[1] == L'\\') {
        start = wide.find(L'\\', 2);
        start = start == std::wstring::npos ? wide.size() : wide.find(L'\\', start + 1);
        start = start == std::wstring::npos ? wide.size() : start + 1;
    }
    for (std::size_t end = wide.find(L'\\', start);; end = wide.find(L'\\', end + 1)) {
        const std::wstring level = wide.substr(0, end);
        if (!::CreateDirectoryW(level.c_str(), nullptr)) {
            const DWORD err = ::GetLastError();
            // An existing entry counts only if it is a folder; a file of that name gives
            // InvalidFilename.
            if (err != ERROR_ALREADY_EXISTS || !isFolder(level))
                return err == ERROR_ALREADY_EXISTS ? io::InvalidFilename : host::codeForHostError(err);
        }
        if (end == std::wstring::npos)
            break;
    }
    return 0;
}

int fullPath(const std::string& path, std::string& full)
{
    std::wstring wide;
    if (!toWide(path, wide) || wide.empty())
        return io::InvalidFilename;
    // Called with no buffer, GetFullPathNameW returns the size needed, including the terminating
    // null.
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return lastErrorCode();
    std::wstring result(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, result.data(), nullptr);
    // A length of at least size means the path no longer fits, for example when the current folder
    // changed between the two calls.
    if (length == 0 || length >= size)
        return lastErrorCode();
    result.resize(length);
    // Windows' names ignore the case of letters: one spelling for the mark.
    ::CharLowerBuffW(result.data(), static_cast<DWORD>(result.size()));
    std::wstring named(wide);
    // The folder part comes from the lowered path and the name from the path as given:
    // "Saves\Game.SAV" in "C:\Work" becomes "c:\work\saves\Game.SAV".
    const std::size_t cut = result.find_last_of(L"\\/");
    // The file name keeps the case it was given in.
    const std::size_t given = named.find_last_of(L"\\/");
    const std::wstring name = given == std::wstring::npos ? named : named.substr(given + 1);
    full = toUtf8(result.substr(0, cut == std::wstring::npos ? 0 : cut + 1) + name);
    return 0;
}

std::string fileName(const std::string& fullPath)
{
    const auto separator = fullPath.find_last_of("\\/");
    return separator == std::string::npos ? fullPath : fullPath.substr(separator + 1);
}

std::string localTimeStamp()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char text[32];
    // Hyphens stand in for colons in the time, because Windows file names cannot hold a colon.
    wsprintfA(text, "%04u-%02u-%02u %02u-%02u-%02u", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
              now.wSecond);
    return text;
}

int copyToTemporary(const std::string& source, const std::string& temporary)
{
    std::wstring from, to;
    if (!toWide(source, from) || !toWide(temporary, to))
        return io::InvalidFilename;
    // Shared as the write shares it, since the write holds it open meanwhile.
    const HANDLE input = ::CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (input == INVALID_HANDLE_VALUE)
        return lastErrorCode();
    // Only a disk file has a whole to copy.
    if (::GetFileType(input) != FILE_TYPE_DISK) {
        ::CloseHandle(input);
        return io::FileAccessDenied;
    }
    // CREATE_ALWAYS makes the file or empties it, and the share mode 0 keeps others out while it
    // is written.
    const HANDLE output =
        ::CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) {
        const int code = lastErrorCode();
        ::CloseHandle(input);
        return code;
    }
    static char block[64 * 1024];
    int code = 0;
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(input, block, sizeof block, &got, nullptr)) {
            code = lastErrorCode();
            break;
        }
        // A successful read of 0 bytes is the end of the file.
        if (got == 0)
            break;
        DWORD put = 0;
        if (!::WriteFile(output, block, got, &put, nullptr)) {
            code = lastErrorCode();
            break;
        }
        // A write that takes fewer bytes than it was given counts as a full disk.
        if (put != got) {
            code = io::DiskFull;
            break;
        }
    }
    ::CloseHandle(input);
    if (code == 0 && !::FlushFileBuffers(output))
        code = lastErrorCode();
    // The output is closed in every case, but its close error is reported only when nothing failed
    // before.
    if (!::CloseHandle(output) && code == 0)
        code = lastErrorCode();
    // A failed copy leaves no partial temporary file behind.
    if (code != 0)
        ::DeleteFileW(to.c_str());
    return code;
}

int publish(const std::string& temporary, const std::string& target)
{
    std::wstring from, to;
    if (!toWide(temporary, from) || !toWide(target, to))
        return io::InvalidFilename;
    // Without MOVEFILE_REPLACE_EXISTING: never over an existing copy.
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return 0;
    const DWORD err = ::GetLastError();
    // Either code leaves the temporary file in place for the caller to rename again or remove.
    if (err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS)
        return AlreadyExists;
    return host::codeForHostError(err);
}

std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    std::wstring wide;
    // The "*" pattern matches every entry of the folder.
    if (!toWide(folder + "\\*", wide))
        return names;
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW(wide.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // The loop ends when FindNextFileW fails for any reason, so a read error yields the names
    // found up to that point.
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(toUtf8(name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

void removeFile(const std::string& path)
{
    std::wstring wide;
    // A path that cannot be converted removes nothing.
    if (toWide(path, wide))
        ::DeleteFileW(wide.c_str());
}

} // namespace core::backuphost
