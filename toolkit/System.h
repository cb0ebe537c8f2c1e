// What the program asks of the system it runs on, beyond windows: paths as
// the platform spells them, the clipboard, the bell, the locale's decimal
// separator. The toolkit half implements each.
#pragma once

#include <string>

namespace toolkit {

// A path made absolute against the working folder and cleaned of "." and
// ".." steps.
std::string AbsoluteFilePath(const std::string& path);
// The absolute folder a path lies in (the path without its last name).
std::string AbsoluteFolderOf(const std::string& path);
bool FolderExists(const std::string& path);
// The user's home folder.
std::string HomeFolder();

std::string ClipboardText();
void SetClipboardText(const std::string& text);

void Beep();
// The decimal separator of the user's locale, as UTF-8.
std::string DecimalSeparator();

} // namespace toolkit
