/*
 * Copies what the screen shows under a control's window, widened by the margin on every side, into
 * a Picture of colour values listed row by row from the top.
 */
#include "../Screenshot.h"

#include "toolkit/win32/Handles.h"

namespace driver {

Picture Grab(const toolkit::TControl* control, int margin)
{
    RECT r{};
    GetWindowRect(toolkit::win32::HandleOf(control), &r);
    // A 100 by 20 window with a margin of 2 gives 104 by 24.
    const int width = r.right - r.left + 2 * margin;
    const int height = r.bottom - r.top + 2 * margin;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left - margin, r.top - margin, SRCCOPY);
    // Makes sure the copy has landed in the bitmap's bits before they are read through the
    // pointer.
    GdiFlush();
    Picture picture{width, height, {}};
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // The top byte of each 32-bit pixel is unused, so only 0xRRGGBB is kept.
    for (int i = 0; i < width * height; ++i)
        picture.pixels.push_back(pixels[i] & 0xFFFFFF);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

} // namespace driver
