// A builder of save-state images for tests and their tools.
#pragma once

#include "Files.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace support {

struct Entry {
    std::uint8_t code;
    std::uint8_t quantity;
};

// An image set up field by field, in the order of the calls, so that a later
// field overwrites an earlier one where they share a byte (a main entry can
// be the ball count). A byte past the end of the image is left out, so that
// an image can end anywhere inside its fields.
class SaveStateImage {
public:
    // size bytes of which byte i is (i * multiplier + addend) mod 256: zeros
    // by default, a pattern in which neighbours differ for others.
    explicit SaveStateImage(std::size_t size, unsigned multiplier = 0, unsigned addend = 0);
    explicit SaveStateImage(Bytes bytes) : bytes_(std::move(bytes)) {}

    SaveStateImage& byte(std::size_t offset, std::uint8_t value);
    SaveStateImage& money(const std::uint8_t (&value)[3]);
    SaveStateImage& mainCount(std::uint8_t count);
    SaveStateImage& ballCount(std::uint8_t count);
    SaveStateImage& mainEntry(std::size_t k, Entry entry);
    SaveStateImage& ballEntry(std::size_t k, Entry entry);
    // The count and then the entries.
    SaveStateImage& mainList(const std::vector<Entry>& entries);
    SaveStateImage& ballList(const std::vector<Entry>& entries);

    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

// The first size bytes of image: a file that ends early.
Bytes Cut(const Bytes& image, std::size_t size);

} // namespace support
