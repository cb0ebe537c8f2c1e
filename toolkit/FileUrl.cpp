/*
 * Turns what a file manager hands over (a file: URL or a quoted path) into a local path, and
 * repairs text into well-formed UTF-8. LocalFilePathOfUrl checks the scheme, cuts off the query
 * and fragment, and accepts only an empty or "localhost" host. It then percent-decodes the rest,
 * repairs it with WellFormedUtf8, rejects any NUL and shapes the result for the path style.
 * PathOfPastedFileName tries that first and falls back to UnquotedText.
 */
#include "FileUrl.h"

namespace toolkit {
namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the first argument is folded to lower case, so the second must already be lower-case ASCII.
bool equalIgnoringCase(const std::string& text, const std::string& lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != lowerCase[i])
            return false;
    }
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lower(c);
    // -1 marks a character that is no hex digit, which percentDecoded checks for.
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "%41" is "A"; a percent sign that two hex digits do not follow is itself.
std::string percentDecoded(const std::string& text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        // The test i + 2 < size makes sure both digits exist, so "%4" at the end is copied as it
        // stands; "%2F" gives 2*16+15 = 47, a '/'.
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            decoded.push_back(static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
            i += 2;
        } else {
            decoded.push_back(text[i]);
        }
    }
    return decoded;
}

// The host of a URL's authority ("user@host:port").
std::string hostOf(const std::string& authority)
{
    // The last '@' ends any user part.
    const size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    const size_t colon = host.rfind(':');
    // A colon that no ']' follows starts a port: "[::1]:8080" loses ":8080", while "[::1]" keeps
    // its colons.
    if (colon != std::string::npos && host.find(']', colon) == std::string::npos)
        host.erase(colon);
    return host;
}

} // namespace

bool HasFolderPart(const std::string& path, PathStyle style)
{
    if (style == PathStyle::Posix)
        return path.find('/') != std::string::npos;
    // Any ASCII letter followed by ':' counts as a drive, even "c:x" with no slash.
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
    return drive || path.find_first_of("\\/") != std::string::npos;
}

std::string WellFormedUtf8(const std::string& text)
{
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
        // A byte past the end reads as 0, which fails every continuation range, so a sequence cut
        // off by the end is not whole.
        const auto byte = [&](size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0; };
        const unsigned char lead = byte(i);
        // How long the sequence is, and the range its second byte must lie
        // in (which rules out overlong forms, surrogates and values beyond
        // U+10FFFF); every byte after the second lies in 80..BF.
        size_t length = 1;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0, a second byte of 80..9F would be an overlong form, so "\xE0\x80" yields
            // two U+FFFD: one for E0, then one for 80, which starts nothing.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            length = 0; // never a lead byte
        }
        bool whole = length != 0;
        for (size_t k = 1; whole && k < length; ++k) {
            const unsigned char next = byte(i + k);
            whole = k == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
        }
        if (whole) {
            result.append(text, i, length);
            i += length;
        } else {
            // One replacement character for each byte of a sequence cut
            // short, and for a byte that starts none.
            result += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return result;
}

std::optional<std::string> LocalFilePathOfUrl(const std::string& url, PathStyle style)
{
    const std::string scheme = "file:";
    // "FILE:" and "File:" pass as well as "file:".
    if (url.size() < scheme.size() || !equalIgnoringCase(url.substr(0, scheme.size()), scheme))
        return std::nullopt;
    // What follows the path is no part of it.
    const size_t end = url.find_first_of("?#", scheme.size());
    std::string rest = url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
    // Only "//" opens an authority; "file:/x" has none, and "/x" is the path.
    if (rest.compare(0, 2, "//") == 0) {
        // With no further slash, the whole rest is the host and the path becomes empty, which both
        // styles then reject.
        const size_t slash = rest.find('/', 2);
        const std::string host =
            percentDecoded(hostOf(rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2)));
        if (!host.empty() && !equalIgnoringCase(host, "localhost"))
            return std::nullopt;
        // The path keeps its leading slash.
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    }
    // Decoding comes first, so bytes that come out of escapes are checked as UTF-8 too.
    std::string path = WellFormedUtf8(percentDecoded(rest));
    // "%00" decodes to NUL.
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    if (style == PathStyle::Posix)
        return path.empty() || path[0] != '/' ? std::nullopt : std::optional<std::string>(path);
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    // "\c:\x": the drive follows the URL's leading slash.
    if (path.size() >= 3 && path[0] == '\\' && path[2] == ':')
        path.erase(0, 1);
    if (path.size() < 3 || path[1] != ':')
        return std::nullopt;
    return path;
}

std::optional<std::string> UnquotedText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    // The quotes need at least one character between them; for ' "a" ', first is 1 and last is 3,
    // which gives "a".
    if (first == std::string::npos || last - first < 2 || text[first] != '"' || text[last] != '"')
        return std::nullopt;
    std::string inner = text.substr(first + 1, last - first - 1);
    if (inner.find('"') != std::string::npos)
        return std::nullopt;
    return inner;
}

std::optional<std::string> PathOfPastedFileName(const std::string& text, PathStyle style)
{
    // A quoted URL is taken as plain quoted text, not decoded.
    if (std::optional<std::string> path = LocalFilePathOfUrl(text, style))
        return path;
    return UnquotedText(text);
}

} // namespace toolkit
