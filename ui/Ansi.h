// The core keeps its names and error texts as single-byte Windows-1252
// strings, as the files it edits do; the toolkit's text is UTF-8. These
// convert between the two, where core text meets a control.
#pragma once

#include <string>
#include <string_view>

namespace ui {

std::string FromAnsi(std::string_view text);
// Characters that Windows-1252 cannot hold, and bytes that are no UTF-8,
// become '?'.
std::string ToAnsi(std::string_view text);

} // namespace ui
