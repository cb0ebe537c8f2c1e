// Whole-file reads and writes for tests and their tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace support {

using Bytes = std::vector<std::uint8_t>;

// Both raise std::runtime_error when the file cannot be read or written.
Bytes ReadFile(const std::string& path);
// Creates the file or replaces what it holds.
void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size);
void WriteFile(const std::string& path, const Bytes& bytes);

} // namespace support
