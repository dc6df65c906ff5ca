#pragma once
// Places the button block in the bottom right corner of the background and
// the accessory text area beside or above it, lowering the gap between the
// buttons one pixel at a time when they do not fit.

#include <cstdint>
#include <functional>
#include <vector>

namespace model {

// A bitmap's size in pixels, as measured (twips divided by twips per pixel).
struct BitmapSize {
    float width = 0.0f;
    float height = 0.0f;
};

// Pixels of the background, x to the right and y downwards from its top left.
struct LayoutFit {
    std::int16_t Gap = 0;     // after fitting, never above the starting gap
    bool GapReduced = false;  // the gap was lowered at least once
    float ButtonsTop = 0.0f;
    float ButtonsLeft = 0.0f;
    float CornerLeft = 0.0f;  // background width - 32
    std::int16_t CornerTop = 8;
    float CornerRight = 0.0f;  // background width - 8
    std::int16_t CornerBottom = 20;
    std::int16_t TextLeft = 16;
    std::int16_t TextTop = 16;
    float TextRight = 0.0f;
    std::int16_t TextBottom = 0;

    bool operator==(const LayoutFit&) const = default;
};

// Rounds to the nearest integer, halves to even. Values beyond the 16-bit
// range (infinities included) saturate to -32768 or 32767; NaN gives 0.
// No real bitmap comes near these sizes; saturating keeps the conversion
// defined, and the caller refuses such bitmaps before fitting.
std::int16_t RoundToInt16(float value);

// All arithmetic is single precision, each formula evaluated left to right
// one operation at a time: fractional bitmap sizes then give the same
// placement, to the last bit, wherever the wizard runs. `onGapLowered` (may be empty) hears every
// lowered gap before the next attempt. A starting gap below 0 is treated
// like 0: it is never lowered.
LayoutFit FitLayout(bool vertical, std::int16_t gap, const std::vector<BitmapSize>& buttons,
                    BitmapSize background, const std::function<void(std::int16_t)>& onGapLowered);

}  // namespace model
