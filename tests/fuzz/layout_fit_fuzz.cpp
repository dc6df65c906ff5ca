// Fits buttons of arbitrary sizes (huge, negative, NaN, infinite) on
// arbitrary backgrounds with an arbitrary starting gap.
//
// Input: 1 byte (bit 0: vertical; bit 1: whole pixels), the starting gap
// (16-bit), the background's width and height, then a width and a height per
// button while bytes remain. Sizes are floats, or with whole pixels 16-bit
// integers: those sizes are exact in single precision, so the placement can
// also be checked against whole-number arithmetic.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// The placement of whole-pixel sizes worked out in integers, in closed form:
// the gap is lowered to the largest one at which the buttons fit (a slack of
// exactly 0 fits), or to 0 when none does.
void CheckWholePixels(bool vertical, std::int16_t gap, const std::vector<BitmapSize>& buttons,
                      BitmapSize background, const LayoutFit& fit) {
    const std::int64_t n = static_cast<std::int64_t>(buttons.size());
    const auto W = static_cast<std::int64_t>(background.width);
    const auto H = static_cast<std::int64_t>(background.height);
    std::int64_t extent = 0, magnitude = 0, tallest = 0, widest = 0;
    for (const BitmapSize& b : buttons) {
        const auto w = static_cast<std::int64_t>(b.width);
        const auto h = static_cast<std::int64_t>(b.height);
        extent += vertical ? h : w;
        magnitude += std::abs(vertical ? h : w);
        tallest = std::max(tallest, h);
        widest = std::max(widest, w);
    }
    const std::int64_t space = vertical ? H : W;
    // Beyond 2^24 single precision no longer holds every whole number.
    if (std::abs(space) + magnitude + std::abs((n - 1) * gap) + 16 >= (1 << 24)) return;

    const std::int64_t slack = space - extent - 16;
    const auto fitsAt = [&](std::int64_t g) { return slack - (n - 1) * g >= 0; };
    std::int64_t finalGap = gap;
    if (!fitsAt(gap) && gap > 0) {
        // Only with two or more buttons does a smaller gap help.
        finalGap = (n >= 2 && slack >= 0) ? std::min<std::int64_t>(slack / (n - 1), gap) : 0;
    }
    const std::int64_t along = fitsAt(finalGap) ? slack - (n - 1) * finalGap : 1;
    FUZZ_CHECK(fit.Gap == finalGap);
    FUZZ_CHECK((vertical ? fit.ButtonsTop : fit.ButtonsLeft) == static_cast<float>(along));

    const std::int64_t across =
        std::max<std::int64_t>((vertical ? W - widest : H - tallest) - 16, 0);
    FUZZ_CHECK((vertical ? fit.ButtonsLeft : fit.ButtonsTop) == static_cast<float>(across));
    const std::int64_t right = vertical ? across - 16 : W - 16;
    const std::int64_t bottom = vertical ? H - 16 : across - 16;
    FUZZ_CHECK(fit.TextRight == static_cast<float>(right < 16 ? 17 : right));
    FUZZ_CHECK(fit.TextBottom == (bottom < 16 ? 17 : bottom));
    FUZZ_CHECK(fit.CornerLeft == static_cast<float>(W - 32));
    FUZZ_CHECK(fit.CornerRight == static_cast<float>(W - 8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t flags = in.Byte();
    const bool vertical = (flags & 1) != 0;
    const bool whole = (flags & 2) != 0;
    const std::int16_t gap = in.Int16();
    const auto readSize = [&] { return whole ? static_cast<float>(in.Int16()) : in.Float(); };
    BitmapSize background;
    background.width = readSize();
    background.height = readSize();
    std::vector<BitmapSize> buttons;
    while (!in.AtEnd()) {
        BitmapSize b;
        b.width = readSize();
        b.height = readSize();
        buttons.push_back(b);
    }

    std::vector<std::int16_t> lowered;
    const LayoutFit fit = FitLayout(vertical, gap, buttons, background,
                                    [&](std::int16_t g) { lowered.push_back(g); });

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
    if (whole) CheckWholePixels(vertical, gap, buttons, background, fit);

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
