// A Windows command line split into its arguments as CommandLineToArgvW
// splits it, without the shell: importing shell32 for this one call would
// load it, shlwapi and shcore at every start.
#pragma once

#include <string>
#include <vector>

namespace toolkit::win32 {

// The arguments of a whole command line, the program's name first:
//   - the name runs to the next quote when it starts with one, else to the
//     first space or tab (a line that starts with a blank has an empty
//     name); a backslash in it is a backslash;
//   - the other arguments are parted by spaces and tabs outside quotes; a
//     quote opens or closes a quoted part and is dropped;
//   - backslashes are themselves, except before a quote: 2n of them and the
//     quote give n backslashes and the quote's usual meaning, 2n + 1 of them
//     give n backslashes and a quote in the text;
//   - a quote that closes a quoted part and is at once followed by another
//     gives one quote in the text and leaves the part closed, so that every
//     third quote of a run is text ("a""b" is a"b).
// An empty line gives no arguments at all, not even a name.
std::vector<std::wstring> SplitCommandLine(const std::wstring& line);

} // namespace toolkit::win32
