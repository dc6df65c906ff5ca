/*
 * Checks where FitLayout puts the block of buttons, the text box and the corner box on a
 * background of a given size. The buttons stand in a column or a row against the right and bottom
 * edges; if they do not fit, the gap between them is lowered one pixel at a time and each new
 * value goes to a callback. A table of cases pins the exact numbers, and separate tests cover
 * RoundToInt16 and sizes that are huge or not finite.
 */
#include "model/layout_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using model::BitmapSize;
using model::FitLayout;
using model::LayoutFit;

// Inputs and expected results of one layout. Rows are filled by position, so a new or moved field
// means changing each row of the table.
struct FitCase {
    std::string name;
    bool vertical;
    std::int16_t gap;
    std::vector<BitmapSize> buttons;  // width, height
    BitmapSize background;            // width, height
    // Expected
    std::vector<std::int16_t> reported;
    std::int16_t gapAfter;
    // Tells whether the gap was lowered, not whether the buttons fit: a start at gap 0 that does
    // not fit still expects false.
    bool reduced;
    // In a column this is height - sum of heights - gaps - 16. ColumnFits: 300 - 120 - 20 - 16 =
    // 144. If that is still negative at gap 0, the block starts at 1. ButtonsLeft follows the same
    // rule in a row.
    float buttonsTop;
    // Across the stacking direction the widest button counts: 400 - 100 - 16 = 284 in ColumnFits.
    // A negative result becomes 0 here, not 1.
    float buttonsLeft;
    // Beside a column the text ends 16 before the buttons, 284 - 16 = 268; above a row it ends 16
    // before the background's edge. A box that would end before its own start at 16 ends at 17
    // instead, one pixel past it.
    float textRight;
    std::int16_t textBottom;
};

// Prints the case's name in failure messages; GoogleTest finds it through the namespace of
// FitCase.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

// The parentheses matter: they ask for count copies of one size, where braces would start a list
// of elements.
std::vector<BitmapSize> Same(int count, float width, float height) {
    return std::vector<BitmapSize>(count, BitmapSize{width, height});
}

class FitLayoutCases : public ::testing::TestWithParam<FitCase> {};

// The reported gaps are compared as a whole sequence, so a skipped, repeated or reordered value
// fails. The starting gap is not reported: from 20 down to 14 the callback sees 19 to 14, since
// 260 - 200 - 16 leaves 44 pixels and three gaps of 14 take 42.
TEST_P(FitLayoutCases, PlacesBlockAndTextAndReportsLoweredGaps) {
    const FitCase& c = GetParam();
    std::vector<std::int16_t> reported;
    const LayoutFit fit = FitLayout(c.vertical, c.gap, c.buttons, c.background,
                                    [&](std::int16_t g) { reported.push_back(g); });
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(fit.Gap, c.gapAfter);
    EXPECT_EQ(fit.GapReduced, c.reduced);
    // Exact comparison of floats is intended, because the order and precision of the sums are part
    // of what is checked.
    EXPECT_EQ(fit.ButtonsTop, c.buttonsTop);
    EXPECT_EQ(fit.ButtonsLeft, c.buttonsLeft);
    EXPECT_EQ(fit.TextLeft, 16);
    EXPECT_EQ(fit.TextTop, 16);
    EXPECT_EQ(fit.TextRight, c.textRight);
    EXPECT_EQ(fit.TextBottom, c.textBottom);
    // The corner box depends on the background's width alone: for 400 it runs from 368 to 392, and
    // its height is fixed.
    EXPECT_EQ(fit.CornerLeft, c.background.width - 32.0f);
    EXPECT_EQ(fit.CornerTop, 8);
    EXPECT_EQ(fit.CornerRight, c.background.width - 8.0f);
    EXPECT_EQ(fit.CornerBottom, 20);
}

// Both ends are included, so Down(4, 4) holds one value.
std::vector<std::int16_t> Down(int from, int to) {
    std::vector<std::int16_t> v;
    for (int g = from; g >= to; --g) v.push_back(static_cast<std::int16_t>(g));
    return v;
}

