// The item names for the tests, written out apart from the core's catalogue
// (as Layout.h holds the offsets apart from the core's), so that a misspelt
// name in the core fails a test instead of agreeing with itself. Names are
// single-byte Windows-1252 text: the accented e of "Pok\xE9" is the byte 0xE9.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace support {

constexpr std::size_t ItemNameCount = 255; // codes 0 to 254; code 255 has no name

extern const std::array<const char*, ItemNameCount> ItemNames;

// The name of a code; the empty name for 255.
std::string ItemNameOf(std::uint8_t code);

} // namespace support
