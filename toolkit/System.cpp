/*
 * Gives a file: URL text's local path in the platform's spelling.
 */
#include "System.h"

namespace toolkit {

std::optional<std::string> LocalFilePathOfText(const std::string& text)
{
    return LocalFilePathOfUrl(text, LocalPathStyle());
}

} // namespace toolkit
