#include "core/Catalogue.h"
#include "support/ItemNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

using core::Catalogue;
using core::FindItemCode;
using core::ItemName;

namespace {

const std::vector<int> TeruSamaCodes = {6,   25,  45,  50,  56,  70,  90,  100, 115, 116,
                                        120, 129, 135, 136, 137, 141, 142, 145, 147, 148,
                                        149, 153, 154, 155, 162, 171, 176, 179, 190};

TEST(Catalogue, NamesAndFindItemCode)
{
    struct Case {
        std::string name;
        int code;
    };
    const Case cases[] = {
        {"?", 0},                // code 0 is never compared
        {"", 255},               // position 255 is the empty name
        {"Master Ball", 1},
        {"master ball", 0},      // case-sensitive
        {"Master Ball ", 0},
        {"Pok\xE9 Ball", 5},
        {"Poke Ball", 0},
        {"Pok\xC3\xA9 Ball", 0}, // UTF-8 is not the catalogue's text
        {"Pok\xE9 Doll", 37},
        {"Teru-Sama", 190},      // the last of its positions wins
        {"TM 04", 195},
        {"TM 28", 220},
        {"Bicycle", 7},
        {"King's Rock", 82},
        {"Park Ball", 177},
        {"Mirage Mail", 189},
        {"TM 01", 191},
        {"TM 50", 242},
        {"HM 01", 243},
        {"HM 12", 254},
        {"Nothing", 0},
        // the first name of each row of sixteen, against shifts
        {"Hyper Potion", 16}, {"Rare Candy", 32}, {"Lemonade", 48}, {"Max Ether", 64},
        {"Ice Berry", 80}, {"Twisted Spoon", 96}, {"Everstone", 112}, {"Machine Part", 128},
        {"Dragon Fang", 144}, {"Lure Ball", 160}, {"TM 02", 192}, {"TM 17", 208},
        {"TM 32", 224}, {"TM 48", 240},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindItemCode(c.name), c.code) << '"' << c.name << '"';
        if (c.code != 0 && c.code != 255) {
            EXPECT_EQ(ItemName(static_cast<std::uint8_t>(c.code)), c.name);
        }
    }

    EXPECT_EQ(ItemName(0), "?");
    EXPECT_EQ(ItemName(5), "Pok\xE9 Ball");
    EXPECT_EQ(ItemName(194), "TM 04");
    EXPECT_EQ(ItemName(219), "TM 28");
    EXPECT_EQ(ItemName(255), "");
}

// A name as its bytes: printable ASCII as it is, every other byte as \xNN.
std::string Spelled(std::string_view name)
{
    std::string text = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
            text += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        }
    }
    return text + "\"";
}

// The core's names against the tests' own, written out apart: every code,
// every byte; a failure names the code and both spellings.
TEST(Catalogue, EveryNameIsSpeltByteForByte)
{
    ASSERT_EQ(Catalogue().size(), support::ItemNames.size());
    for (int code = 0; code <= 255; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        const std::string expected = support::ItemNameOf(c);
        const std::string_view got = ItemName(c);
        EXPECT_TRUE(got == expected) << "code " << code << ": the core spells " << Spelled(got) << ", expected "
                                      << Spelled(expected);
        if (code < core::CatalogueSize) {
            EXPECT_TRUE(Catalogue()[c] == expected) << "code " << code << ": the catalogue spells "
                                                     << Spelled(Catalogue()[c]) << ", expected " << Spelled(expected);
        }
    }
}

TEST(Catalogue, RepeatedNamesBallNamesAndBytes)
{
    std::vector<int> teruSama;
    std::vector<std::string> balls;
    std::set<std::string> unique;
    int highBytes = 0;
    for (int code = 0; code < core::CatalogueSize; ++code) {
        const std::string name(Catalogue()[static_cast<size_t>(code)]);
        if (name == "Teru-Sama")
            teruSama.push_back(code);
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, "Ball") == 0)
            balls.push_back(name);
        highBytes += static_cast<int>(std::count_if(name.begin(), name.end(),
                                                    [](char b) { return static_cast<unsigned char>(b) > 0x7F; }));
        EXPECT_FALSE(name.empty()) << code;
        unique.insert(name);
        // Every name leads back to its code, except the lower codes of repeated names.
        const bool repeatedLower = (name == "Teru-Sama" && code != 190) || code == 194 || code == 219;
        if (code != 0 && !repeatedLower) {
            EXPECT_EQ(FindItemCode(name), code) << name;
        }
    }
    EXPECT_EQ(teruSama, TeruSamaCodes);
    EXPECT_EQ(balls, (std::vector<std::string>{"Master Ball", "Ultra Ball", "Great Ball", "Pok\xE9 Ball",
                                               "Smoke Ball", "Heavy Ball", "Level Ball", "Lure Ball",
                                               "Fast Ball", "Light Ball", "Friend Ball", "Moon Ball",
                                               "Love Ball", "Park Ball"}));
    // 255 names of which 28 + 1 + 1 are repeats.
    EXPECT_EQ(unique.size(), 255u - 30u);
    EXPECT_EQ(highBytes, 2); // the 0xE9 of "Poké Ball" and "Poké Doll"
}

} // namespace
