// What a file manager hands over for a file, by drag and drop or as copied
// text: a file: URL, or (Explorer's "Copy as path") a path in double quotes.
// One rule for every way in and both platforms; a half hands the URLs and
// the pasted text it gets to these functions, and says how its paths are
// spelt.
#pragma once

#include <optional>
#include <string>

namespace toolkit {

// How the platform spells an absolute local path.
enum class PathStyle {
    Posix,   // "/home/user/gold.gs0"
    Windows, // "c:\games\gold.gs0"
};

// The local path a file: URL names: the scheme "file" in any case, with no
// host ("file:/x", "file:///x") or the host "localhost" in any case
// ("file://localhost/x", as some file managers and browsers write it), the
// path percent-decoded and without the URL's query ("?...") and fragment
// ("#..."), its bytes that are not UTF-8 replaced by U+FFFD. A Windows path is the drive and what follows, its slashes
// turned into backslashes: file:///c:/x names c:\x. Nothing for any other
// host (a file on another machine), any other scheme, a path that is not
// absolute in the platform's spelling, or one that holds a NUL.
std::optional<std::string> LocalFilePathOfUrl(const std::string& url, PathStyle style);

// Whether a path spells a folder before its last name: a '/' in Posix
// spelling; a '\' or '/', or a drive ("c:"), in Windows spelling.
bool HasFolderPart(const std::string& path, PathStyle style);

// The text with each byte that is not part of a whole UTF-8 sequence (a
// sequence cut short, a byte that starts none) replaced by U+FFFD.
std::string WellFormedUtf8(const std::string& text);

// The text between a pair of double quotes that open and close it (spaces
// and tabs around them aside) and hold no other; nothing for any other text.
std::optional<std::string> UnquotedText(const std::string& text);

// The path that pasted text naming one file stands for: a file: URL of a
// local file, or a path in a pair of double quotes; nothing for any other
// text.
std::optional<std::string> PathOfPastedFileName(const std::string& text, PathStyle style);

} // namespace toolkit
