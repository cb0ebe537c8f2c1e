// The stand-in families for the classic fonts, on machines of several kinds.
#include "toolkit/Fonts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

// InstalledFamily returns the first installed family among a known family's candidates. When none
// is installed it returns the requested family unchanged, as in the case with no font at all. A
// family outside the table is returned as given.
TEST(Fonts, TheFirstInstalledOfAFamilyAndItsStandIns)
{
    const std::set<std::string> windows = {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial",
                                           "OCR A Extended", "Lucida Console", "Courier New"};
    const std::set<std::string> wine = {"MS Sans Serif", "Tahoma", "Nimbus Sans", "DejaVu Sans", "Nimbus Mono PS",
                                        "DejaVu Sans Mono"};
    const std::set<std::string> urw = {"Nimbus Sans", "DejaVu Sans", "Nimbus Mono PS", "DejaVu Sans Mono"};
    const std::set<std::string> liberation = {"Liberation Sans", "Nimbus Sans", "Liberation Mono", "Nimbus Mono PS"};
    const std::set<std::string> coreFonts = {"Arial", "Courier New", "Liberation Sans", "Liberation Mono",
                                             "DejaVu Sans", "DejaVu Sans Mono"};
    const std::set<std::string> dejaVu = {"DejaVu Sans", "DejaVu Sans Mono"};
    const struct {
        const char* machine;
        std::set<std::string> installed;
        std::string sans;
        std::string ocr;
    } cases[] = {
        {"Windows", windows, "MS Sans Serif", "OCR A Extended"},
        {"Wine with its own fonts", wine, "MS Sans Serif", "Nimbus Mono PS"},
        {"Linux with the URW fonts", urw, "Nimbus Sans", "Nimbus Mono PS"},
        {"Linux with the Liberation fonts", liberation, "Liberation Sans", "Liberation Mono"},
        {"Linux with Microsoft's core fonts too", coreFonts, "Arial", "Courier New"},
        {"Linux with DejaVu alone", dejaVu, "DejaVu Sans", "DejaVu Sans Mono"},
        {"no font at all", {}, "MS Sans Serif", "OCR A Extended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        // The lambda stands in for the system's question of whether a family is installed. Each
        // case answers it from its own set.
        const auto installed = [&c](const std::string& family) { return c.installed.count(family) > 0; };
        EXPECT_EQ(toolkit::InstalledFamily("MS Sans Serif", installed), c.sans);
        EXPECT_EQ(toolkit::InstalledFamily("OCR A Extended", installed), c.ocr);
        EXPECT_EQ(toolkit::InstalledFamily("Nimbus Roman", installed), "Nimbus Roman"); // not in the table
    }
}

// Three rounds ask for the same three families. Each family's answer must be kept after the first
// round, so every candidate reaches the predicate exactly once.
TEST(Fonts, TheSystemIsAskedAboutAFamilysCandidatesOnlyTheFirstTime)
{
    std::map<std::string, int> asked;
    toolkit::InstalledFamilies families([&asked](const std::string& family) {
        ++asked[family];
        return family == "Nimbus Sans" || family == "DejaVu Sans Mono";
    });
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(families.For("MS Sans Serif"), "Nimbus Sans");
        EXPECT_EQ(families.For("OCR A Extended"), "DejaVu Sans Mono");
        EXPECT_EQ(families.For("Nimbus Roman"), "Nimbus Roman");
    }
    // The counts are keyed by family name. A candidate asked again in a later round would show a
    // count above 1.
    for (const auto& [family, times] : asked)
        EXPECT_EQ(times, 1) << family;
    // Every candidate up to the one found, and the family outside the table.
    EXPECT_EQ(asked.size(), 7u + 8u + 1u);
}

TEST(Fonts, AnEmptyFamilyOrHeightIsTheWindowsDefault)
{
    // A value-initialized Font has an empty family and a zero height, and both are replaced by the
    // defaults.
    const toolkit::Font none = toolkit::WithDefaults({});
    EXPECT_EQ(none.family, "MS Sans Serif");
    EXPECT_EQ(none.pixelHeight, 11);
    // The braces give the family, height, bold and italic in that order. Given values are kept,
    // and the bold and italic flags pass through untouched.
    const toolkit::Font ocr = toolkit::WithDefaults({"OCR A Extended", 37, true, true});
    EXPECT_EQ(ocr.family, "OCR A Extended");
    EXPECT_EQ(ocr.pixelHeight, 37);
    EXPECT_TRUE(ocr.bold && ocr.italic);
}
