#include "core/ItemRules.h"
#include "support/ItemNames.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(ItemRules, WhichNamesEachListTakes)
{
    struct Case {
        std::string name;
        bool main;
        bool ball;
    };
    const Case cases[] = {
        {"", false, false},
        {"?", false, false},
        {"Teru-Sama", false, false},
        {"Bicycle", false, false},
        {"Potion", true, false},
        {"Master Ball", false, true},
        {"Pok\xE9 Ball", false, true},
        {"Park Ball", false, true},
        {"Ball", false, true},       // the whole name is its tail
        {"all", true, false},        // shorter than a tail
        {"Snowball", true, true},    // "Ball" exactly for the main list, any case for balls
        {"GREAT BALL", true, true},
        {"bALl", true, true},
        {"Pok\xE9 BALL", true, true},
        {"Ball ", true, false},
        {"Balls", true, false},
        {"Ballast", true, false},
        {"B\xC1LL", true, false},   // only a to z have a case
        {"teru-sama", true, false}, // the excluded names are exact
        {"Bicycle ", true, false},
        {" ?", true, false},
        {std::string("Ball\0", 5), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + c.name + '"');
        EXPECT_EQ(core::AllowedInMainList(c.name), c.main);
        EXPECT_EQ(core::AllowedAsBall(c.name), c.ball);
    }
}

// Every catalogue name that the main list refuses, and whether the ball list
// takes it; the main list takes every other catalogue name, the ball list none.
TEST(ItemRules, WhatEachListTakesOfTheCatalogue)
{
    const std::map<std::string, bool> refusedByMain = {
        {"?", false},          {"Teru-Sama", false},   {"Bicycle", false},    {"Master Ball", true},
        {"Ultra Ball", true},  {"Great Ball", true},   {"Pok\xE9 Ball", true}, {"Smoke Ball", true},
        {"Heavy Ball", true},  {"Level Ball", true},   {"Lure Ball", true},   {"Fast Ball", true},
        {"Light Ball", true},  {"Friend Ball", true},  {"Moon Ball", true},   {"Love Ball", true},
        {"Park Ball", true},
    };
    std::set<std::string> seen;
    for (const char* entry : support::ItemNames) {
        const std::string name = entry;
        SCOPED_TRACE('"' + name + '"');
        const auto refused = refusedByMain.find(name);
        EXPECT_EQ(core::AllowedInMainList(name), refused == refusedByMain.end());
        EXPECT_EQ(core::AllowedAsBall(name), refused != refusedByMain.end() && refused->second);
        if (refused != refusedByMain.end())
            seen.insert(name);
    }
    EXPECT_EQ(seen.size(), refusedByMain.size()) << "a refused name of the table is not in the catalogue";
}

TEST(ItemRules, TailAndCaseFold)
{
    EXPECT_EQ(core::Tail(""), "");
    EXPECT_EQ(core::Tail("abc"), "abc");
    EXPECT_EQ(core::Tail("abcd"), "abcd");
    EXPECT_EQ(core::Tail("Pok\xE9 Ball"), "Ball");

    EXPECT_EQ(core::FoldAsciiCase("azAZ09`{@[ \xE9\xC9\xFF"), "AZAZ09`{@[ \xE9\xC9\xFF");
    EXPECT_EQ(core::FoldAsciiCase('q'), 'Q');
    EXPECT_EQ(core::FoldAsciiCase('\xE9'), '\xE9');
    EXPECT_TRUE(core::SameIgnoringAsciiCase("great ball", "Great Ball"));
    EXPECT_FALSE(core::SameIgnoringAsciiCase("pok\xC9 ball", "Pok\xE9 Ball"));
    EXPECT_FALSE(core::SameIgnoringAsciiCase("Great Ball", "Great Ball "));
}

} // namespace
