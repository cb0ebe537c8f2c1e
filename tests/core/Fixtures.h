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
#include <random>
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
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::u8path(::testing::TempDir() + "marlquill-core-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(path_, error)) // false where it existed
                return;
        }
        throw std::runtime_error("cannot create a temporary folder");
    }
    ~TempFolder()
    {
        std::error_code failed;
        if (std::filesystem::remove_all(path_, failed) != static_cast<std::uintmax_t>(-1))
            return;
        // Windows deletes no file with the read-only attribute: clear it.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The UTF-8 path of name in the folder.
    std::string path(const std::string& name) const { return (path_ / std::filesystem::u8path(name)).u8string(); }

private:
    std::filesystem::path path_;
};

} // namespace fixtures
