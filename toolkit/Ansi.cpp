/*
 * Converts between single-byte Windows-1252 text and Qt's UTF-16 strings. unicodeOf maps one byte
 * to its code point, and toAnsi inverts it by searching the 32 bytes 0x80 to 0x9F.
 */
#include "Ansi.h"

namespace toolkit {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80 .. 0x9F; 0 marks the five
// bytes that the code page leaves undefined (kept as their C1 code points).
constexpr char16_t HighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t unicodeOf(unsigned char byte)
{
    // For example, 0x80 becomes U+20AC, while 0x81 has a zero entry and stays U+0081.
    if (byte >= 0x80 && byte <= 0x9F && HighControls[byte - 0x80] != 0)
        return HighControls[byte - 0x80];
    return byte;
}

} // namespace

QString fromAnsi(std::string_view text)
{
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text)
        result.append(QChar(unicodeOf(static_cast<unsigned char>(c))));
    return result;
}

std::string toAnsi(const QString& text)
{
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    for (QChar qc : text) {
        const char16_t u = qc.unicode();
        char byte = '?';
        // These code points are the bytes themselves. Any other one, including a surrogate half,
        // is searched for among the remapped bytes. U+0081 finds 0x81 again, but U+0080 is found
        // by no byte, so it stays '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = static_cast<char>(u);
        } else {
            for (int i = 0; i < 32; ++i) {
                if (unicodeOf(static_cast<unsigned char>(0x80 + i)) == u) {
                    byte = static_cast<char>(0x80 + i);
                    break;
                }
            }
        }
        result.push_back(byte);
    }
    return result;
}

} // namespace toolkit
