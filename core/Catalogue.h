// The item catalogue: code -> name for codes 0 .. 254, and the name -> code
// lookup that writing uses. Names are Windows-1252 bytes ("Pok\xE9 Ball").
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace core {

constexpr int CatalogueSize = 255;

const std::array<std::string_view, CatalogueSize>& Catalogue();

// The name of a code; the empty name for 255.
std::string_view ItemName(std::uint8_t code);

// The last position from 1 to 255 whose name equals name (position 255 has
// the empty name), or 0 when none does.
std::uint8_t FindItemCode(std::string_view name);

} // namespace core
