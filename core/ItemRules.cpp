#include "ItemRules.h"

namespace core {

std::string_view Tail(std::string_view name)
{
    return name.size() <= 4 ? name : name.substr(name.size() - 4);
}

char FoldAsciiCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string FoldAsciiCase(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = FoldAsciiCase(c);
    return folded;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return FoldAsciiCase(a) == FoldAsciiCase(b);
}

bool AllowedInMainList(std::string_view name)
{
    return !name.empty() && name != "?" && name != "Teru-Sama" && name != "Bicycle" && Tail(name) != "Ball";
}

bool AllowedAsBall(std::string_view name)
{
    return FoldAsciiCase(Tail(name)) == "BALL";
}

} // namespace core
