/*
 * Implements the Windows system peer with Win32 calls. Paths and text go to the system through
 * Wide and come back through Utf8, so callers see UTF-8 throughout. AbsoluteFolderOf builds on
 * AbsoluteFilePath, and the clipboard methods open and close the clipboard around each access. A
 * failed call gives a fallback rather than an error: the path as given, empty text, false, "C:\"
 * or ".".
 */
#include "System.h"

#include "Native.h"

namespace toolkit::win32 {

std::string SystemPeer::AbsoluteFilePath(const std::string& path) const
{
    const std::wstring wide = Wide(path);
    // Given a zero-size buffer, GetFullPathNameW returns the length needed including the
    // terminating null. The second call returns the count written without it, so the resize trims
    // the null: "C:\a" needs 5 and writes 4.
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    full.resize(written);
    return Utf8(full);
}

std::string SystemPeer::AbsoluteFolderOf(const std::string& path) const
{
    const std::string full = AbsoluteFilePath(path);
    // Either separator counts. "c:\dir\x" cuts at 6 and gives "c:\dir", while "c:\x" cuts at 2 and
    // keeps three characters.
    const size_t slash = full.find_last_of("\\/");
    if (slash == std::string::npos)
        return full;
    // A drive's root keeps its backslash: "c:\".
    return full.substr(0, slash == 2 && full[1] == ':' ? 3 : slash);
}

bool SystemPeer::FolderExists(const std::string& path) const
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it must be ruled
    // out before that bit is tested.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string SystemPeer::HomeFolder() const
{
    wchar_t folder[MAX_PATH * 2] = {};
    // The result is 0 when the variable is unset and the needed size when it doesn't fit; both
    // fall back to "C:\".
    const DWORD length = GetEnvironmentVariableW(L"USERPROFILE", folder, MAX_PATH * 2);
    return length > 0 && length < MAX_PATH * 2 ? Utf8(folder) : std::string("C:\\");
}

std::string SystemPeer::ClipboardText() const
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // GlobalLock can fail and return null, in which case the text stays empty but the
        // clipboard is still closed.
        if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = Utf8(chars);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void SystemPeer::SetClipboardText(const std::string& text)
{
    const std::wstring wide = Wide(text);
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    // One extra character for the terminating null; the clipboard needs movable memory.
    if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t))) {
        auto* chars = static_cast<wchar_t*>(GlobalLock(data));
        std::copy(wide.begin(), wide.end(), chars);
        chars[wide.size()] = L'\0';
        GlobalUnlock(data);
        // Once SetClipboardData succeeds the system owns the memory; only on failure is it freed
        // here.
        if (!SetClipboardData(CF_UNICODETEXT, data))
            GlobalFree(data);
    }
    CloseClipboard();
}

void SystemPeer::Beep()
{
    MessageBeep(MB_OK);
}

std::string SystemPeer::DecimalSeparator() const
{
    wchar_t separator[8] = {};
    // GetLocaleInfoW returns 0 on failure.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 0)
        return ".";
    return Utf8(separator);
}

} // namespace toolkit::win32
