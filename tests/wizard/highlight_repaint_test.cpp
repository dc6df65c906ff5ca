// What the sweep paints reaches the screen: the window as the platform shows
// it, not only the strip's own surface, matches the swept surface with the
// text over it after every column once its repaint has run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "widgets/controls.h"
#include "wizard/highlight_strip.h"

namespace wizard {

using namespace widgets;
namespace {

// The strip's area of the window as the screen shows it.
QImage OnScreen(const QWidget& window, const HighlightStrip& strip) {
    const QPoint at = strip.mapTo(&window, QPoint(0, 0));
    return window.windowHandle()
        ->screen()
        ->grabWindow(window.winId(), at.x(), at.y(), strip.width(), strip.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST(HighlightRepaint, TheScreenShowsEveryColumnOfThePass) {
    QWidget window;
    window.resize(345, 320);
    auto* page = new QWidget(&window);
    PlaceInTwips(page, 840, 120, 4095, 4455, 15);
    auto* strip = new HighlightStrip(page, "HLBack(0)", 120, 1200, 3855, 255, 3825, 255, 15,
                                     "To begin setting up your menu, click next...", false);
    WizardState state;
    HighlightSweep sweep({strip, nullptr}, state);
    sweep.setManualColumns(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sweep.sweeping(); }, 2000));

    int columns = 1;  // the tick that started the sweep painted the first
    while (sweep.sweeping() && columns < 1000) {
        QApplication::processEvents();
        ASSERT_EQ(OnScreen(window, *strip), strip->shown()) << "after column " << columns;
        sweep.step();
        if (sweep.sweeping()) ++columns;
    }
    EXPECT_EQ(columns, 256);
    QApplication::processEvents();
    EXPECT_EQ(OnScreen(window, *strip), strip->shown());
}

}  // namespace
}  // namespace wizard
