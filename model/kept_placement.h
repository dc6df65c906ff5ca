#pragma once
// An edited menu whose bitmaps, buttons, orientation or gap changed since
// its file was read: the author's own placement kept for each element that
// still lies wholly on the background without running into an element that
// had to be fitted anew (where their fitted places do not overlap already).

#include <cstdint>
#include <vector>

#include "model/layout_fit.h"

namespace model {

struct KeptPlacement {
    LayoutFit fit;
    // Which elements keep the file's placement; the others are `fitted`'s.
    bool block = false;
    bool text = false;
    bool corner = false;
};

// `read` is the file's placement, `fitted` the new fit for `buttons` in a
// column (`vertical`) or a row with `gap` on `background`. A kept block
// keeps its top left corner and takes `gap` as it is.
KeptPlacement KeepWhereItFits(const LayoutFit& read, const LayoutFit& fitted, bool vertical,
                              std::int16_t gap, const std::vector<BitmapSize>& buttons,
                              BitmapSize background);

}  // namespace model
