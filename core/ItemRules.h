// Which names the change dialogs accept for an entry of each item list.
// Names are the catalogue's single-byte text; only the letters a to z have
// a case here, every other byte (0xE9 included) is compared as it is.
#pragma once

#include <string>
#include <string_view>

namespace core {

// The last four bytes of name, or all of it when it is shorter.
std::string_view Tail(std::string_view name);

// a to z become A to Z; every other byte stays as it is.
char FoldAsciiCase(char c);
std::string FoldAsciiCase(std::string_view text);

// Equal once both are folded.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// The main item list takes every name except the empty name (an item nobody
// chose), the placeholders "?" and "Teru-Sama", "Bicycle", and balls: names
// whose last four bytes are exactly "Ball".
bool AllowedInMainList(std::string_view name);

// The ball list takes only names whose last four bytes read "BALL" in any
// mix of cases.
bool AllowedAsBall(std::string_view name);

} // namespace core
