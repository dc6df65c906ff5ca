#include "wizard/controls/highlight_strip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "widgets/controls.h"

namespace wizard {

using namespace widgets;
namespace {

constexpr int kYellow = 255 + 256 * 255;
constexpr int kRed = 255;

int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// A window with the two pages that carry a strip, built as the wizard
// builds them, at 15 twips per pixel.
class HighlightTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(345, 320);
        for (int i = 0; i < 2; ++i) {
            pages[i] = new QWidget(window.get());
            PlaceInTwips(pages[i], 840, 120, 4095, 4455, 15);
        }
        strips[0] = new HighlightStrip(pages[0], "HLBack(0)", 120, 1200, 3855, 255, 3825, 255, 15,
                                       "To begin setting up your menu, click next...", false);
        strips[1] = new HighlightStrip(pages[1], "HLBack(1)", 120, 2640, 3855, 255, 3825, 255, 15,
                                       "Please note:", true);
        pages[1]->hide();
        sweep = std::make_unique<HighlightSweep>(std::array{strips[0], strips[1]}, 15.0f);
        sweep->setManualColumns(true);
    }

    // Shows the window, lets the strip's exposure arm Timer1 and waits for
    // the tick that starts the sweep.
    void showAndStartSweep() {
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sweep->sweeping(); }, 2000));
    }

    // A pixel column of strip i, in pixels.
    int at(int i, int column, int row) const {
        return strips[i]->pixel(15.0f * static_cast<float>(column),
                                15.0f * static_cast<float>(row));
    }

    // Every pixel that is not black in `plain` (the cleared surface) holds
    // `colour` in column c of strip i; black ones stay black.
    void expectColumn(int i, const QImage& plain, int column, int colour) {
        bool painted = false;
        for (int row = 0; row < plain.height(); ++row) {
            const bool text = (plain.pixel(column, row) & 0xFFFFFF) == 0;
            const int now = at(i, column, row);
            if (text) {
                EXPECT_EQ(now, 0) << "text pixel " << column << "," << row;
            } else {
                EXPECT_EQ(now, colour) << "pixel " << column << "," << row;
                painted = true;
            }
        }
        EXPECT_TRUE(painted) << "column " << column << " has no background pixel";
    }

    int stepToEnd() {
        int steps = 0;
        while (sweep->sweeping() && steps < 10000) {
            sweep->step();
            ++steps;
        }
        return steps;
    }

    std::unique_ptr<QWidget> window;
    QWidget* pages[2] = {};
    HighlightStrip* strips[2] = {};
    std::unique_ptr<HighlightSweep> sweep;
};

TEST_F(HighlightTest, SurfaceIsTheFaceColourWithTheTextsOwnPixelsBlack) {
    const QImage& s = strips[0]->surface();
    ASSERT_EQ(s.size(), QSize(257, 17));
    const QRgb face = window->palette().color(QPalette::Window).rgb();
    int text = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const QRgb p = s.pixel(x, y);
            if ((p & 0xFFFFFF) == 0)
                ++text;
            else
                ASSERT_EQ(p, face) << "neither face nor black at " << x << "," << y;
        }
    }
    EXPECT_GT(text, 20);  // the label's text is there
    EXPECT_NE(at(0, 0, 0), 0);
    EXPECT_NE(at(1, 0, 0), 0);
}

// The text on screen is as smooth as any label's: its edges are half tones
// over the ground. After a pass the ground under those edges has the
// gradient's colours, and the text's own pixels are still black.
TEST_F(HighlightTest, TheTextIsSmoothAndItsEdgesTakeTheSweptGround) {
    for (HighlightStrip* strip : strips) {
        const QImage plain = strip->surface().copy();
        const QImage before = strip->shown();
        const QRgb face = window->palette().color(QPalette::Window).rgb();
        int halfTones = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                const QRgb p = before.pixel(x, y);
                if (p != face && (p & 0xFFFFFF) != 0) ++halfTones;
            }
        EXPECT_GT(halfTones, 40) << strip->objectName().toStdString();
    }

    const QImage plain = strips[0]->surface().copy();
    const QImage before = strips[0]->shown();
    showAndStartSweep();
    stepToEnd();
    const QImage after = strips[0]->shown();
    int edgesRecoloured = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < 256; ++x) {
            if ((plain.pixel(x, y) & 0xFFFFFF) == 0) {
                ASSERT_EQ(after.pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
            } else if (before.pixel(x, y) != plain.pixel(x, y)) {
                // A half tone of the text over the face: now over the gradient.
                if (after.pixel(x, y) != before.pixel(x, y)) ++edgesRecoloured;
            }
        }
    }
    EXPECT_GT(edgesRecoloured, 40);
}

