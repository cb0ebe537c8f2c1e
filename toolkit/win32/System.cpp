#include "Native.h"

#include "toolkit/System.h"

#include <optional>

namespace toolkit {

using win32::Utf8;
using win32::Wide;

std::string AbsoluteFilePath(const std::string& path)
{
    const std::wstring wide = Wide(path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    full.resize(written);
    return Utf8(full);
}

std::string AbsoluteFolderOf(const std::string& path)
{
    const std::string full = AbsoluteFilePath(path);
    const size_t slash = full.find_last_of("\\/");
    if (slash == std::string::npos)
        return full;
    // A drive's root keeps its backslash: "c:\".
    return full.substr(0, slash == 2 && full[1] == ':' ? 3 : slash);
}

bool NamesAFolder(const std::string& path)
{
    return path.find_first_of("/\\:") != std::string::npos;
}

bool FolderExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string HomeFolder()
{
    wchar_t folder[MAX_PATH * 2] = {};
    const DWORD length = GetEnvironmentVariableW(L"USERPROFILE", folder, MAX_PATH * 2);
    return length > 0 && length < MAX_PATH * 2 ? Utf8(folder) : std::string("C:\\");
}

std::optional<std::string> LocalFilePathOfText(const std::string& text)
{
    // file:///c:/x, file://localhost/c:/x and file:/c:/x name c:\x.
    const auto lower = [](std::string t) {
        for (char& c : t)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return t;
    };
    if (text.size() < 5 || lower(text.substr(0, 5)) != "file:")
        return std::nullopt;
    std::string rest = text.substr(5);
    if (rest.compare(0, 2, "//") == 0) {
        const size_t slash = rest.find('/', 2);
        const std::string host = lower(rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2));
        if ((!host.empty() && host != "localhost") || slash == std::string::npos)
            return std::nullopt;
        rest = rest.substr(slash);
    }
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        const auto hex = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        if (rest[i] == '%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 && hex(rest[i + 2]) >= 0) {
            path.push_back(static_cast<char>(hex(rest[i + 1]) * 16 + hex(rest[i + 2])));
            i += 2;
        } else {
            path.push_back(rest[i] == '/' ? '\\' : rest[i]);
        }
    }
    // "\c:\x": the drive follows the URL's leading slash.
    if (path.size() >= 3 && path[0] == '\\' && path[2] == ':')
        path.erase(0, 1);
    if (path.size() < 3 || path[1] != ':' || path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = Utf8(chars);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(const std::string& text)
{
    const std::wstring wide = Wide(text);
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t))) {
        auto* chars = static_cast<wchar_t*>(GlobalLock(data));
        std::copy(wide.begin(), wide.end(), chars);
        chars[wide.size()] = L'\0';
        GlobalUnlock(data);
        if (!SetClipboardData(CF_UNICODETEXT, data))
            GlobalFree(data);
    }
    CloseClipboard();
}

void Beep()
{
    MessageBeep(MB_OK);
}

std::string DecimalSeparator()
{
    wchar_t separator[8] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 0)
        return ".";
    return Utf8(separator);
}

} // namespace toolkit
