/*
 * Checks how the page places its three sample labels as the orientation and the gap change, and
 * when it hides those that no longer fit. Each test builds a SettingsPage on a bare frame, drives
 * the option buttons or the scroll bar by object name, then reads positions in twips from
 * sampleBox and hiding from the labels themselves. Sample 0 is the fixed corner at 240, 2400 from
 * which the other two are spaced. The parameterised cases walk the gap across the values at which
 * a sample stops fitting, at two pixel scales.
 */
#include "wizard/pages/settings_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <memory>

#include "support/named.h"
#include "widgets/controls.h"

using test_support::Indexed;
using test_support::Named;

namespace wizard {

using namespace widgets;
namespace {

class SettingsPageTest : public ::testing::Test {
  protected:
    // Can be called again within a test: assigning the new frame deletes the old one together with
    // its child page, so any pointer fetched before the call dangles. At 15 twips per pixel the
    // frame is 273 by 297 pixels.
    void build(float twipp) {
        frame = std::make_unique<QWidget>();
        frame->resize(TwipsToPixels(4095, twipp), TwipsToPixels(4455, twipp));
        page = new SettingsPage(frame.get(), twipp);  // the frame owns it
    }
    void SetUp() override { build(15.0f); }

    void selectVertical(bool vertical) {
        // setChecked emits toggled but not clicked, so the page has to lay out on a change of
        // state and not only on a user's click. Index 0 is vertical, index 1 horizontal.
        Named<QRadioButton>(*frame, Indexed("Option4", vertical ? 0 : 1))->setChecked(true);
    }

    std::unique_ptr<QWidget> frame;
    SettingsPage* page = nullptr;
};

TEST_F(SettingsPageTest, SelectingAnOptionFromCodeLaysOut) {
    selectVertical(true);
    EXPECT_TRUE(page->verticalSelected());
    EXPECT_EQ(page->sampleBox(1).Top, 2655.0f);
    EXPECT_EQ(page->sampleBox(2).Top, 2910.0f);

    selectVertical(false);
    EXPECT_FALSE(page->verticalSelected());
    EXPECT_EQ(page->sampleBox(1).Left, 1095.0f);
    EXPECT_EQ(page->sampleBox(2).Left, 1950.0f);
}

TEST_F(SettingsPageTest, AGapChangeLaysOutTheSelectedOrientation) {
    selectVertical(true);
    Named<QScrollBar>(*frame, QStringLiteral("HScroll1"))->setValue(10);
    // Ten pixels at 15 twips add 150 to the gapless top of 2655, while Left stays in sample 0's
    // column.
    EXPECT_EQ(page->sampleBox(1).Top, 2805.0f);
    EXPECT_EQ(page->sampleBox(1).Left, 240.0f);
}

TEST_F(SettingsPageTest, AClickByTheUserSelectsToo) {
    frame->show();
    selectVertical(true);
    // A radio button reacts only to clicks on its indicator or label, so the point lies near the
    // left edge instead of at the default centre, which can miss both.
    QTest::mouseClick(Named<QRadioButton>(*frame, QStringLiteral("Option4(1)")), Qt::LeftButton, {},
                      QPoint(5, 8));
    EXPECT_FALSE(page->verticalSelected());
    EXPECT_EQ(page->sampleBox(2).Top, 2400.0f);
}

// Expected positions follow from sample 0 by steps of one sample size plus the gap in twips.
// Vertical tops are 2400 + i * (255 + twipp * gap), horizontal lefts 240 + i * (855 + twipp *
// gap).
struct PreviewCase {
    bool vertical;
    float twipp;
    int gap;
    float along1;  // top (vertical) or left (horizontal) of Label3(1), twips
    float along2;
    bool shown1;
    bool shown2;
};

// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// PreviewCase; without it a failing case would be printed as raw bytes.
void PrintTo(const PreviewCase& c, std::ostream* os) {
    *os << (c.vertical ? "vertical" : "horizontal") << ", T " << c.twipp << ", gap " << c.gap;
}

class PreviewTest : public SettingsPageTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewTest, PlacesAndHidesTheSamples) {
    const PreviewCase c = GetParam();
    // SetUp has already built a page at 15 twips per pixel; this replaces it with one at the
    // case's scale.
    build(c.twipp);
    selectVertical(c.vertical);
    Named<QScrollBar>(*frame, QStringLiteral("HScroll1"))->setValue(c.gap);