TEST_F(HighlightTest, TheFinishingStripIsMadeOnlyWhenFirstNeeded) {
    // Its page has not been shown: building it drew nothing yet. A change of
    // font does not draw it either.
    window->setFont(QFont(window->font().family(), 12));
    EXPECT_FALSE(strips[1]->surfaceMade());
    pages[1]->show();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(strips[1]->surfaceMade());
}

TEST_F(HighlightTest, TheLabelFollowsTheWindowsFont) {
    const QImage before = strips[0]->surface().copy();
    QFont larger = window->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    window->setFont(larger);  // the wizard sets its font once its pages are built
    const QImage after = strips[0]->surface();
    EXPECT_NE(after, before);
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            ASSERT_TRUE((after.pixel(x, y) & 0xFFFFFF) == 0 ||
                        after.pixel(x, y) == before.pixel(0, 0));
}

TEST(HighlightStripOnAFrame, ClearedStripLooksLikeThePageAroundIt) {
    // A captioned frame, which some styles shade inside.
    QGroupBox page(QStringLiteral("Finishing and Saving"));
    PlaceInTwips(&page, 840, 120, 4095, 4455, 15);
    HighlightStrip strip(&page, "HLBack(1)", 120, 2640, 3855, 255, 3825, 255, 15,
                         "Please note:", true);
    const QImage surface = strip.surface().copy();
    strip.hide();
    const QImage behind =
        page.grab(strip.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(behind.size(), surface.size());
    int background = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            if ((surface.pixel(x, y) & 0xFFFFFF) == 0) continue;  // text
            ASSERT_EQ(surface.pixel(x, y), behind.pixel(x, y)) << x << "," << y;
            ++background;
        }
    }
    EXPECT_GT(background, surface.width() * surface.height() / 2);
}

// Under a dark palette (light text on a dark ground) the strip keeps a
// ground the sweep can colour and black text it passes over, as under the
// standard palette: light text would be painted over with the ground.
TEST(HighlightStripOnAFrame, UnderADarkPaletteTheTextStaysBlackOnALightGround) {
    QGroupBox page(QStringLiteral("Welcome"));
    QPalette dark = page.palette();
    dark.setColor(QPalette::Window, QColor(32, 32, 32));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    page.setPalette(dark);
    PlaceInTwips(&page, 840, 120, 4095, 4455, 15);
    HighlightStrip strip(&page, "HLBack(0)", 120, 1200, 3855, 255, 3825, 255, 15,
                         "To begin setting up your menu, click next...", false);
    const QImage& s = strip.surface();
    const QRgb ground = page.style()->standardPalette().color(QPalette::Window).rgb();
    int text = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const QRgb p = s.pixel(x, y);
            if ((p & 0xFFFFFF) == 0)
                ++text;
            else
                ASSERT_EQ(p, ground) << "neither the ground nor black at " << x << "," << y;
        }
    }
    EXPECT_GT(text, 20);
}

TEST_F(HighlightTest, PixelsOutsideTheStripReadMinusOneAndIgnorePaint) {
    EXPECT_EQ(strips[0]->pixel(-15, 0), -1);
    EXPECT_EQ(strips[0]->pixel(0, 255), -1);  // row 17, just below
    EXPECT_EQ(strips[0]->pixel(3855, 0), -1);
    const QImage before = strips[0]->surface().copy();
    strips[0]->setPixel(0, 255, kRed);
    strips[0]->setPixel(3855, 0, kRed);
    EXPECT_EQ(strips[0]->surface(), before);
    strips[0]->setPixel(30, 15, Rgb(1, 2, 3));
    EXPECT_EQ(strips[0]->pixel(30, 15), Rgb(1, 2, 3));
}

TEST_F(HighlightTest, ExposureClearsAndArmsOneMillisecondButTheSweepsRepaintsDoNot) {
    QSignalSpy exposed(strips[0], &HighlightStrip::exposed);
    window->show();
    ASSERT_TRUE(exposed.wait(1000));
    EXPECT_EQ(sweep->interval(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sweep->sweeping(); }, 2000));

    for (int i = 0; i < 40; ++i) {
        sweep->step();
        QApplication::processEvents();  // the repaints of the painted pixels
    }
    EXPECT_EQ(exposed.count(), 1);
    EXPECT_TRUE(sweep->sweeping());
}

