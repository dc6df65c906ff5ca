// The side banner as the window shows it: its size and colour depth, the
// product name in yellow on the dark ground, the panel at its foot.
#include "widgets/artwork.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace widgets {
namespace {

bool Yellowish(QColor c) { return c.red() > 200 && c.green() > 160 && c.blue() < 110; }
bool DarkBrown(QColor c) {
    return c.red() < 110 && c.red() > c.green() && c.green() > c.blue() && c.blue() < 60;
}

TEST(SideBanner, ProductNameUpwardsOnDarkBrown) {
    const QImage banner = SideBanner();
    ASSERT_EQ(banner.size(), QSize(43, 350));
    EXPECT_EQ(banner.depth(), 24);

    int yellow = 0, brown = 0, yellowRowsTop = 350, yellowRowsBottom = -1;
    for (int y = 0; y < 290; ++y) {
        for (int x = 0; x < 43; ++x) {
            const QColor c = banner.pixelColor(x, y);
            if (Yellowish(c)) {
                ++yellow;
                yellowRowsTop = std::min(yellowRowsTop, y);
                yellowRowsBottom = std::max(yellowRowsBottom, y);
            }
            if (DarkBrown(c)) ++brown;
        }
    }
    // The ground dominates; the name runs along half the strip and more,
    // so it is written along it, not across.
    EXPECT_GT(brown, 43 * 290 / 2);
    EXPECT_GT(yellow, 300);
    EXPECT_GT(yellowRowsBottom - yellowRowsTop, 150);

    // The recessed panel: darker inside than the ground above it, with light
    // text on it.
    auto meanLightness = [&](int top, int bottom) {
        long sum = 0, n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 6; x < 37; ++x, ++n) sum += banner.pixelColor(x, y).lightness();
        return double(sum) / double(n);
    };
    EXPECT_LT(meanLightness(292, 296), meanLightness(270, 285));
    int light = 0;
    for (int y = 292; y < 345; ++y)
        for (int x = 4; x < 39; ++x) light += banner.pixelColor(x, y).lightness() > 170;
    EXPECT_GT(light, 40);
}

// The picture the programs read is what the drawing draws today: a change to
// the drawing without tools/make_banner run again fails here. Within a small
// tolerance, for a font renderer that smooths an edge a little otherwise.
TEST(SideBanner, CommittedPictureIsTheDrawing) {
    const QImage shown = SideBanner();
    const QImage drawn = DrawSideBanner();
    ASSERT_EQ(shown.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor a = shown.pixelColor(x, y), b = drawn.pixelColor(x, y);
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            differing += d > 48;
        }
    }
    EXPECT_LT(differing, drawn.width() * drawn.height() / 50);
}

}  // namespace
}  // namespace widgets
