/*
 * Reads and writes a whole file as a byte vector, opening the stream in binary mode so that no
 * byte is translated. Each function throws std::runtime_error when the stream cannot be opened or
 * does not finish.
 */
#include "Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace support {

// Paths are UTF-8 text, as the core takes them; on Windows the streams open
// their UTF-16 form.
Bytes ReadFile(const std::string& path)
{
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream file(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("cannot create " + path);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing before the check lets a failure to flush the buffered bytes show in the stream
    // state, which a check before close would miss.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    WriteFile(path, bytes.data(), bytes.size());
}

} // namespace support
