#include "Fonts.h"

#include <map>
#include <utility>

namespace toolkit {

Font WithDefaults(const Font& font)
{
    Font result = font;
    if (result.family.empty())
        result.family = DefaultFontFamily;
    // Zero or a negative height counts as none given.
    if (result.pixelHeight <= 0)
        result.pixelHeight = DefaultFontPixelHeight;
    return result;
}

std::vector<std::string> FamiliesFor(const std::string& family)
{
    // Built once on the first call; keys must match exactly, case included.
    static const std::map<std::string, std::vector<std::string>> standIns = {
        {"MS Sans Serif",
         {"Microsoft Sans Serif", "Tahoma", "Arial", "Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"}},
        {"OCR A Extended",
         {"OCR A Std", "Lucida Console", "Courier New", "Liberation Mono", "Cousine", "Nimbus Mono PS",
          "DejaVu Sans Mono"}},
    };
    // The family asked for always comes first, so it wins when installed.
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

InstalledFamilies::InstalledFamilies(std::function<bool(const std::string&)> installed)
    : installed_(std::move(installed))
{
}

const std::string& InstalledFamilies::For(const std::string& family)
{
    auto known = chosen_.find(family);
    if (known == chosen_.end())
        known = chosen_.emplace(family, InstalledFamily(family, installed_)).first;
    return known->second;
}

} // namespace toolkit
