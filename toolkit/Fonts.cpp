#include "Fonts.h"

#include <map>

namespace toolkit {

Font WithDefaults(const Font& font)
{
    Font result = font;
    if (result.family.empty())
        result.family = DefaultFontFamily;
    if (result.pixelHeight <= 0)
        result.pixelHeight = DefaultFontPixelHeight;
    return result;
}

std::vector<std::string> FamiliesFor(const std::string& family)
{
    static const std::map<std::string, std::vector<std::string>> standIns = {
        {"MS Sans Serif",
         {"Microsoft Sans Serif", "Tahoma", "Arial", "Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"}},
        {"OCR A Extended",
         {"OCR A Std", "Lucida Console", "Courier New", "Liberation Mono", "Cousine", "Nimbus Mono PS",
          "DejaVu Sans Mono"}},
    };
    std::vector<std::string> families{family};
    if (const auto known = standIns.find(family); known != standIns.end())
        families.insert(families.end(), known->second.begin(), known->second.end());
    return families;
}

std::string InstalledFamily(const std::string& family, const std::function<bool(const std::string&)>& installed)
{
    for (const std::string& candidate : FamiliesFor(family)) {
        if (installed(candidate))
            return candidate;
    }
    return family;
}

} // namespace toolkit
