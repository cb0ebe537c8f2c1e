// The fonts the windows are laid out for, and what stands in for them on a
// machine that lacks them: one table for both halves, each of which only
// says whether a family is installed.
#pragma once

#include "Types.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace toolkit {

// The windows' own font, which a Font with an empty family or no height
// stands for: the classic MS Sans Serif, 11 pixels high.
constexpr const char* DefaultFontFamily = "MS Sans Serif";
constexpr int DefaultFontPixelHeight = 11;

// The font with the default's family and height where it names none.
Font WithDefaults(const Font& font);

// A family and the installed families of close metrics that stand in for
// it, best first: Windows' own, then the metric twins and look-alikes a
// Linux desktop (or a Wine on it) has. A family the table does not know
// stands alone.
std::vector<std::string> FamiliesFor(const std::string& family);

// The family to draw a family with: the first of FamiliesFor(family) that
// is installed; the family itself when none is.
std::string InstalledFamily(const std::string& family, const std::function<bool(const std::string&)>& installed);

// InstalledFamily's answer for each family, found once and then remembered:
// the system is asked about each candidate only the first time (Qt runs
// fontconfig's rules for every family it is asked about), and the fonts a
// run draws with do not change while it runs.
class InstalledFamilies {
public:
    explicit InstalledFamilies(std::function<bool(const std::string&)> installed);
    const std::string& For(const std::string& family);

private:
    std::function<bool(const std::string&)> installed_;
    std::map<std::string, std::string> chosen_;
};

} // namespace toolkit
