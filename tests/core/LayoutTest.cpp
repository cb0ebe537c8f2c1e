/*
 * Checks that the core's save-state layout constants and offset helpers name the same bytes as the
 * tests' own layout, so that images built by the fixtures are read at the offsets the core uses.
 */
#include "core/SaveStateLayout.h"
#include "support/Layout.h"

#include <gtest/gtest.h>

namespace {

// The tests' own layout and the core's name the same bytes.
TEST(Layout, CoreAndTestsAgree)
{
    namespace ours = support::layout;
    namespace theirs = core::layout;
    // The tests' offsets are cast to the core's std::int64_t before comparing, so a mismatch in
    // type alone cannot fail the check.
    EXPECT_EQ(theirs::MoneyOffset, static_cast<std::int64_t>(ours::MoneyOffset));
    for (std::size_t i = 0; i < ours::MoneySize; ++i)
        EXPECT_EQ(theirs::MaxMoney[i], ours::MaxMoney[i]) << i;
    EXPECT_EQ(theirs::MainCountOffset, static_cast<std::int64_t>(ours::MainCountOffset));
    EXPECT_EQ(theirs::MainEntriesOffset, static_cast<std::int64_t>(ours::MainEntriesOffset));
    EXPECT_EQ(theirs::BallCountOffset, static_cast<std::int64_t>(ours::BallCountOffset));
    EXPECT_EQ(theirs::BallEntriesOffset, static_cast<std::int64_t>(ours::BallEntriesOffset));
    // These indices sample the first two entries and two far ones. Each k goes to the core's
    // helpers as int and to the tests' helpers as std::size_t.
    for (int k : {0, 1, 34, 254}) {
        const auto index = static_cast<std::size_t>(k);
        EXPECT_EQ(theirs::codeOffset(theirs::MainEntriesOffset, k),
                  static_cast<std::int64_t>(ours::codeOffset(ours::MainEntriesOffset, index)));
        EXPECT_EQ(theirs::quantityOffset(theirs::BallEntriesOffset, k),
                  static_cast<std::int64_t>(ours::quantityOffset(ours::BallEntriesOffset, index)));
    }
}

} // namespace
