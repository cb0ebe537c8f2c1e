// On Windows a drive letter names a drive of its own: the path is taken as
// typed, and there is no Wine prefix to map it below.
#include "WinePath.h"

#include "SaveStateFile.h"

namespace core {

std::string WinePrefix()
{
    return {};
}

bool IsDriveLetterPath(const std::string& text)
{
    const bool letter = text.size() >= 3 && ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'));
    return letter && text[1] == ':' && (text[2] == '\\' || text[2] == '/') && text.find('\0') == std::string::npos;
}

std::string ResolveSaveStatePath(const std::string& text, const std::string&)
{
    return text;
}

std::string ResolveSaveStatePath(const std::string& text)
{
    return text;
}

bool SaveStateExists(const std::string& text)
{
    return FileExists(text);
}

bool SaveStateExists(const std::string& text, const std::string&)
{
    return FileExists(text);
}

} // namespace core
