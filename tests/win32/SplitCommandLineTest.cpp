// How the program splits its command line, which it does itself so as not
// to load the shell at every start: a table of lines, and the same lines and
// every short line of the characters that matter, beside the shell's own
// CommandLineToArgvW loaded here at run time.
#include "toolkit/win32/SplitCommandLine.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using toolkit::win32::SplitCommandLine;
using Arguments = std::vector<std::wstring>;

struct LineCase {
    const wchar_t* line;
    Arguments arguments;
};

const LineCase Lines[] = {
    // the program's name
    {L"marlquill.exe", {L"marlquill.exe"}},
    {L"\"C:\\Program Files\\marlquill.exe\" a", {L"C:\\Program Files\\marlquill.exe", L"a"}},
    {L"C:\\games\\marlquill.exe a", {L"C:\\games\\marlquill.exe", L"a"}},
    {L"\"C:\\games\\\"x y", {L"C:\\games\\", L"x", L"y"}}, // a backslash escapes nothing in the name
    {L"\"a b\"c d", {L"a b", L"c", L"d"}},                 // the name ends at its closing quote
    {L"\"a b", {L"a b"}},                                  // unclosed: to the end
    {L"a\"b c\" d", {L"a\"b", L"c d"}},                    // unquoted: to the first blank, quotes and all
    {L" a b", {L"", L"a", L"b"}},                          // a leading blank: an empty name
    {L"p\ta", {L"p", L"a"}},
    // blanks
    {L"p  a \t b   ", {L"p", L"a", L"b"}},
    {L"p \"\"", {L"p", L""}},
    {L"p a \"\" b", {L"p", L"a", L"", L"b"}},
    {L"p \"a  b\"", {L"p", L"a  b"}},
    {L"p a\"b c\"d", {L"p", L"ab cd"}},
    {L"p \"a b", {L"p", L"a b"}}, // unclosed: to the end
    // backslashes
    {L"p c:\\games\\save\\", {L"p", L"c:\\games\\save\\"}},
    {L"p \"c:\\games\\save\\\\\"", {L"p", L"c:\\games\\save\\"}},
    {L"p a\\\\b", {L"p", L"a\\\\b"}},
    {L"p a\\\"b", {L"p", L"a\"b"}},
    {L"p a\\\\\"b c\"", {L"p", L"a\\b c"}},
    {L"p a\\\\\\\"b", {L"p", L"a\\\"b"}},
    {L"p \"a\\\" b\"", {L"p", L"a\" b"}},
    {L"p \\\\server\\share", {L"p", L"\\\\server\\share"}},
    // runs of quotes
    {L"p \"a\"\"b\"", {L"p", L"a\"b"}},
    {L"p \"a\"\"b c\"", {L"p", L"a\"b", L"c"}}, // the doubled quote closes the part
    {L"p \"\"\"a\"", {L"p", L"\"a"}},
    {L"p \"\"\"\"", {L"p", L"\""}},
    {L"p \"\"\"\"\"\"", {L"p", L"\"\""}},
    {L"p a\"\"b", {L"p", L"ab"}},
    // text beyond ASCII
    {L"p \"c:\\sp\u00e4ter\\\u00e9t\u00e9.gs0\"", {L"p", L"c:\\sp\u00e4ter\\\u00e9t\u00e9.gs0"}},
};

TEST(SplitCommandLineTest, SplitsLinesByWindowsRules)
{
    for (const LineCase& c : Lines)
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << "line: " << testing::PrintToString(std::wstring(c.line));
    EXPECT_TRUE(SplitCommandLine(L"").empty());
}

using CommandLineToArgv = LPWSTR*(WINAPI*)(LPCWSTR, int*);

Arguments shellSplit(CommandLineToArgv split, const std::wstring& line)
{
    Arguments arguments;
    int count = 0;
    if (LPWSTR* list = split(line.c_str(), &count)) {
        arguments.assign(list, list + count);
        LocalFree(list);
    }
    return arguments;
}

TEST(SplitCommandLineTest, SplitsAsTheShellDoes)
{
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    ASSERT_NE(shell, nullptr);
    auto split = reinterpret_cast<CommandLineToArgv>(reinterpret_cast<void*>(GetProcAddress(shell, "CommandLineToArgvW")));
    ASSERT_NE(split, nullptr);

    for (const LineCase& c : Lines)
        EXPECT_EQ(SplitCommandLine(c.line), shellSplit(split, c.line))
            << "line: " << testing::PrintToString(std::wstring(c.line));

    // Every line of up to seven of the characters the rules are about, after
    // a plain name and after a quoted one, and as the name itself.
    const std::wstring alphabet = L"a \"\\\t";
    int mismatches = 0;
    std::wstring tail;
    for (size_t length = 0; length <= 7; ++length) {
        std::vector<size_t> digits(length, 0);
        for (;;) {
            tail.clear();
            for (size_t d : digits)
                tail.push_back(alphabet[d]);
            for (const std::wstring& line : {L"p " + tail, L"\"p q\"" + tail, L"x" + tail}) {
                if (SplitCommandLine(line) != shellSplit(split, line) && ++mismatches <= 10)
                    ADD_FAILURE() << "line: " << testing::PrintToString(line);
            }
            size_t d = 0;
            while (d < length && ++digits[d] == alphabet.size())
                digits[d++] = 0;
            if (d == length)
                break;
        }
    }
    EXPECT_EQ(mismatches, 0);
    FreeLibrary(shell);
}

} // namespace
