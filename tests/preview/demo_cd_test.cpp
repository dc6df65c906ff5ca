// The demo CD that the run command makes: its background is plain wherever
// the wizard may put the accessory text, so that a first menu made on it
// shows no text over text.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "model/layout_fit.h"

namespace {

// The largest step in any colour channel between two neighbouring pixels of
// `area`: a smooth gradient steps by a few levels, a letter's edge by many.
int LargestStep(const QImage& image, const QRect& area) {
    int largest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            const QRgb a = image.pixel(x, y);
            for (const QRgb b : {image.pixel(x + 1, y), image.pixel(x, y + 1)}) {
                largest =
                    std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
            }
        }
    }
    return largest;
}

TEST(DemoCd, TheBackgroundIsPlainWhereTheTextGoes) {
    QTemporaryDir cd;
    ASSERT_TRUE(cd.isValid());
    ASSERT_EQ(QProcess::execute(QStringLiteral(PLINTHAR_DEMO_CD_MAKER), {cd.path()}), 0);
    const QImage back(cd.filePath(QStringLiteral("back.bmp")));
    ASSERT_FALSE(back.isNull());
    const model::BitmapSize size{static_cast<float>(back.width()),
                                 static_cast<float>(back.height())};
    // The demo's buttons, one to three, in a column or a row, at the gaps
    // the settings page offers.
    for (const bool column : {true, false}) {
        for (int buttons = 1; buttons <= 3; ++buttons) {
            for (std::int16_t gap = 0; gap <= 100; gap += 20) {
                const std::vector<model::BitmapSize> sizes(buttons, {110, 30});
                const model::LayoutFit fit = model::FitLayout(column, gap, sizes, size, {});
                const QRect text(QPoint(fit.TextLeft, fit.TextTop),
                                 QPoint(static_cast<int>(fit.TextRight), fit.TextBottom));
                SCOPED_TRACE(testing::Message() << (column ? "column" : "row") << " of " << buttons
                                                << ", gap " << gap);
                EXPECT_LE(LargestStep(back, text.intersected(back.rect().adjusted(0, 0, -1, -1))),
                          4);
            }
        }
    }
}

}  // namespace
