#include "SplitCommandLine.h"

namespace toolkit::win32 {
namespace {

bool blank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

} // namespace

std::vector<std::wstring> SplitCommandLine(const std::wstring& line)
{
    std::vector<std::wstring> arguments;
    size_t i = 0;
    const size_t end = line.size();
    if (line.empty())
        return arguments;

    // The program's name: a path, which holds no quote, so a backslash in
    // it escapes nothing.
    std::wstring name;
    if (line[i] == L'"') {
        for (++i; i < end && line[i] != L'"'; ++i)
            name.push_back(line[i]);
        if (i < end)
            ++i; // the closing quote
    } else {
        for (; i < end && !blank(line[i]); ++i)
            name.push_back(line[i]);
    }
    arguments.push_back(name);

    std::wstring argument;
    bool inArgument = false;
    // 1 inside a quoted part; while a run of quotes is read, also 2 (the
    // part just closed) and 3 (a quote for the text).
    int quotes = 0;
    size_t backslashes = 0;
    while (i < end) {
        const wchar_t c = line[i];
        if (blank(c) && quotes == 0) {
            if (inArgument)
                arguments.push_back(argument);
            argument.clear();
            inArgument = false;
            backslashes = 0;
            ++i;
            continue;
        }
        inArgument = true;
        if (c == L'\\') {
            ++backslashes;
            argument.push_back(c);
            ++i;
            continue;
        }
        if (c != L'"') {
            backslashes = 0;
            argument.push_back(c);
            ++i;
            continue;
        }
        // A quote after some backslashes: half of them stay; an odd one out
        // makes the quote text.
        argument.resize(argument.size() - backslashes + backslashes / 2);
        if (backslashes % 2 == 1)
            argument.push_back(L'"');
        else
            ++quotes;
        backslashes = 0;
        for (++i; i < end && line[i] == L'"'; ++i) {
            if (++quotes == 3) {
                argument.push_back(L'"');
                quotes = 0;
            }
        }
        if (quotes == 2)
            quotes = 0;
    }
    if (inArgument)
        arguments.push_back(argument);
    return arguments;
}

} // namespace toolkit::win32
