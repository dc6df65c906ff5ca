/*
 * Decides for the button block, the text area and the corner box separately whether the placement
 * read from the file survives or the fitted one replaces it. Each is turned into a rectangle in
 * background pixels, once as fitted and once as read. A read rectangle must first lie on the
 * background, then must not run into an element that went back to its fit. The result starts as
 * the fit, and the surviving elements are copied over it.
 */
#include "model/kept_placement.h"

#include <algorithm>

namespace model {

namespace {

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool within(BitmapSize back) const {
        // Touching the background's edge is allowed, but a box without width or height fails, so a
        // menu with no buttons takes the fitted block.
        return left >= 0 && top >= 0 && right <= back.width && bottom <= back.height &&
               left < right && top < bottom;
    }
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

Box BlockAt(float left, float top, bool vertical, std::int16_t gap,
            const std::vector<BitmapSize>& buttons) {
    float along = 0, across = 0;
    for (const BitmapSize& b : buttons) {
        along += vertical ? b.height : b.width;
        across = std::max(across, vertical ? b.width : b.height);
    }
    // Three buttons 30 high with a gap of 5 in a column give 90 + 5 * 2 = 100. With no buttons,
    // the unsigned size() - 1 would wrap round.
    if (!buttons.empty()) along += static_cast<float>(gap) * static_cast<float>(buttons.size() - 1);
    return vertical ? Box{left, top, left + across, top + along}
                    : Box{left, top, left + along, top + across};
}

Box TextOf(const LayoutFit& f) {
    return {static_cast<float>(f.TextLeft), static_cast<float>(f.TextTop), f.TextRight,
            static_cast<float>(f.TextBottom)};
}

Box CornerOf(const LayoutFit& f) {
    return {f.CornerLeft, static_cast<float>(f.CornerTop), f.CornerRight,
            static_cast<float>(f.CornerBottom)};
}

}  // namespace

KeptPlacement KeepWhereItFits(const LayoutFit& read, const LayoutFit& fitted, bool vertical,
                              std::int16_t gap, const std::vector<BitmapSize>& buttons,
                              BitmapSize background) {
    // Index 0 is the fitted box and 1 the read one, so a `kept` flag can serve as the index.
    const Box block[2] = {
        BlockAt(fitted.ButtonsLeft, fitted.ButtonsTop, vertical, fitted.Gap, buttons),
        BlockAt(read.ButtonsLeft, read.ButtonsTop, vertical, gap, buttons)};
    const Box text[2] = {TextOf(fitted), TextOf(read)};
    const Box corner[2] = {CornerOf(fitted), CornerOf(read)};
    bool kept[3] = {block[1].within(background), text[1].within(background),
                    corner[1].within(background)};
    // A kept element in the way of a fitted one gives way too; the author's
    // own overlaps between kept elements stay theirs, and so do the fit's
    // (a row's text area runs under the corner box).
    const Box* fit[3] = {&block[0], &text[0], &corner[0]};
    // Flags only go from true to false, so this ends.
    for (bool settled = false; !settled;) {
        settled = true;
        const Box* now[3] = {&block[kept[0]], &text[kept[1]], &corner[kept[2]]};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                if (kept[a] && !kept[b] && now[a]->overlaps(*now[b]) &&
                    !fit[a]->overlaps(*fit[b])) {
                    kept[a] = false;
                    settled = false;
                }
    }
    KeptPlacement out{fitted, kept[0], kept[1], kept[2]};
    LayoutFit& f = out.fit;
    if (out.block) {
        f.ButtonsLeft = read.ButtonsLeft;
        f.ButtonsTop = read.ButtonsTop;
        f.Gap = gap;
        f.GapReduced = false;
    }
    if (out.text) {
        f.TextLeft = read.TextLeft;
        f.TextTop = read.TextTop;
        f.TextRight = read.TextRight;
        f.TextBottom = read.TextBottom;
    }
    if (out.corner) {
        f.CornerLeft = read.CornerLeft;
        f.CornerTop = read.CornerTop;
        f.CornerRight = read.CornerRight;
        f.CornerBottom = read.CornerBottom;
    }
    return out;
}

}  // namespace model
