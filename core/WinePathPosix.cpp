#include "WinePath.h"

#include "SaveStateFile.h"

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace core {

namespace {

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool equalIgnoringAsciiCase(const char* a, const std::string& b)
{
    std::size_t i = 0;
    for (; a[i] != '\0' && i < b.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return a[i] == '\0' && i == b.size();
}

bool entryExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The name in folder equal to name with ASCII case ignored, the first in byte
// order when several are; empty when there is none or the folder cannot be
// read. The exact name has been tried before this is called.
std::string caseFoldedEntry(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return {};
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        if (equalIgnoringAsciiCase(entry->d_name, name) && (best.empty() || std::strcmp(entry->d_name, best.c_str()) < 0))
            best = entry->d_name;
    }
    ::closedir(dir);
    return best;
}

std::string joined(const std::string& folder, const std::string& name)
{
    std::string path = folder;
    path += '/';
    path += name;
    return path;
}

} // namespace

std::string WinePrefix()
{
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix != nullptr && *prefix != '\0')
        return prefix;
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return joined(home, ".wine");
    return {};
}

bool IsDriveLetterPath(const std::string& text)
{
    return text.size() >= 3 && isAsciiLetter(text[0]) && text[1] == ':' && isSeparator(text[2]) &&
           text.find('\0') == std::string::npos;
}

namespace {

// The drive-letter path text mapped below the prefix, or nothing where the
// mapping finds no entry.
std::optional<std::string> mappedBelowPrefix(const std::string& text, const std::string& winePrefix)
{

    std::vector<std::string> components;
    for (std::size_t start = 3; start <= text.size();) {
        std::size_t end = start;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        if (end > start)
            components.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    std::string drive = winePrefix;
    if (drive.back() != '/')
        drive += '/';
    drive += "dosdevices/";
    drive += asciiLower(text[0]);
    drive += ':';

    // The usual case: the path is spelled as on disk.
    std::string path = drive;
    for (const std::string& component : components)
        path = joined(path, component);
    if (entryExists(path))
        return path;

    path = drive;
    if (!entryExists(path))
        return std::nullopt;
    for (const std::string& component : components) {
        std::string next = joined(path, component);
        if (!entryExists(next)) {
            const std::string folded = caseFoldedEntry(path, component);
            if (folded.empty())
                return std::nullopt;
            next = joined(path, folded);
        }
        path = std::move(next);
    }
    return path;
}

} // namespace

std::string ResolveSaveStatePath(const std::string& text, const std::string& winePrefix)
{
    if (!IsDriveLetterPath(text) || winePrefix.empty() || FileExists(text))
        return text;
    return mappedBelowPrefix(text, winePrefix).value_or(text);
}

std::string ResolveSaveStatePath(const std::string& text)
{
    return ResolveSaveStatePath(text, WinePrefix());
}

bool SaveStateExists(const std::string& text)
{
    return SaveStateExists(text, WinePrefix());
}

bool SaveStateExists(const std::string& text, const std::string& winePrefix)
{
    if (FileExists(text))
        return true;
    if (!IsDriveLetterPath(text) || winePrefix.empty())
        return false;
    const std::optional<std::string> mapped = mappedBelowPrefix(text, winePrefix);
    return mapped && FileExists(*mapped);
}

} // namespace core
