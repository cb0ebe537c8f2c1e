// The host's file services as the copies of save states use them.
// BackupPosix.cpp and BackupWin32.cpp each provide them (CMake builds one);
// like HostFile.h, each returns 0 or the InOutError code of the failure, so
// that Backup.cpp, which names and keeps the copies, is shared.
#pragma once

#include <string>
#include <vector>

namespace core::backuphost {

// The platform's separator between the parts of a path.
extern const char Separator;

// The folder of the user's own that holds the copies (BackupFolder()).
int backupFolder(std::string& folder);
// Makes folder and every folder above it that does not exist yet.
int makeFolders(const std::string& folder);
// The save state's full path, one spelling per file as far as the host
// can tell, for the mark of its folder; and its file name.
int fullPath(const std::string& path, std::string& full);
std::string fileName(const std::string& fullPath);
// The local date and time, "2026-12-17 11-51-30".
std::string localTimeStamp();

// Copies source into a new file temporary (made or emptied), in blocks,
// and syncs it. On failure the temporary file is removed.
int copyToTemporary(const std::string& source, const std::string& temporary);
// Gives temporary the name target unless a file of that name exists:
// AlreadyExists then, with temporary left as it is.
constexpr int AlreadyExists = -1;
int publish(const std::string& temporary, const std::string& target);
// The names of the entries of a folder; empty when it cannot be read.
std::vector<std::string> entries(const std::string& folder);
void removeFile(const std::string& path);

} // namespace core::backuphost
