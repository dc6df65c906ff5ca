// Where a page turn leads: one page on or back, round the button loop only
// from its two ends, and never past either end of the walk.
#include "wizard/page_walk.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wizard {
namespace {

TEST(PageWalk, EveryPageLeadsToItsNeighboursUnlessTheTurnGoesRoundTheLoop) {
    for (int i = 0; i < kPageCount; ++i) {
        SCOPED_TRACE(i);
        const Page page = PageAt(i);
        EXPECT_EQ(PageIndex(PageAfter(page, Direction::Next, false)),
                  std::min(i + 1, kPageCount - 1));
        EXPECT_EQ(PageIndex(PageAfter(page, Direction::Back, false)), std::max(i - 1, 0));
        // The loop leaves only from Images backwards and Add New onwards.
        if (page != Page::AddNew) {
            EXPECT_EQ(PageAfter(page, Direction::Next, true),
                      PageAfter(page, Direction::Next, false));
        }
        if (page != Page::Images) {
            EXPECT_EQ(PageAfter(page, Direction::Back, true),
                      PageAfter(page, Direction::Back, false));
        }
    }
}

TEST(PageWalk, RoundTheLoopLeadsToTheOtherButtonsEnd) {
    EXPECT_EQ(PageAfter(Page::Images, Direction::Back, true), Page::AddNew);
    EXPECT_EQ(PageAfter(Page::AddNew, Direction::Next, true), Page::Images);
}

}  // namespace
}  // namespace wizard
