// The side banner as the window shows it: its size and colour depth, the
// product name in yellow on the dark ground, the panel at its foot.
#include "widgets/artwork.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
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

// The folders the directory lists show, open and closed, at both sizes: a
// dark outline a sixteenth of the icon wide round each part, the front's
// light fill inside it, nothing drawn outside the folder.
TEST(FolderIcon, OutlinedPartsAtBothSizes) {
    const QColor outline(120, 90, 20), back(230, 190, 80), front(250, 220, 120);
    struct Probe {
        double x, y;  // in sixteenths of the icon
        QColor colour;
    };
    const Probe probes[] = {
        {8, 13.5, outline},   // the bottom side, shared by back and front
        {1.5, 5.5, outline},  // the back's left side
        {8, 10.5, front},     // inside the front
        {0.2, 0.2, Qt::transparent},
        {15.8, 1, Qt::transparent},
    };
    for (const bool open : {true, false}) {
        for (const int size : {16, 32}) {
            const QImage icon = FolderIcon(open)
                                    .pixmap(size, size)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(icon.size(), QSize(size, size));
            const double u = size / 16.0;
            for (const Probe& probe : probes) {
                const QColor c = icon.pixelColor(int(probe.x * u), int(probe.y * u));
                const QColor want = probe.colour;
                const int d = std::max(
                    {std::abs(c.red() - want.red()), std::abs(c.green() - want.green()),
                     std::abs(c.blue() - want.blue()), std::abs(c.alpha() - want.alpha())});
                EXPECT_LE(d, 3) << (open ? "open" : "closed") << " folder of " << size << " px at "
                                << probe.x << "," << probe.y << ": "
                                << c.name(QColor::HexArgb).toStdString();
            }
            // The back shows between its top side and the front's.
            const double between = open ? 6.5 : 5.75;
            if (open || size == 32) {
                EXPECT_EQ(icon.pixelColor(int(10 * u), int(between * u)).rgb(), back.rgb())
                    << (open ? "open" : "closed") << " folder of " << size << " px";
            }
        }
    }
}

}  // namespace
}  // namespace widgets
