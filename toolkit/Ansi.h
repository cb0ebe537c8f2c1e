// The program keeps its texts as single-byte Windows-1252 strings, as the
// files it edits do; these convert them to and from Qt's Unicode strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace toolkit {

QString fromAnsi(std::string_view text);
// Characters that Windows-1252 cannot hold become '?'.
std::string toAnsi(const QString& text);

} // namespace toolkit
