// What a file manager's URL or Explorer's "Copy as path" names, on each
// platform's spelling of a path.
#include "toolkit/FileUrl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using toolkit::PathStyle;

namespace {

// The path expected under each style. An empty optional means the URL names no local file.
struct UrlCase {
    std::string url;
    std::optional<std::string> posix;   // nothing: no local path
    std::optional<std::string> windows; // nothing: no local path
};

} // namespace

// A Posix path keeps any drive as "/c:/x". A Windows path exists only when a drive letter follows,
// and then uses backslashes. "file:c:/x" has no leading slash, so it is not Posix. A bare drive
// with no path, or an escaped zero byte, names nothing in either style.
TEST(FileUrl, TheLocalPathAUrlNames)
{
    const std::optional<std::string> none;
    const UrlCase cases[] = {
        // The scheme in any case, no host or localhost in any case.
        {"file:///home/user/gold.gs0", "/home/user/gold.gs0", none},
        {"FILE:///home/x", "/home/x", none},
        {"file:/home/x", "/home/x", none},
        {"file://localhost/home/x", "/home/x", none},
        {"file://LocalHost/home/x", "/home/x", none},
        {"file://user@localhost:8/x", "/x", none},
        {"file://%6Cocalhost/x", "/x", none},
        {"file:////server/share", "//server/share", none},
        // Another machine, another scheme, no path, a relative one.
        {"file://host/home/x", none, none},
        {"file://host/c:/x", none, none},
        {"http://host/x", none, none},
        {"files:///x", none, none},
        {" file:///x", none, none},
        {"file:", none, none},
        {"file://", none, none},
        {"file://localhost", none, none},
        {"file:home/x", none, none},
        // Percent-decoded; a percent sign that two hex digits do not follow is itself.
        {"file:///a%20b", "/a b", none},
        {"file:///a b", "/a b", none},
        {"file:///a%25b%zz%4", "/a%b%zz%4", none},
        {"file:///a%41", "/aA", none},
        {"file:///%C3%A9t%C3%A9", "/\xC3\xA9t\xC3\xA9", none},
        {"file:///a%E9b", "/a\xEF\xBF\xBD" "b", none},
        {"file:///a%E2%82(", "/a\xEF\xBF\xBD\xEF\xBF\xBD(", none},
        {"file:///a%00b", none, none},
        // The query and the fragment are no part of the path.
        {"file:///home/a#b", "/home/a", none},
        {"file:///home/a?b#c", "/home/a", none},
        {"file:///home/a%23b%3Fc", "/home/a#b?c", none},
        // Windows: the drive after the URL's slash, backslashes.
        {"file:///c:/x", "/c:/x", "c:\\x"},
        {"file:///C:/Games/gold%20state.gs0", "/C:/Games/gold state.gs0", "C:\\Games\\gold state.gs0"},
        {"file://localhost/c:/x", "/c:/x", "c:\\x"},
        {"file:/c:/x", "/c:/x", "c:\\x"},
        {"file:c:/x", none, "c:\\x"},
        {"file:///c:/a%2Fb", "/c:/a/b", "c:\\a\\b"},
        {"file:///c:/a#b", "/c:/a", "c:\\a"},
        {"file:///c:", "/c:", none},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        // Every URL is checked under both styles, so each case fixes the result for Posix and for
        // Windows.
        EXPECT_EQ(toolkit::LocalFilePathOfUrl(c.url, PathStyle::Posix), c.posix);
        EXPECT_EQ(toolkit::LocalFilePathOfUrl(c.url, PathStyle::Windows), c.windows);
    }
}

// One pair of quotes may wrap the whole text, once the blanks around it are trimmed. A quote
// anywhere else, empty quotes or a bare path give nothing. An unquoted file URL is turned into its
// path. A quoted one is returned as written, with no URL decoding.
TEST(FileUrl, APastedFileNameInQuotesOrAsAUrl)
{
    const std::optional<std::string> none;
    const struct {
        std::string text;
        std::optional<std::string> path;
    } cases[] = {
        {"\"C:\\Games\\gold.gs0\"", "C:\\Games\\gold.gs0"},
        {" \t\"/home/a b.gs0\"\t ", "/home/a b.gs0"},
        {"\"a\"", "a"},
        {"\"\"", none},
        {"\"", none},
        {"\"a\"b\"", none},
        {"\"a", none},
        {"a\"", none},
        {"x \"a\"", none},
        {"/home/a.gs0", none},
        {"", none},
        {"file:///home/a%20b.gs0", "/home/a b.gs0"},
        {"\"file:///home/a.gs0\"", "file:///home/a.gs0"},
        {"file://host/a.gs0", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the Posix style is checked here.
        EXPECT_EQ(toolkit::PathOfPastedFileName(c.text, PathStyle::Posix), c.path);
    }
}

// Each byte that cannot begin or continue a valid sequence becomes its own replacement character.
// The overlong, surrogate and out-of-range sequences therefore give two, three and four
// replacements, one for each byte.
TEST(FileUrl, BytesThatAreNotUtf8BecomeReplacementCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        std::string wellFormed;
    } cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a\xE9" "b", "a" + replacement + "b"},
        {"\xC3", replacement},
        {"\xE2\x82", replacement + replacement},
        {"\xC0\x80", replacement + replacement},         // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement}, // a surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement}, // beyond U+10FFFF
        {"\xFF", replacement},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolkit::WellFormedUtf8(c.text), c.wellFormed);
}

// Posix counts only "/". Windows also counts a backslash, and a letter of either case followed by
// a colon as a drive. A digit or nothing before the colon is no drive, and empty text has no
// folder part.
TEST(FileUrl, AFolderPartByThePlatformsSeparatorsOrADrive)
{
    const struct {
        std::string path;
        bool posix;
        bool windows;
    } cases[] = {
        {"/home/user/gold.gs0", true, true},
        {"save/gold.gs0", true, true},
        {"c:\\games\\gold.gs0", false, true},
        {"games\\gold.gs0", false, true},
        {"\\\\server\\share\\gold.gs0", false, true},
        {"C:gold.gs0", false, true},
        {"z:gold.gs0", false, true},
        {"1:gold.gs0", false, false},
        {":gold.gs0", false, false},
        {"gold.gs0", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(toolkit::HasFolderPart(c.path, PathStyle::Posix), c.posix);
        EXPECT_EQ(toolkit::HasFolderPart(c.path, PathStyle::Windows), c.windows);
    }
}
