// Save-state images and a temporary folder that the core tests build for
// themselves.
#pragma once

#include "core/SaveStateLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

using Image = std::vector<std::uint8_t>;

// Large enough for both lists at a count of 255.
constexpr std::size_t ImageSize = 14700;

// A file of a pattern in which neighbouring bytes differ, counts set.
inline Image PatternImage(std::uint8_t mainCount, std::uint8_t ballCount, std::size_t size = ImageSize)
{
    Image image(size);
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(i * 131 + 7);
    image.at(core::layout::MainCountOffset) = mainCount;
    if (size > static_cast<std::size_t>(core::layout::BallCountOffset))
        image[core::layout::BallCountOffset] = ballCount;
    return image;
}

// Sets entry k of the list whose entries start at entriesOffset.
inline void SetEntry(Image& image, std::int64_t entriesOffset, int k, std::uint8_t code, std::uint8_t quantity)
{
    image.at(core::layout::codeOffset(entriesOffset, k)) = code;
    image.at(core::layout::quantityOffset(entriesOffset, k)) = quantity;
}

// The first size bytes of image: a file that ends early.
inline Image Cut(const Image& image, std::int64_t size)
{
    return Image(image.begin(), image.begin() + size);
}

inline void WriteFile(const std::string& path, const Image& image)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline Image ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Image(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder below the test framework's temporary folder, removed again
// with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = ::testing::TempDir() + "marlquill-core-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace fixtures
