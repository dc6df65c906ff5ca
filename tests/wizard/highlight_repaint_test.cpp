// What the sweep paints reaches the screen: the window as the platform shows
// it, not only the strip's own surface, matches the swept surface with the
// text over it after every column once its repaint has run, and, where the
// columns are shown a frame at a time, after every frame and at the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "widgets/controls.h"
#include "wizard/controls/highlight_strip.h"

namespace wizard {

using namespace widgets;
namespace {

constexpr int kRed = 255;

// The strip's area of the window as the screen shows it.
QImage OnScreen(const QWidget& window, const HighlightStrip& strip) {
    const QPoint at = strip.mapTo(&window, QPoint(0, 0));
    return window.windowHandle()
        ->screen()
        ->grabWindow(window.winId(), at.x(), at.y(), strip.width(), strip.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The Welcome page's strip on a window, its sweep not started yet.
class HighlightRepaint : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(345, 320);
        page = new QWidget(&window);
        PlaceInTwips(page, 840, 120, 4095, 4455, 15);
        strip = new HighlightStrip(page, "HLBack(0)", 120, 1200, 3855, 255, 3825, 255, 15,
                                   "To begin setting up your menu, click next...", false);
        sweep =
            std::make_unique<HighlightSweep>(std::array<HighlightStrip*, 2>{strip, nullptr}, 15.0f);
    }

    // Shows the window and waits for the tick that starts the sweep.
    void showAndStartSweep() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sweep->sweeping(); }, 2000));
    }

    QImage screen() const { return OnScreen(window, *strip); }

    QWidget window;
    QWidget* page = nullptr;
    HighlightStrip* strip = nullptr;
    std::unique_ptr<HighlightSweep> sweep;
};

TEST_F(HighlightRepaint, TheScreenShowsEveryColumnOfThePass) {
    sweep->setManualColumns(true);
    showAndStartSweep();

    int columns = 1;  // the tick that started the sweep painted the first
    while (sweep->sweeping() && columns < 1000) {
        QApplication::processEvents();
        ASSERT_EQ(screen(), strip->shown()) << "after column " << columns;
        sweep->step();
        if (sweep->sweeping()) ++columns;
    }
    EXPECT_EQ(columns, 256);
    QApplication::processEvents();
    EXPECT_EQ(screen(), strip->shown());
}

// Framed as under the column timer (4 ms a column, 16 ms a frame): the
// screen is drawn at the first column of each frame, with every column
// painted since, stays as it is in between, and the end of the pass shows
// its last columns.
TEST_F(HighlightRepaint, FramedColumnsReachTheScreenOnceAFrameAndAllAtTheEnd) {
    sweep->setManualColumns(true, true);
    showAndStartSweep();
    QApplication::processEvents();
    QImage frame = screen();
    ASSERT_EQ(frame, strip->shown());  // the first column, shown at once

    const int perFrame = HighlightSweep::kFrameMilliseconds / HighlightSweep::kColumnMilliseconds;
    int frames = 1;
    for (int column = 1; column < 256; ++column) {
        sweep->step();
        QApplication::processEvents();
        if (column % perFrame == 0) {
            ASSERT_NE(screen(), frame) << "column " << column << " begins a frame";
            frame = screen();
            ASSERT_EQ(frame, strip->shown()) << "column " << column;
            ++frames;
        } else {
            ASSERT_EQ(screen(), frame) << "column " << column << " waits for its frame";
        }
    }
    EXPECT_EQ(frames, 64);
    ASSERT_NE(screen(), strip->shown());  // columns 253 to 255 wait
    sweep->step();                        // the end of the pass
    EXPECT_FALSE(sweep->sweeping());
    QApplication::processEvents();
    EXPECT_EQ(screen(), strip->shown());
    EXPECT_EQ(strip->pixel(3840, 0), kRed);  // the line after the last column
}

// Under the column timer itself, as the program runs it.
TEST_F(HighlightRepaint, APacedPassEndsWithItsLastColumnsOnTheScreen) {
    QSignalSpy finished(sweep.get(), &HighlightSweep::finished);
    showAndStartSweep();
    ASSERT_TRUE(finished.wait(6000));
    EXPECT_EQ(strip->pixel(3840, 0), kRed);
    QApplication::processEvents();
    EXPECT_EQ(screen(), strip->shown());
}

// A handler's dialog pauses the sweep: meanwhile the screen shows every
// column painted before it opened, not only those of the last frame.
TEST_F(HighlightRepaint, WhileADialogIsOpenTheScreenShowsEveryColumnPainted) {
    sweep->setManualColumns(true, true);
    showAndStartSweep();
    for (int column = 1; column <= 6; ++column) sweep->step();  // 5 and 6 wait
    QApplication::processEvents();
    ASSERT_NE(screen(), strip->shown());

    const QImage painted = strip->shown();
    QImage meanwhile;
    QDialog dialog(&window);
    dialog.setModal(true);
    QTimer::singleShot(0, &dialog, [&] {
        sweep->step();  // the column timer's tick while the dialog is open
        QApplication::processEvents();
        meanwhile = screen();
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(strip->shown(), painted);  // no column while it was open
    EXPECT_EQ(meanwhile, painted);
}

// A paced sweep whose strip goes away with its page: left first (the page
// turned) or destroyed while the sweep runs on it with columns waiting for
// their frame. Either way the sweep ends disarmed and nothing touches the
// strip afterwards (the sanitizer build sees any use of it).
class StripGone : public HighlightRepaint, public ::testing::WithParamInterface<bool> {};

TEST_P(StripGone, TheSweepEndsWithNothingLeftToShow) {
    const bool turnedFirst = GetParam();
    QSignalSpy finished(sweep.get(), &HighlightSweep::finished);
    showAndStartSweep();
    QTest::qWait(50);  // some frames in
    ASSERT_TRUE(sweep->sweeping());
    if (turnedFirst) {
        page->hide();
        ASSERT_TRUE(finished.wait(1000)) << "the next tick ends it";
    }
    delete page;
    QTest::qWait(50);  // ticks, frames and posted repaints, if any were left
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(sweep->sweeping());
    EXPECT_EQ(sweep->interval(), 0);
}

INSTANTIATE_TEST_SUITE_P(PageTurnedOrDestroyed, StripGone, ::testing::Bool());

}  // namespace
}  // namespace wizard
