// Fits buttons of arbitrary sizes (huge, negative, NaN, infinite) on
// arbitrary backgrounds with an arbitrary starting gap.
//
// Input: 1 byte (bit 0: vertical), the starting gap (16-bit), the
// background's width and height (floats), then a width and a height (floats)
// per button while bytes remain.

#include <cmath>
#include <vector>

#include "fuzz_input.h"
#include "model/layout_fit.h"

namespace {

using model::BitmapSize;
using model::FitLayout;
using model::LayoutFit;

bool NaNOrAtLeast(float v, float floor) { return std::isnan(v) || v >= floor; }

// The fields the gap cannot touch: everything but the gap itself and the
// position along the axis.
void CheckSameAcross(bool vertical, const LayoutFit& a, const LayoutFit& b) {
    FUZZ_CHECK(fuzz::SameBits(vertical ? a.ButtonsLeft : a.ButtonsTop,
                              vertical ? b.ButtonsLeft : b.ButtonsTop));
    FUZZ_CHECK(fuzz::SameBits(a.CornerLeft, b.CornerLeft));
    FUZZ_CHECK(fuzz::SameBits(a.CornerRight, b.CornerRight));
    FUZZ_CHECK(fuzz::SameBits(a.TextRight, b.TextRight));
    FUZZ_CHECK(a.TextBottom == b.TextBottom);
}

void CheckSame(bool vertical, const LayoutFit& a, const LayoutFit& b) {
    CheckSameAcross(vertical, a, b);
    FUZZ_CHECK(a.Gap == b.Gap);
    FUZZ_CHECK(fuzz::SameBits(vertical ? a.ButtonsTop : a.ButtonsLeft,
                              vertical ? b.ButtonsTop : b.ButtonsLeft));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const bool vertical = (in.Byte() & 1) != 0;
    const std::int16_t gap = in.Int16();
    BitmapSize background;
    background.width = in.Float();
    background.height = in.Float();
    std::vector<BitmapSize> buttons;
    while (!in.AtEnd()) {
        BitmapSize b;
        b.width = in.Float();
        b.height = in.Float();
        buttons.push_back(b);
    }

    std::vector<std::int16_t> lowered;
    const LayoutFit fit =
        FitLayout(vertical, gap, buttons, background, [&](std::int16_t g) { lowered.push_back(g); });

    // One pixel at a time, each lowering reported before the next attempt.
    for (std::size_t i = 0; i < lowered.size(); ++i)
        FUZZ_CHECK(lowered[i] == gap - 1 - static_cast<int>(i));
    FUZZ_CHECK(fit.GapReduced == !lowered.empty());
    FUZZ_CHECK(fit.Gap == gap - static_cast<int>(lowered.size()));
    FUZZ_CHECK(fit.Gap <= gap);
    // A gap is never lowered below 0, and one below 0 is never lowered.
    if (gap >= 0) FUZZ_CHECK(fit.Gap >= 0);
    if (gap <= 0) FUZZ_CHECK(lowered.empty());

    FUZZ_CHECK(fit.CornerTop == 8 && fit.CornerBottom == 20);
    FUZZ_CHECK(fit.TextLeft == 16 && fit.TextTop == 16);
    FUZZ_CHECK(fit.TextBottom >= 16);
    FUZZ_CHECK(NaNOrAtLeast(fit.TextRight, 16.0f));
    FUZZ_CHECK(NaNOrAtLeast(fit.ButtonsTop, 0.0f));
    FUZZ_CHECK(NaNOrAtLeast(fit.ButtonsLeft, 0.0f));

    // The caller may pass no callback; the result does not depend on it.
    const LayoutFit silent = FitLayout(vertical, gap, buttons, background, {});
    CheckSame(vertical, fit, silent);
    FUZZ_CHECK(silent.GapReduced == fit.GapReduced);

    // A later Finish starts from the lowered gap: it fits at once, the same
    // way, without lowering again.
    std::size_t againLowered = 0;
    const LayoutFit again =
        FitLayout(vertical, fit.Gap, buttons, background, [&](std::int16_t) { ++againLowered; });
    FUZZ_CHECK(againLowered == 0);
    FUZZ_CHECK(!again.GapReduced);
    CheckSame(vertical, fit, again);

    // The gap moves only the block along its axis.
    const LayoutFit noGap = FitLayout(vertical, 0, buttons, background, {});
    CheckSameAcross(vertical, fit, noGap);
    return 0;
}
