// Wine's drive letters: a save state of an emulator run under Wine is named
// by a Windows path such as "c:\games\...\gold.gs0", which lies below the
// Wine prefix on this machine. The existence test of Step 1, the load and the
// write all take their path from ResolveSaveStatePath, so all three reach the
// same file.
//
// Only where Wine runs programs, on Linux, does a drive letter need mapping:
// WinePathPosix.cpp maps it, WinePathWin32.cpp (the Windows build) takes
// every path as typed and has no prefix.
#pragma once

#include <string>

namespace core {

// The Wine prefix of this user: $WINEPREFIX, or $HOME/.wine when that is unset
// or empty; the empty string when neither variable is set, and on Windows.
std::string WinePrefix();

// Whether the text is a drive-letter path: an ASCII letter, a colon, then "\"
// or "/", and no NUL byte.
bool IsDriveLetterPath(const std::string& text);

// The path that the load, the write and the existence test use for the text
// of the path field, with the prefix given by WinePrefix().
//
// The text is returned unchanged when
//   - it holds a NUL byte;
//   - taken literally it names an existing file that is not a directory
//     (core::FileExists), so a typed path that works as it is stays literal;
//   - it is not a drive-letter path: an ASCII letter, a colon, then "\" or
//     "/". "X:" alone and the drive-relative "X:name" are not mapped;
//   - the prefix is empty, or the mapping below finds no entry.
// Otherwise the drive maps to <prefix>/dosdevices/x: (letter lower-cased;
// normally a symbolic link to ../drive_c, followed wherever it points) and
// each further component, split at "\" or "/" with empty components skipped,
// to the entry of its folder of that name: the exact name when it exists,
// else the entry equal to it with ASCII case ignored, the first of several
// in byte order. The path that comes back is the mapped one spelled as on
// disk, still passing through the dosdevices link. No wildcards; "." and ".."
// are ordinary names that the kernel resolves.
//
// Cost: one stat for the literal test and one for the exact-case mapping; only
// when that fails, one stat per component and a folder scan where a component
// needs its case folded, stopping at the first that cannot be found.
std::string ResolveSaveStatePath(const std::string& text);
std::string ResolveSaveStatePath(const std::string& text, const std::string& winePrefix);

// Whether the file that ResolveSaveStatePath leads to exists and is not a
// directory: Step 1's test, a hundred times a second. One stat where the
// text names a file as typed or is not a drive-letter path.
bool SaveStateExists(const std::string& text);
bool SaveStateExists(const std::string& text, const std::string& winePrefix);

} // namespace core
