// A copy of a save state as it is on disk, made before a write changes it,
// in a folder of the user's own, so that a regretted write can be undone by
// copying the copy back.
#pragma once

#include <string>

namespace core {

// How many copies of one save state are kept; the oldest go first.
constexpr int CopiesKept = 20;

// The folder that holds every copy, whether it exists yet or not:
//   POSIX: $XDG_STATE_HOME/marlquill/backups, or ~/.local/state/marlquill/backups
//   where XDG_STATE_HOME is unset or not an absolute path;
//   Windows: %LOCALAPPDATA%\Marlquill\Backups.
// Raises InOutError(io::InvalidFilename) where there is no such folder to
// name (no home folder).
std::string BackupFolder();

// Copies the whole file at path, byte for byte as it is now, into the folder
// of this save state's copies, and returns the copy's full path. Each save
// state (by its full path) has a folder of its own below BackupFolder(),
// named after its file name and a mark of its full path:
//   backups/gold.gs0 1f3a9c07/gold.gs0 2026-12-17 11-51-30.bak
// A second copy in the same second is "... 11-51-30_2.bak", and so on; no
// copy is ever written over. The copy is written under a temporary name,
// synced and only then given its name. Once it is complete, the oldest
// copies of this save state beyond CopiesKept are removed.
// The save state is read through an open of its own, for reading only, in
// blocks; its bytes are never written. Folders are made as needed. Raises
// InOutError with the cause where no copy can be made (the save state is not
// a disk file, a full disk, a folder that cannot be made or written); no
// file under the temporary name is left behind.
std::string BackUpSaveState(const std::string& path);

} // namespace core
