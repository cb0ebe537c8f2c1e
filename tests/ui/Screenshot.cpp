/*
 * Writes a Picture as binary PPM: a P6 header with width, height and 255, then each pixel's red,
 * green and blue bytes.
 */
#include "Screenshot.h"

#include <fstream>

namespace driver {

void Save(const Picture& picture, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    for (std::uint32_t pixel : picture.pixels) {
        const char rgb[3] = {char(pixel >> 16), char(pixel >> 8), char(pixel)};
        out.write(rgb, 3);
    }
}

} // namespace driver