TEST_F(HighlightTest, ExposureComesAfterTheHandlerThatShowedThePage) {
    showAndStartSweep();
    stepToEnd();
    // A page turn to the Finishing page: the frame shown, then its entry
    // action arms 50 ms; the strip's exposure then arms 1 ms.
    pages[0]->hide();
    pages[1]->show();
    sweep->setTarget(1);
    sweep->arm(50);
    EXPECT_EQ(sweep->interval(), 50);
    QSignalSpy exposed(strips[1], &HighlightStrip::exposed);
    ASSERT_TRUE(exposed.wait(1000));
    EXPECT_EQ(sweep->interval(), 1);
}

TEST_F(HighlightTest, APassPaintsTheGradientAroundTheText) {
    const QImage plain = strips[0]->surface().copy();
    showAndStartSweep();
    // The tick painted the first column, and the red line ahead of it.
    expectColumn(0, plain, 0, kYellow);
    expectColumn(0, plain, 1, kRed);
    expectColumn(0, plain, 2, plain.pixel(2, 0) & 0xFFFFFF);

    for (int column = 1; column <= 64; ++column) sweep->step();
    expectColumn(0, plain, 64, Rgb(244, 244, 53));
    expectColumn(0, plain, 65, kRed);

    EXPECT_EQ(stepToEnd(), 192);  // columns 65 to 255, then the end
    const struct {
        int column;
        int colour;
    } samples[] = {{0, Rgb(255, 255, 0)},     {1, Rgb(255, 255, 1)},     {64, Rgb(244, 244, 53)},
                   {127, Rgb(234, 234, 106)}, {128, Rgb(233, 233, 106)}, {254, Rgb(212, 212, 211)},
                   {255, Rgb(212, 212, 212)}};
    for (const auto& s : samples) expectColumn(0, plain, s.column, s.colour);
    expectColumn(0, plain, 256, kRed);  // x = 3840, the line after the last column
    EXPECT_EQ(strips[0]->pixel(3840, 0), kRed);
    EXPECT_FALSE(sweep->sweeping());
    EXPECT_EQ(sweep->interval(), 0);
}

TEST_F(HighlightTest, AClearedStripRestartsThePassFromTheLeft) {
    const QImage plain = strips[0]->surface().copy();
    showAndStartSweep();
    for (int i = 0; i < 100; ++i) sweep->step();
    ASSERT_NE(at(0, 50, 0), at(0, 0, 0));

    // The page shown again: its exposure clears the strip and arms Timer1.
    QSignalSpy started(sweep.get(), &HighlightSweep::started);
    pages[0]->hide();
    pages[0]->show();
    QSignalSpy exposed(strips[0], &HighlightStrip::exposed);
    ASSERT_TRUE(exposed.wait(1000));
    EXPECT_EQ(strips[0]->surface(), plain);
    EXPECT_EQ(sweep->interval(), 1);

    sweep->step();  // notices the clearing, paints column 0 again
    expectColumn(0, plain, 0, kYellow);
    expectColumn(0, plain, 1, kRed);
    EXPECT_EQ(at(0, 50, 0), plain.pixel(50, 0) & 0xFFFFFF);

    EXPECT_EQ(stepToEnd(), 256);
    expectColumn(0, plain, 255, Rgb(212, 212, 212));
    EXPECT_EQ(sweep->interval(), 0);
    // The arming made during the sweep starts no second one.
    QTest::qWait(30);
    EXPECT_FALSE(sweep->sweeping());
    EXPECT_EQ(started.count(), 0);
}

TEST_F(HighlightTest, EndsWhenItsPageIsLeftAndSweepsAgainOnReturn) {
    showAndStartSweep();
    for (int i = 0; i < 10; ++i) sweep->step();
    QSignalSpy finished(sweep.get(), &HighlightSweep::finished);
    pages[0]->hide();
    const QImage left = strips[0]->surface().copy();
    sweep->step();
    EXPECT_FALSE(sweep->sweeping());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(sweep->interval(), 0);
    EXPECT_EQ(strips[0]->surface(), left);  // not touched again

    pages[0]->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sweep->sweeping(); }, 2000));
    EXPECT_EQ(at(0, 0, 0), kYellow);
    EXPECT_NE(at(0, 10, 0), at(0, 0, 0));  // from the start, on a plain strip
}

