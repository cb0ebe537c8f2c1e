/*
 * Converts between Windows-1252 bytes and UTF-8. FromAnsi maps each byte through unicodeOf and
 * encodes the result with appendUtf8. ToAnsi decodes one code point at a time with decodeUtf8 and
 * maps it back, taking the Latin-1 range directly and searching the 32-entry table for the rest.
 */
#include "Ansi.h"

namespace ui {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80 .. 0x9F; 0 marks the five
// bytes that the code page leaves undefined (kept as their C1 code points).
constexpr char16_t HighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Bytes outside 0x80 .. 0x9F, and the undefined ones inside it, are their own code points.
char32_t unicodeOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && HighControls[byte - 0x80] != 0)
        return HighControls[byte - 0x80];
    return byte;
}

void appendUtf8(std::string& out, char32_t c)
{
    // Three bytes are the most this needs, since unicodeOf yields either a byte or a 16-bit table
    // value. For example, 0xE9 gives 0xC0|3 = C3 and 0x80|0x29 = A9.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code point that starts at text[i], and how many bytes it takes; a byte
// that starts no well-formed sequence is one unknown character (U+FFFD).
char32_t decodeUtf8(std::string_view text, size_t i, size_t& length)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    length = 1;
    if (lead < 0x80)
        return lead;
    // Leads 0x80 .. 0xC1 get count 0, as continuation bytes or overlong starts. Leads 0xF5 and up
    // fall into the 3 branch, so the next test rejects them by value.
    size_t count = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (lead >= 0xF5 || count == 0 || i + count > text.size())
        return 0xFFFD;
    // This keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = lead & (0x7F >> count);
    for (size_t k = 1; k < count; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        // Length is still 1 here, so the bad byte is read again as a possible start.
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
    }
    const char32_t smallest = count == 2 ? 0x80 : count == 3 ? 0x800 : 0x10000;
    // This rejects overlong forms, values past U+10FFFF, and surrogates. For example, E0 80 80
    // decodes to 0, which is below 0x800.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0xFFFD;
    length = count;
    return c;
}

} // namespace

std::string FromAnsi(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        appendUtf8(result, unicodeOf(static_cast<unsigned char>(c)));
    return result;
}

std::string ToAnsi(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const char32_t u = decodeUtf8(text, i, length);
        i += length;
        char byte = '?';
        // Code points in 0x80 .. 0x9F only match the undefined bytes, which map to themselves.
        // U+FFFD and anything else unmatched stays '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = static_cast<char>(u);
        } else {
            for (int b = 0; b < 32; ++b) {
                if (unicodeOf(static_cast<unsigned char>(0x80 + b)) == u) {
                    byte = static_cast<char>(0x80 + b);
                    break;
                }
            }
        }
        result.push_back(byte);
    }
    return result;
}

} // namespace ui
