#include "Backup.h"

#include "BackupHost.h"
#include "Errors.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace core {

namespace {

constexpr const char* CopyExtension = ".bak";
constexpr const char* TemporaryExtension = ".bak.part";
// Long file names are cut to this many bytes in the copies' names, so that
// the folder's and the copy's name stay within the hosts' limits of a path.
constexpr std::size_t LongestNamePart = 64;
// "2026-12-17 11-51-30"
constexpr std::size_t StampSize = 19;

void raiseOnFailure(int code)
{
    if (code != 0)
        throw InOutError(code);
}

// A short mark of the full path, so that save states of one name in
// different folders keep their copies apart: FNV-1a, 32 bits, as 8 hex digits.
std::string MarkOf(const std::string& fullPath)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : fullPath) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}

// The file name as it goes into the names of the copies: at most
// LongestNamePart bytes, never cut inside a UTF-8 character.
std::string NamePart(const std::string& name)
{
    if (name.size() <= LongestNamePart)
        return name;
    std::size_t end = LongestNamePart;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

std::string CopyName(const std::string& namePart, const std::string& stamp, int sequence)
{
    std::string name = namePart + " " + stamp;
    if (sequence > 1)
        name += "_" + std::to_string(sequence);
    return name + CopyExtension;
}

bool IsDigits(const std::string& text, std::size_t from, std::size_t count)
{
    if (from + count > text.size())
        return false;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

// When a name is that of a copy of this save state: its time stamp and
// sequence number, which order the copies by the time they were made.
struct CopyTime {
    std::string stamp;
    int sequence = 1;
    bool operator<(const CopyTime& other) const
    {
        return stamp != other.stamp ? stamp < other.stamp : sequence < other.sequence;
    }
};

bool ParseCopyName(const std::string& name, const std::string& namePart, CopyTime& time)
{
    const std::string extension = CopyExtension;
    const std::size_t start = namePart.size() + 1;
    if (name.size() < start + StampSize + extension.size() || name.compare(0, namePart.size(), namePart) != 0 ||
        name[namePart.size()] != ' ' || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        return false;
    const std::string stamp = name.substr(start, StampSize);
    // "YYYY-MM-DD HH-MM-SS"
    if (!IsDigits(stamp, 0, 4) || stamp[4] != '-' || !IsDigits(stamp, 5, 2) || stamp[7] != '-' ||
        !IsDigits(stamp, 8, 2) || stamp[10] != ' ' || !IsDigits(stamp, 11, 2) || stamp[13] != '-' ||
        !IsDigits(stamp, 14, 2) || stamp[16] != '-' || !IsDigits(stamp, 17, 2))
        return false;
    const std::string rest = name.substr(start + StampSize, name.size() - extension.size() - start - StampSize);
    int sequence = 1;
    if (!rest.empty()) {
        if (rest.size() < 2 || rest.size() > 6 || rest[0] != '_' || !IsDigits(rest, 1, rest.size() - 1))
            return false;
        sequence = std::stoi(rest.substr(1));
        if (sequence < 2)
            return false;
    }
    time = {stamp, sequence};
    return true;
}

bool IsTemporaryName(const std::string& name, const std::string& namePart)
{
    const std::string extension = TemporaryExtension;
    return name.size() > namePart.size() + extension.size() && name.compare(0, namePart.size(), namePart) == 0 &&
           name[namePart.size()] == ' ' &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

// Removes the oldest copies of the save state beyond CopiesKept, and what an
// earlier copy that never ended (the program was killed) left under a
// temporary name. A file that cannot be removed stays; the new copy is
// complete all the same.
void RemoveOldCopies(const std::string& folder, const std::string& namePart)
{
    std::vector<std::pair<CopyTime, std::string>> copies;
    for (const std::string& name : backuphost::entries(folder)) {
        CopyTime time;
        if (ParseCopyName(name, namePart, time))
            copies.emplace_back(time, name);
        else if (IsTemporaryName(name, namePart))
            backuphost::removeFile(folder + backuphost::Separator + name);
    }
    if (copies.size() <= static_cast<std::size_t>(CopiesKept))
        return;
    std::sort(copies.begin(), copies.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t surplus = copies.size() - static_cast<std::size_t>(CopiesKept);
    for (std::size_t i = 0; i < surplus; ++i)
        backuphost::removeFile(folder + backuphost::Separator + copies[i].second);
}

} // namespace

std::string BackupFolder()
{
    std::string folder;
    raiseOnFailure(backuphost::backupFolder(folder));
    return folder;
}

std::string BackUpSaveState(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        throw InOutError(io::InvalidFilename);
    std::string full;
    raiseOnFailure(backuphost::fullPath(path, full));
    const std::string namePart = NamePart(backuphost::fileName(full));
    const std::string folder = BackupFolder() + backuphost::Separator + namePart + " " + MarkOf(full);
    raiseOnFailure(backuphost::makeFolders(folder));

    const std::string stamp = backuphost::localTimeStamp();
    const std::string temporary = folder + backuphost::Separator + namePart + " " + stamp + TemporaryExtension;
    raiseOnFailure(backuphost::copyToTemporary(path, temporary));
    for (int sequence = 1;; ++sequence) {
        const std::string target = folder + backuphost::Separator + CopyName(namePart, stamp, sequence);
        const int code = backuphost::publish(temporary, target);
        if (code == backuphost::AlreadyExists && sequence < 10000)
            continue;
        if (code != 0) {
            backuphost::removeFile(temporary);
            throw InOutError(code == backuphost::AlreadyExists ? io::FileAccessDenied : code);
        }
        RemoveOldCopies(folder, namePart);
        return target;
    }
}

} // namespace core
