// UTF-8 and Windows' UTF-16, for the core's Win32 files (SaveStateFileWin32.cpp
// holds the bodies).
#pragma once

#include <string>

namespace core::host {

// The UTF-16 form of UTF-8 text; false when the text is not UTF-8, since
// such a path could name no file as typed.
bool toWide(const std::string& text, std::wstring& wide);
std::string toUtf8(const std::wstring& wide);

} // namespace core::host
