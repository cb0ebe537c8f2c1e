// Save-state images and a temporary folder that the core tests build for
// themselves.
#pragma once

#include "support/Files.h"
#include "support/Layout.h"
#include "support/SaveStateImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fixtures {

using Image = support::Bytes;
using support::ReadFile;
using support::WriteFile;
namespace layout = support::layout;

// Large enough for both lists at a count of 255.
constexpr std::size_t ImageSize = 14700;

// A pattern in which neighbouring bytes differ, both counts set.
inline support::SaveStateImage Pattern(std::uint8_t mainCount, std::uint8_t ballCount, std::size_t size = ImageSize)
{
    support::SaveStateImage image(size, 131, 7);
    image.mainCount(mainCount).ballCount(ballCount);
    return image;
}

inline Image PatternImage(std::uint8_t mainCount, std::uint8_t ballCount, std::size_t size = ImageSize)
{
    return Pattern(mainCount, ballCount, size).bytes();
}

// The descriptor number the next open would get; equal before and after an
// operation when that operation left no file open.
inline int LowestFreeDescriptor()
{
    const int fd = ::dup(STDERR_FILENO);
    ::close(fd);
    return fd;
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
