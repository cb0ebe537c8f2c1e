/*
 * Checks decimal text conversion, the error texts of the core library and the index checks of the
 * vector-backed string list. Each table runs its cases under a scoped trace, so a failure names
 * its input. Invalid input must throw the specific error type with an exact message; any other
 * exception escapes and fails the test.
 */
#include "core/Errors.h"
#include "core/ItemLists.h"
#include "core/StringList.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

TEST(StrToInt, ReadsSignedDecimalWholeNumbersOnly)
{
    struct Case {
        std::string text;
        bool valid;
        int value;
    };
    // The value field is read only for valid rows. The minimum is written as -2147483647 - 1
    // because 2147483648 alone does not fit in an int before the minus applies. The invalid rows
    // reject a bare sign, surrounding spaces, hex, exponents, decimals and values past the int
    // range.
    const Case cases[] = {
        {"0", true, 0},
        {"13", true, 13},
        {"+7", true, 7},
        {"-1", true, -1},
        {"-0", true, 0},
        {"007", true, 7},
        {"00000000000000000000099", true, 99},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1 2", false, 0},
        {"+-1", false, 0},
        {"0x10", false, 0},
        {"$10", false, 0},
        {"1e3", false, 0},
        {"1.0", false, 0},
        {"abc", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"Pok\xE9", false, 0},
    };
    for (const Case& c : cases) {
        // Quoting the text makes the empty case visible in the trace.
        SCOPED_TRACE('"' + c.text + '"');
        if (c.valid) {
            EXPECT_EQ(core::StrToInt(c.text), c.value);
        } else {
            // Reaching the next line means the call returned instead of throwing; the message must
            // quote the input exactly as given.
            try {
                core::StrToInt(c.text);
                ADD_FAILURE() << "no error";
            } catch (const core::ConvertError& e) {
                EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid integer value");
            }
        }
    }
}

TEST(Errors, Texts)
{
    namespace io = core::io;
    // Named codes map to fixed texts; any other code, such as 1 or a wrapped host errno, shows as
    // I/O error plus its number.
    const std::pair<int, std::string> files[] = {
        {io::FileNotFound, "File not found"},
        {io::InvalidFilename, "Invalid filename"},
        {io::TooManyOpenFiles, "Too many open files"},
        {io::FileAccessDenied, "File access denied"},
        {io::ReadBeyondEnd, "Read beyond end of file"},
        {io::DiskFull, "Disk full"},
        {io::InvalidNumericInput, "Invalid numeric input"},
        {1, "I/O error 1"},
        {io::HostError(EIO), "I/O error 1005"},
        {io::HostError(ENOSPC), "I/O error 1028"},
    };
    for (const auto& [code, text] : files) {
        // The static lookup and the thrown error must agree, and the error keeps its code.
        EXPECT_EQ(core::InOutError::textFor(code), text);
        const core::InOutError error(code);
        EXPECT_EQ(error.code(), code);
        EXPECT_EQ(std::string(error.what()), text);
    }
    EXPECT_STREQ(core::ListIndexError(-1).what(), "List index out of bounds (-1)");
    EXPECT_EQ(core::ListIndexError(7).index(), 7);
    EXPECT_STREQ(core::ConvertError("").what(), "'' is not a valid integer value");
}

TEST(StringList, GetAndPutCheckTheIndex)
{
    core::VectorStringList list{"a", "b"};
    list.put(1, "c");
    EXPECT_EQ(list.get(0), "a");
    EXPECT_EQ(list.get(1), "c");

    // A negative index, one past the end and one far past it; put must reject each with the same
    // text as get.
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        const std::string text = "List index out of bounds (" + std::to_string(index) + ")";
        try {
            list.get(index);
            ADD_FAILURE() << "get: no error";
        } catch (const core::ListIndexError& e) {
            EXPECT_EQ(e.index(), index);
            EXPECT_EQ(std::string(e.what()), text);
        }
        try {
            list.put(index, "x");
            ADD_FAILURE() << "put: no error";
        } catch (const core::ListIndexError& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    }
    // The rejected puts must leave the list as it was after the one valid put.
    EXPECT_EQ(list.texts(), (std::vector<std::string>{"a", "c"}));
}

} // namespace