    const auto b0 = page->sampleBox(0);
    // Exact float comparison works because the positions are whole numbers small enough for a
    // float to hold without rounding.
    EXPECT_EQ(b0.Left, 240.0f);
    EXPECT_EQ(b0.Top, 2400.0f);
    for (int i = 1; i <= 2; ++i) {
        const auto b = page->sampleBox(i);
        const float along = i == 1 ? c.along1 : c.along2;
        if (c.vertical) {
            EXPECT_EQ(b.Top, along) << "Label3(" << i << ")";
            EXPECT_EQ(b.Left, 240.0f);
        } else {
            EXPECT_EQ(b.Left, along) << "Label3(" << i << ")";
            EXPECT_EQ(b.Top, 2400.0f);
        }
        // The widget stands at the nearest pixel.
        EXPECT_EQ(Named<QLabel>(*frame, Indexed("Label3", i))->geometry(),
                  TwipsRect(b.Left, b.Top, 855, 255, c.twipp));
    }
    // The frame is never shown here, so isVisible would be false for all labels. isHidden tells
    // whether the label itself was hidden.
    EXPECT_EQ(!Named<QLabel>(*frame, QStringLiteral("Label3(1)"))->isHidden(), c.shown1);
    EXPECT_EQ(!Named<QLabel>(*frame, QStringLiteral("Label3(2)"))->isHidden(), c.shown2);
    EXPECT_FALSE(Named<QLabel>(*frame, QStringLiteral("Label3(0)"))->isHidden());
}

// The cases come in pairs on either side of a limit. At 12 twips, gap 48 puts the third top at
// 2400 + 2 * (255 + 576) = 4062 and its bottom at 4317, inside 4335; gap 49 gives 4086 and 4341,
// which is past it.
INSTANTIATE_TEST_SUITE_P(Gaps, PreviewTest,
                         ::testing::Values(
                             // Vertical, 15 twips per pixel: the third sample's bottom reaches the
                             // area's bottom (4335) exactly at 39 and passes it at 40; the second
                             // at 95 and 96.
                             PreviewCase{true, 15, 0, 2655, 2910, true, true},
                             PreviewCase{true, 15, 39, 3240, 4080, true, true},
                             PreviewCase{true, 15, 40, 3255, 4110, true, false},
                             PreviewCase{true, 15, 95, 4080, 5760, true, false},
                             PreviewCase{true, 15, 96, 4095, 5790, false, false},
                             // Horizontal: the area's right edge is 3975; the second never hides.
                             PreviewCase{false, 15, 0, 1095, 1950, true, true},
                             PreviewCase{false, 15, 39, 1680, 3120, true, true},
                             PreviewCase{false, 15, 40, 1695, 3150, true, false},
                             PreviewCase{false, 15, 100, 2595, 4950, true, false},
                             // 12 twips per pixel: the gap is in pixels, so it reaches further.
                             PreviewCase{true, 12, 48, 3231, 4062, true, true},
                             PreviewCase{true, 12, 49, 3243, 4086, true, false}));

TEST_F(SettingsPageTest, SwitchingOrientationKeepsTheGapAndLaysOutAgain) {
    selectVertical(true);
    Named<QScrollBar>(*frame, QStringLiteral("HScroll1"))->setValue(96);
    ASSERT_TRUE(Named<QLabel>(*frame, QStringLiteral("Label3(1)"))->isHidden());

    selectVertical(false);
    EXPECT_EQ(page->gap(), 96);
    EXPECT_EQ(page->sampleBox(1).Top, 2400.0f);  // back beside Label3(0)
    EXPECT_EQ(page->sampleBox(2).Top, 2400.0f);
    // This is 2535, so the right edge is at 3390, within 3975. The third sample would start at
    // 4830 and stays hidden.
    EXPECT_EQ(page->sampleBox(1).Left, 1095.0f + 15.0f * 96);
    EXPECT_FALSE(
        Named<QLabel>(*frame, QStringLiteral("Label3(1)"))->isHidden());  // fits side by side
    EXPECT_TRUE(Named<QLabel>(*frame, QStringLiteral("Label3(2)"))->isHidden());

    selectVertical(true);
    EXPECT_EQ(page->sampleBox(1).Left, 240.0f);  // back under Label3(0)
    EXPECT_EQ(page->sampleBox(2).Left, 240.0f);
    EXPECT_TRUE(Named<QLabel>(*frame, QStringLiteral("Label3(1)"))->isHidden());
}

// Guards against a layout that hides samples but never brings them back: one step from 40 to 39
// must show the third again.
TEST_F(SettingsPageTest, LoweringTheGapFromCodeShowsASampleAgain) {
    selectVertical(true);
    Named<QScrollBar>(*frame, QStringLiteral("HScroll1"))->setValue(40);
    ASSERT_TRUE(Named<QLabel>(*frame, QStringLiteral("Label3(2)"))->isHidden());
    Named<QScrollBar>(*frame, QStringLiteral("HScroll1"))->setValue(39);
    EXPECT_FALSE(Named<QLabel>(*frame, QStringLiteral("Label3(2)"))->isHidden());
    EXPECT_EQ(page->sampleBox(2).Top, 4080.0f);
}

}  // namespace
}  // namespace wizard

namespace wizard {
namespace {

TEST_F(SettingsPageTest, ArrowKeysMoveTheGapTheWayTheyPoint) {
    frame->show();
    Named<QScrollBar>(*frame, QStringLiteral("HScroll1"))->setValue(10);
    QTest::keyClick(Named<QScrollBar>(*frame, QStringLiteral("HScroll1")), Qt::Key_Right);
    EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("HScroll1"))->value(), 11);
    QTest::keyClick(Named<QScrollBar>(*frame, QStringLiteral("HScroll1")), Qt::Key_Left);
    // The second Left carries the value below its start, 10 to 11 to 10 to 9, so both directions
    // are seen to move by one.
    QTest::keyClick(Named<QScrollBar>(*frame, QStringLiteral("HScroll1")), Qt::Key_Left);
    EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("HScroll1"))->value(), 9);
}

}  // namespace
}  // namespace wizard
