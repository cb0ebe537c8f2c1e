// Errors raised by the core. Their texts are what the user reads in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace core {

// The codes of InOutError. Each named code has its own text; any other code
// reads "I/O error <code>".
namespace io {

enum Code : int {
    FileNotFound = 2,
    InvalidFilename = 3,
    TooManyOpenFiles = 4,
    FileAccessDenied = 5,
    ReadBeyondEnd = 100,
    DiskFull = 101,
    InvalidNumericInput = 106,
};

// On POSIX hosts an errno value that has no code of its own becomes
// 1000 + errno. The offset keeps host numbers clear of the codes above: EIO
// (5 on Linux) must read "I/O error 1005", not "File access denied".
// Windows' own error codes are the codes above, so there the others pass
// through as themselves (32, a file held without sharing: "I/O error 32").
constexpr int HostErrorBase = 1000;
constexpr int HostError(int err) { return HostErrorBase + err; }

} // namespace io

// Base of every error the core raises; what() is the user-visible text
// (single-byte Windows-1252 text, like every string of the core).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failed file operation. The code selects the text ("File not found", ...).
class InOutError : public Error {
public:
    explicit InOutError(int code);
    int code() const noexcept { return code_; }

    // The text shown for a code: "File not found" for FileNotFound,
    // "I/O error 1005" for 1005, ...
    static std::string textFor(int code);

private:
    int code_;
};

// Access to an entry that a string list does not have: "List index out of bounds (3)".
class ListIndexError : public Error {
public:
    explicit ListIndexError(int index);
    int index() const noexcept { return index_; }

private:
    int index_;
};

// Text that does not read as a whole number: "'abc' is not a valid integer value".
class ConvertError : public Error {
public:
    explicit ConvertError(const std::string& text);
};

} // namespace core
