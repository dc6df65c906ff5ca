/*
 * Sums the buttons along the stacking axis, then settles the gap in a loop. The other axis and the
 * text area follow from that result, so the loop must finish first. Nothing is kept between calls;
 * the callback is the sole outside effect.
 */
#include "model/layout_fit.h"

#include <cmath>

namespace model {

std::int16_t RoundToInt16(float value) {
    if (std::isnan(value)) return 0;
    // nearbyint follows the rounding mode, which is round-to-nearest-even
    // unless someone changed it; nothing in this program does.
    const float rounded = std::nearbyint(value);
    // Saturating comes before the cast, because converting an out-of-range float to an integer is
    // undefined: 40000 gives 32767.
    if (rounded >= 32767.0f) return 32767;
    if (rounded <= -32768.0f) return -32768;
    return static_cast<std::int16_t>(rounded);
}

LayoutFit FitLayout(bool vertical, std::int16_t gap, const std::vector<BitmapSize>& buttons,
                    BitmapSize background, const std::function<void(std::int16_t)>& onGapLowered) {
    const float H = background.height;
    const float W = background.width;

    float extent = 0.0f;
    float tallest = 0.0f;
    std::int16_t widest = 0;
    for (const BitmapSize& b : buttons) extent = extent + (vertical ? b.height : b.width);
    for (const BitmapSize& b : buttons)
        if (b.height > tallest) tallest = b.height;
    // The unrounded width is compared against the rounded maximum.
    for (const BitmapSize& b : buttons)
        if (b.width > static_cast<float>(widest)) widest = RoundToInt16(b.width);

    // Signed, so that n - 1 is -1 for an empty list instead of wrapping.
    const std::int64_t n = static_cast<std::int64_t>(buttons.size());
    const float space = vertical ? H : W;

    LayoutFit fit;
    std::int16_t g = gap;
    float along = 0.0f;
    for (;;) {
        // (n - 1) * g is an integer product; with no buttons it is -g.
        along = space - extent - static_cast<float>((n - 1) * g) - 16.0f;
        // Width 200, three 60-wide buttons, gap 10: 200 - 180 - 20 - 16 = -16, so the gap falls
        // until 2 gives 0. Written negated so that NaN also ends the loop.
        if (!(along < 0.0f)) break;
        if (g > 0) {
            --g;
            fit.GapReduced = true;
            if (onGapLowered) onGapLowered(g);
            continue;
        }
        along = 1.0f;
        break;
    }

    if (vertical) {
        fit.ButtonsTop = along;
        fit.ButtonsLeft = W - 16.0f - static_cast<float>(widest);
        if (fit.ButtonsLeft < 0.0f) fit.ButtonsLeft = 0.0f;
        fit.TextRight = fit.ButtonsLeft - 16.0f;
        fit.TextBottom = RoundToInt16(H - 16.0f);
    } else {
        fit.ButtonsLeft = along;
        // Unlike widest, tallest is unrounded, so fractions reach ButtonsTop.
        fit.ButtonsTop = H - 16.0f - tallest;
        if (fit.ButtonsTop < 0.0f) fit.ButtonsTop = 0.0f;
        fit.TextRight = W - 16.0f;
        fit.TextBottom = RoundToInt16(fit.ButtonsTop - 16.0f);
    }
    fit.TextLeft = 16;
    fit.TextTop = 16;
    // ButtonsLeft clamped to 0 gives -16 here, raised to one pixel past TextLeft.
    if (fit.TextRight < 16.0f) fit.TextRight = 17.0f;
    if (fit.TextBottom < 16) fit.TextBottom = 17;

    fit.CornerLeft = W - 32.0f;
    fit.CornerTop = 8;
    fit.CornerRight = W - 8.0f;
    fit.CornerBottom = 20;
    fit.Gap = g;
    return fit;
}

}  // namespace model
