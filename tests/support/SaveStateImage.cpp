/*
 * Builds save-state images for tests as a byte vector, either from a generated pattern or from
 * bytes given whole, then writes fields into it through setters that each return the image, so
 * calls chain. Every setter goes through byte, which drops a write past the end, so a short image
 * keeps only the part of a field that fits. The two list setters write their count first and then
 * each entry, placing entries with the layout's offset helpers.
 */
#include "SaveStateImage.h"

#include "Layout.h"

namespace support {

// The cast keeps the low byte: with multiplier 3 and addend 1 the bytes run 1, 4, 7, and byte 86
// is 259 mod 256 = 3.
SaveStateImage::SaveStateImage(std::size_t size, unsigned multiplier, unsigned addend) : bytes_(size)
{
    for (std::size_t i = 0; i < size; ++i)
        bytes_[i] = static_cast<std::uint8_t>(i * multiplier + addend);
}

SaveStateImage& SaveStateImage::byte(std::size_t offset, std::uint8_t value)
{
    if (offset < bytes_.size())
        bytes_[offset] = value;
    return *this;
}

SaveStateImage& SaveStateImage::money(const std::uint8_t (&value)[3])
{
    for (std::size_t i = 0; i < layout::MoneySize; ++i)
        byte(layout::MoneyOffset + i, value[i]);
    return *this;
}

SaveStateImage& SaveStateImage::mainCount(std::uint8_t count)
{
    return byte(layout::MainCountOffset, count);
}

SaveStateImage& SaveStateImage::ballCount(std::uint8_t count)
{
    return byte(layout::BallCountOffset, count);
}

SaveStateImage& SaveStateImage::mainEntry(std::size_t k, Entry entry)
{
    byte(layout::codeOffset(layout::MainEntriesOffset, k), entry.code);
    return byte(layout::quantityOffset(layout::MainEntriesOffset, k), entry.quantity);
}

SaveStateImage& SaveStateImage::ballEntry(std::size_t k, Entry entry)
{
    byte(layout::codeOffset(layout::BallEntriesOffset, k), entry.code);
    return byte(layout::quantityOffset(layout::BallEntriesOffset, k), entry.quantity);
}

SaveStateImage& SaveStateImage::mainList(const std::vector<Entry>& entries)
{
    // The count is the list's size cut to one byte, and the entries are then written in order
    // after it, so an entry sharing a byte with the count is the one that stays.
    mainCount(static_cast<std::uint8_t>(entries.size()));
    for (std::size_t k = 0; k < entries.size(); ++k)
        mainEntry(k, entries[k]);
    return *this;
}

SaveStateImage& SaveStateImage::ballList(const std::vector<Entry>& entries)
{
    ballCount(static_cast<std::uint8_t>(entries.size()));
    for (std::size_t k = 0; k < entries.size(); ++k)
        ballEntry(k, entries[k]);
    return *this;
}

// Requires size to be at most image.size(), since the end iterator is formed without a check.
Bytes Cut(const Bytes& image, std::size_t size)
{
    return Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size));
}

} // namespace support