// One case a line: name, vertical, gap, buttons (w, h), background (w, h), then the
// reported gaps, gap, reduced, ButtonsTop, ButtonsLeft, TextRight, TextBottom.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Examples, FitLayoutCases,
    ::testing::Values(
        FitCase{"ColumnFits", true, 10, Same(3, 100, 40), {400, 300}, {}, 10, false, 144, 284, 268, 284},
        FitCase{"RowFits", false, 10, Same(3, 100, 40), {400, 300}, {}, 10, false, 244, 64, 384, 228},
        FitCase{"ColumnLowersGapSixTimes", true, 20, Same(4, 50, 50), {300, 260}, Down(19, 14), 14, true, 2, 234, 218, 244},
        FitCase{"ColumnLowersGapToZero", true, 10, Same(5, 60, 60), {300, 300}, Down(9, 0), 0, true, 1, 224, 208, 284},
        FitCase{"ColumnAtGapZeroDoesNotFit", true, 0, Same(5, 60, 60), {300, 300}, {}, 0, false, 1, 224, 208, 284},
        FitCase{"RowAtGapZeroDoesNotFit", false, 0, Same(5, 60, 60), {250, 300}, {}, 0, false, 224, 1, 234, 208},
        // At gap 4 the row fits with exactly 0 pixels to spare.
        FitCase{"RowLowersGapOnce", false, 5, Same(2, 100, 40), {220, 100}, Down(4, 4), 4, true, 44, 0, 204, 28},
        FitCase{"OneTallButtonLowersGapUselessly", true, 3, Same(1, 50, 400), {300, 300}, Down(2, 0), 0, true, 1, 234, 218, 284},
        FitCase{"ExactlyZeroToSpare", true, 10, Same(3, 100, 40), {400, 156}, {}, 10, false, 0, 284, 268, 140},
        FitCase{"ColumnButtonWiderThanBackground", true, 0, Same(1, 400, 40), {400, 300}, {}, 0, false, 244, 0, 17, 284},
        FitCase{"RowButtonTallerThanBackground", false, 0, Same(1, 100, 300), {400, 300}, {}, 0, false, 0, 284, 384, 17},
        FitCase{"TinyBackgroundKeepsTextBottom16", true, 0, Same(1, 1, 1), {32, 32}, {}, 0, false, 15, 15, 17, 16},
        // 100.5 rounds to even (100); 100.4 > 100 rounds to 100 again.
        FitCase{"WidestRoundsHalfToEven", true, 0, {{100.5f, 10}, {100.4f, 10}}, {400, 300}, {}, 0, false, 264, 284, 268, 284},
        FitCase{"WidestRoundsHalfUpToEven", true, 0, {{101.5f, 10}}, {400, 300}, {}, 0, false, 274, 282, 266, 284},
        FitCase{"NoButtonsFit", true, 5, {}, {100, 20}, {}, 5, false, 9, 84, 68, 17},
        FitCase{"NoButtonsLowerGapToZero", true, 5, {}, {100, 10}, Down(4, 0), 0, true, 1, 84, 68, 17},
        // 300 - 16 - 100.5 = 183.5; 167.5 rounds to even, 168.
        FitCase{"RowFractionalTallest", false, 0, {{100, 100.5f}, {100, 50}}, {400, 300}, {}, 0, false, 183.5f, 184, 384, 168},
        FitCase{"RowTextBottomHalfRoundsDown", false, 0, {{100, 101.5f}}, {400, 300}, {}, 0, false, 182.5f, 284, 384, 166},
        // Each step rounded to single precision, from left to right: 227 - 91.3 - 20 - 16 gives
        // 99.7000122, written "99.70001". In double precision, or with the sums regrouped
        // (the constants first, the heights summed in another order), the result is
        // 99.6999969, written "99.7".
        FitCase{"ColumnSumsInSinglePrecisionLeftToRight", true, 10, {{100, 43.3f}, {100, 18.4f}, {100, 29.6f}}, {400, 227}, {}, 10, false, 99.7000122f, 284, 268, 211},
        FitCase{"RowSumsInSinglePrecisionLeftToRight", false, 10, {{43.3f, 40}, {18.4f, 40}, {29.6f, 40}}, {227, 300}, {}, 10, false, 244, 99.7000122f, 211, 228}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(FitLayout, CornerBoxOfSmallBackground) {
    // At width 32 the left edge lands exactly on 0, the smallest width for which it is not
    // negative.
    const LayoutFit fit = FitLayout(true, 0, Same(1, 1, 1), {32, 32}, {});
    EXPECT_EQ(fit.CornerLeft, 0.0f);
    EXPECT_EQ(fit.CornerRight, 24.0f);
}

TEST(FitLayout, EmptyCallbackIsAllowed) {
    // The same sizes as in ColumnLowersGapSixTimes: the gap must be lowered to 14 whether or not
    // anyone listens.
    const LayoutFit fit = FitLayout(true, 20, Same(4, 50, 50), {300, 260}, {});
    EXPECT_EQ(fit.Gap, 14);
    EXPECT_TRUE(fit.GapReduced);
}

// The column's gap changes only ButtonsTop; a row's only ButtonsLeft.
TEST(FitLayout, GapAffectsOnlyTheAxis) {
    // Three buttons have two gaps, so a gap of 30 moves the start by 60. The background is large
    // enough for both gaps; if the wider one had to be lowered, the shift would no longer be 60.
    const auto buttons = Same(3, 70, 30);
    for (bool vertical : {true, false}) {
        const LayoutFit base = FitLayout(vertical, 0, buttons, {500, 400}, {});
        const LayoutFit wide = FitLayout(vertical, 30, buttons, {500, 400}, {});
        LayoutFit adjusted = wide;
        (vertical ? adjusted.ButtonsTop : adjusted.ButtonsLeft) += 60.0f;
        // The result carries the gap itself, which differs by design and has to be evened out
        // before the two are compared.
        adjusted.Gap = 0;
        EXPECT_EQ(adjusted, base) << (vertical ? "vertical" : "row");
    }
}

struct RoundCase {
    float value;
    std::int16_t expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.value << " -> " << c.expected; }

class RoundToInt16Cases : public ::testing::TestWithParam<RoundCase> {};

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2. Values outside the 16-bit range stop
// at its ends: 32767.5 would round to 32768 and gives 32767. NaN gives 0.
TEST_P(RoundToInt16Cases, RoundsHalfToEvenAndSaturates) {
    EXPECT_EQ(model::RoundToInt16(GetParam().value), GetParam().expected);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Values, RoundToInt16Cases,
                         ::testing::Values(RoundCase{0.5f, 0}, RoundCase{1.5f, 2},
                                           RoundCase{2.5f, 2}, RoundCase{-2.5f, -2},
                                           RoundCase{-3.5f, -4}, RoundCase{167.5f, 168},
                                           RoundCase{2.4999998f, 2}, RoundCase{32767.0f, 32767},
                                           RoundCase{32767.4f, 32767}, RoundCase{32767.5f, 32767},
                                           RoundCase{1e9f, 32767}, RoundCase{kInf, 32767},
                                           RoundCase{-32768.0f, -32768},
                                           RoundCase{-32768.5f, -32768}, RoundCase{-1e9f, -32768},
                                           RoundCase{-kInf, -32768},
                                           RoundCase{std::numeric_limits<float>::quiet_NaN(), 0}));

// Sizes no real bitmap has: the 16-bit conversions saturate rather than wrap.
TEST(FitLayout, HugeSizesSaturate) {
    // Only the converted values saturate; the background's 1e6 stays a float, so ButtonsLeft is
    // 967217, well beyond the 16-bit range.
    const LayoutFit column = FitLayout(true, 0, {{1e9f, 10}}, {1e6f, 1e6f}, {});
    EXPECT_EQ(column.ButtonsLeft, 1e6f - 16.0f - 32767.0f);  // widest saturated at 32767
    EXPECT_EQ(column.TextBottom, 32767);
    // A negative height puts the row's top below zero, where it is raised to 0; the text bottom is
    // then worked out from that 0.
    const LayoutFit row = FitLayout(false, 0, {{10, 10}}, {100, -1e9f}, {});
    EXPECT_EQ(row.ButtonsTop, 0.0f);
    EXPECT_EQ(row.TextBottom, 17);  // -16 is below 16
    const LayoutFit deepRow = FitLayout(false, 0, {{10, 10}}, {100, 1e9f}, {});
    EXPECT_EQ(deepRow.TextBottom, 32767);
}

TEST(FitLayout, NonFiniteSizesEndWithoutLooping) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so the room left never counts as too small and the gap of
    // 100 is not lowered.
    const LayoutFit fit = FitLayout(true, 100, {{nan, nan}}, {nan, nan}, {});
    EXPECT_EQ(fit.TextBottom, 17);  // NaN converts to 0
    EXPECT_FALSE(fit.GapReduced);
    // An infinite height never fits at any gap. The lowering must end at 0 by itself, after which
    // the block starts at 1 like any column that does not fit.
    const LayoutFit inf = FitLayout(true, 100, {{10, kInf}}, {100, 100}, {});
    EXPECT_EQ(inf.Gap, 0);
    EXPECT_EQ(inf.ButtonsTop, 1.0f);
}

}  // namespace
