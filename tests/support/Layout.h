// Where the edited fields of a save state lie, written out as plain numbers
// for the tests, apart from the core's own constants, so that a wrong offset
// there shows up as a failing test rather than agreeing with itself.
#pragma once

#include <cstddef>
#include <cstdint>

namespace support::layout {

constexpr std::size_t MoneyOffset = 13971;           // 3 bytes, most significant first
constexpr std::size_t MoneySize = 3;
constexpr std::uint8_t MaxMoney[MoneySize] = {15, 66, 63}; // 999999
constexpr std::size_t MainCountOffset = 14039;
constexpr std::size_t MainEntriesOffset = 14040;
constexpr std::size_t BallCountOffset = 14108;
constexpr std::size_t BallEntriesOffset = 14109;
constexpr std::size_t EntrySize = 2;                 // item code, then quantity

constexpr std::size_t codeOffset(std::size_t entries, std::size_t k) { return entries + EntrySize * k; }
constexpr std::size_t quantityOffset(std::size_t entries, std::size_t k) { return entries + EntrySize * k + 1; }

} // namespace support::layout
