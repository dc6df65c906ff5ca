// Keeping an edited file's placement where it still fits: each element
// that still lies on the background keeps the author's place, unless a
// newly fitted element runs into it, and then it gives way too.
#include "model/kept_placement.h"

#include <gtest/gtest.h>

namespace model {
namespace {

// Three 100 x 40 buttons in a row with a gap of 10 on 400 x 300: fitted
// at (64, 244), the text area to (384, 228), the corner box at 368 to 392.
const std::vector<BitmapSize> kButtons = {{100, 40}, {100, 40}, {100, 40}};
constexpr BitmapSize kBackground = {400, 300};

LayoutFit Read(float buttonsLeft, float textRight, std::int16_t textBottom) {
    LayoutFit f = FitLayout(false, 10, kButtons, kBackground, {});
    f.ButtonsLeft = buttonsLeft;
    f.ButtonsTop = 200;
    f.TextRight = textRight;
    f.TextBottom = textBottom;
    return f;
}

TEST(KeepWhereItFits, KeepsWhatLiesOnTheBackgroundAndGivesWayToWhatIsFittedAnew) {
    struct Case {
        const char* what;
        LayoutFit read;
        bool block, text, corner;
    };
    const Case cases[] = {
        {"all still on the background", Read(20, 200, 150), true, true, true},
        {"the block off the right edge", Read(350, 200, 150), false, true, true},
        // The text area reaches down into the block fitted anew.
        {"the text area in the fitted block's way", Read(350, 200, 260), false, false, true},
        // The text area fitted anew runs into the block kept, which gives way.
        {"the text area off the right edge", Read(20, 450, 150), false, false, true},
    };
    const LayoutFit fitted = FitLayout(false, 10, kButtons, kBackground, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeptPlacement kept =
            KeepWhereItFits(c.read, fitted, false, 10, kButtons, kBackground);
        EXPECT_EQ(kept.block, c.block);
        EXPECT_EQ(kept.text, c.text);
        EXPECT_EQ(kept.corner, c.corner);
        const LayoutFit& from = c.block ? c.read : fitted;
        EXPECT_EQ(kept.fit.ButtonsLeft, from.ButtonsLeft);
        EXPECT_EQ(kept.fit.ButtonsTop, from.ButtonsTop);
        EXPECT_EQ(kept.fit.TextRight, (c.text ? c.read : fitted).TextRight);
        EXPECT_EQ(kept.fit.TextBottom, (c.text ? c.read : fitted).TextBottom);
        EXPECT_EQ(kept.fit.CornerLeft, fitted.CornerLeft);
    }
}

// A block kept keeps the author's gap even where the fit had to lower it.
TEST(KeepWhereItFits, AKeptBlockTakesTheGapAsGiven) {
    const std::vector<BitmapSize> wide = {{130, 40}, {130, 40}, {130, 40}};
    const LayoutFit fitted = FitLayout(false, 10, wide, kBackground, {});
    ASSERT_TRUE(fitted.GapReduced);
    LayoutFit read = fitted;
    read.ButtonsLeft = 0;
    read.ButtonsTop = 100;
    read.Gap = 4;
    read.TextBottom = 90;  // clear of it
    const KeptPlacement kept = KeepWhereItFits(read, fitted, false, 4, wide, kBackground);
    EXPECT_TRUE(kept.block);
    EXPECT_EQ(kept.fit.Gap, 4);
    EXPECT_FALSE(kept.fit.GapReduced);
}

}  // namespace
}  // namespace model
