// What the program asks of the system it runs on, beyond windows: paths as
// the platform spells them, the clipboard, the bell, the locale's decimal
// separator. The half's factory makes the object that answers them
// (SystemPeer); the rules about spellings are the neutral FileUrl.h's.
#pragma once

#include "FileUrl.h"

#include <optional>
#include <string>

namespace toolkit {

// A path made absolute against the working folder and cleaned of "." and
// ".." steps.
std::string AbsoluteFilePath(const std::string& path);
// The absolute folder a path lies in (the path without its last name).
std::string AbsoluteFolderOf(const std::string& path);
bool FolderExists(const std::string& path);
// Whether a path spells a folder before its last name, by the platform's
// separators: a '/' on Linux; a '\' or '/', or a drive ("c:"), on Windows.
bool HasFolderPart(const std::string& path);
// The user's home folder.
std::string HomeFolder();

// How the platform spells a local path.
PathStyle LocalPathStyle();
// The local path that a text spelling a file: URL and nothing else names
// (what a file manager's Copy puts on the clipboard as text, what a drop
// carries), by LocalFilePathOfUrl's rule in the platform's spelling; nothing
// for any other text.
std::optional<std::string> LocalFilePathOfText(const std::string& text);

std::string ClipboardText();
void SetClipboardText(const std::string& text);

void Beep();
// The decimal separator of the user's locale, as UTF-8.
std::string DecimalSeparator();

} // namespace toolkit
