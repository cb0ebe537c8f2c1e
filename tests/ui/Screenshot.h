// What the screen shows, for the tests that measure what a user sees (the
// focus's contrast): each half grabs the screen as the platform draws it.
#pragma once

#include "toolkit/Controls.h"

#include <algorithm>
#include <cmath>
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

// The relative luminance of a colour, 0xRRGGBB, as WCAG defines it.
inline double Luminance(std::uint32_t rgb)
{
    const auto channel = [](std::uint32_t value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

// The contrast ratio of two colours, from 1 to 21.
inline double Contrast(std::uint32_t a, std::uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace driver
