// Where the edited fields lie in a save state. Every value is one byte at an
// absolute offset; an entry is two bytes, item code then quantity.
#pragma once

#include <cstdint>

namespace core::layout {

constexpr std::int64_t MoneyOffset = 0x3693;      // 3 bytes, most significant first
constexpr std::uint8_t MaxMoney[3] = {0x0F, 0x42, 0x3F}; // 999999

constexpr std::int64_t MainCountOffset = 0x36D7;  // number of entries of the main item list
constexpr std::int64_t MainEntriesOffset = 0x36D8;
constexpr std::int64_t BallCountOffset = 0x371C;  // number of entries of the ball item list
constexpr std::int64_t BallEntriesOffset = 0x371D;

constexpr std::int64_t EntrySize = 2;

constexpr std::int64_t codeOffset(std::int64_t entries, int index) { return entries + EntrySize * index; }
constexpr std::int64_t quantityOffset(std::int64_t entries, int index) { return entries + EntrySize * index + 1; }

} // namespace core::layout
