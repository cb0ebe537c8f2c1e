// What the screen shows, for the tests that measure what a user sees (the
// focus's contrast): each half grabs the screen as the platform draws it.
#pragma once

#include "toolkit/Controls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace driver {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row after row
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// The screen's pixels over a control and a margin of pixels around it.
Picture Grab(const toolkit::TControl* control, int margin);

// Writes a picture to a file, for a person to look at (PPM).
void Save(const Picture& picture, const std::string& path);

} // namespace driver