TEST_F(HighlightTest, EndsWhenTheWindowIsMinimisedAndSweepsAgainWhenRestored) {
    showAndStartSweep();
    sweep->step();
    window->showMinimized();
    EXPECT_FALSE(strips[0]->isShownOnScreen());
    sweep->step();
    EXPECT_FALSE(sweep->sweeping());
    EXPECT_EQ(sweep->interval(), 0);

    QSignalSpy exposed(strips[0], &HighlightStrip::exposed);
    window->showNormal();
    ASSERT_TRUE(exposed.wait(1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sweep->sweeping(); }, 2000));
}

TEST_F(HighlightTest, TheSweepKeepsTheStripItStartedWith) {
    const QImage plain = strips[0]->surface().copy();
    const QImage other = strips[1]->surface().copy();
    showAndStartSweep();
    sweep->setTarget(1);  // for the next sweep
    for (int i = 0; i < 20; ++i) sweep->step();
    EXPECT_EQ(strips[1]->surface(), other);
    expectColumn(0, plain, 19, Rgb(252, 252, 16));
    expectColumn(0, plain, 20, Rgb(252, 252, 17));
}

TEST_F(HighlightTest, ATargetStripThatIsNotShownEndsTheSweepAtOnce) {
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sweep->sweeping(); }, 2000));
    stepToEnd();
    sweep->setTarget(1);  // page 12's strip, whose page is hidden
    const QImage other = strips[1]->surface().copy();
    QSignalSpy finished(sweep.get(), &HighlightSweep::finished);
    sweep->arm(50);
    ASSERT_TRUE(finished.wait(1000));
    EXPECT_FALSE(sweep->sweeping());
    EXPECT_EQ(sweep->interval(), 0);
    EXPECT_EQ(strips[1]->surface(), other);
}

TEST_F(HighlightTest, ArmingReplacesTheIntervalAndZeroDisarms) {
    QSignalSpy started(sweep.get(), &HighlightSweep::started);
    sweep->arm(50);
    EXPECT_EQ(sweep->interval(), 50);
    sweep->arm(0);
    EXPECT_EQ(sweep->interval(), 0);
    QTest::qWait(100);
    EXPECT_EQ(started.count(), 0);

    sweep->arm(1000);
    sweep->arm(5);
    EXPECT_EQ(sweep->interval(), 5);
    EXPECT_TRUE(started.wait(500));  // long before the first arming's time
    // Its strip is not on screen (the window is hidden): over at once.
    EXPECT_FALSE(sweep->sweeping());
    EXPECT_EQ(sweep->interval(), 0);
}

// Paced by its own timer: other events between the columns, and no column
// while a handler's dialog is open. (How long a paced pass takes is the
// sweep benchmark's to measure.)
TEST_F(HighlightTest, PacedPassLetsHandlersRunBetweenColumns) {
    sweep->setManualColumns(false);
    QSignalSpy finished(sweep.get(), &HighlightSweep::finished);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sweep->sweeping(); }, 2000));

    // A handler opens a modal dialog halfway; while it is open the strip
    // does not change.
    bool unchangedWhileOpen = false;
    int columnWhenOpened = -1;
    QTimer::singleShot(300, [&] {
        QDialog dialog(window.get());
        dialog.setModal(true);
        QTimer::singleShot(0, &dialog, [&] {
            const QImage frozen = strips[0]->surface().copy();
            columnWhenOpened = 0;
            while (columnWhenOpened < 257 &&
                   (frozen.pixel(columnWhenOpened, 0) & 0xFFFFFF) != 0xFF0000)
                ++columnWhenOpened;
            QTimer::singleShot(200, &dialog, [&, frozen] {
                unchangedWhileOpen = strips[0]->surface() == frozen;
                dialog.accept();
            });
        });
        dialog.exec();
    });

    ASSERT_TRUE(finished.wait(6000));
    EXPECT_TRUE(unchangedWhileOpen);
    EXPECT_GT(columnWhenOpened, 10);   // the sweep had begun
    EXPECT_LT(columnWhenOpened, 250);  // and was not over
    EXPECT_EQ(at(0, 255, 0), Rgb(212, 212, 212));
    EXPECT_EQ(sweep->interval(), 0);
}

}  // namespace
}  // namespace wizard
