/*
 * Gives each error of the core its user-visible text: InOutError takes a fixed text chosen by its
 * code, while ListIndexError and ConvertError build theirs around the index or the text that
 * failed.
 */
#include "Errors.h"

namespace core {

std::string InOutError::textFor(int code)
{
    switch (code) {
    case io::FileNotFound: return "File not found";
    case io::InvalidFilename: return "Invalid filename";
    case io::TooManyOpenFiles: return "Too many open files";
    case io::FileAccessDenied: return "File access denied";
    case io::ReadBeyondEnd: return "Read beyond end of file";
    case io::DiskFull: return "Disk full";
    case io::InvalidNumericInput: return "Invalid numeric input";
    // Any other code reads as its number, so HostError(5) reads "I/O error 1005" and a Windows
    // code of 32 reads "I/O error 32".
    default: return "I/O error " + std::to_string(code);
    }
}

InOutError::InOutError(int code)
    : Error(textFor(code)), code_(code)
{
}

ListIndexError::ListIndexError(int index)
    : Error("List index out of bounds (" + std::to_string(index) + ")"), index_(index)
{
}

ConvertError::ConvertError(const std::string& text)
    : Error("'" + text + "' is not a valid integer value")
{
}

} // namespace core
