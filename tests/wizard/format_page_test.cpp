/*
 * Drives a text-format page with no wizard around it, changing the size list, style options,
 * underline box and colour sliders by object name and comparing the sample label, the swatch and
 * the reported format. The fixture builds a new page inside a bare frame for each of its tests,
 * under a fixed locale. Prompts and messages go to a scripted host: a test queues its answers
 * first, clicks a button, then reads back what was asked and shown. Size checks that depend on
 * pixel rounding run only at 96 dots per inch.
 */
#include "wizard/pages/format_page.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <memory>

#include "support/named.h"
#include "support/scripted_host.h"
#include "widgets/controls.h"

using test_support::Indexed;
using test_support::Named;

namespace wizard {

using namespace widgets;
namespace {

// Compared in full with the message shown, so a change to the wording on the page has to be made
// here as well.
const QString kRefusal = QStringLiteral("Entered number must be between 0 and 255.");

// Builds the page directly, so a test can reach both its public methods and, through the frame,
// its named controls.
class FormatPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Taken before the default changes, so TearDown can put back the locale the process had.
        // Fixing US English makes answers such as "12.5" parse alike on machines that use a
        // decimal comma.
        savedLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        frame = std::make_unique<QWidget>();
        page = new FormatPage(frame.get(), 15.0f, host);  // the frame owns it
        page->FillSizes();
    }
    void TearDown() override { QLocale::setDefault(savedLocale_); }

    // Reads the palette role a plain-text label paints with, so this is the colour requested for
    // the sample and not a pixel taken from the screen.
    QColor sampleColour() const {
        return Named<QLabel>(*frame, QStringLiteral("Label4"))
            ->palette()
            .color(QPalette::WindowText);
    }

    // The sizes below are for 96 dots per inch, where a point is 4/3 pixel.
    bool at96Dpi() const {
        return Named<QLabel>(*frame, QStringLiteral("Label4"))->logicalDpiY() == 96;
    }

    // Declared before the frame so that it is destroyed after it: the page uses this host and dies
    // with the frame.
    testing::ScriptedHost host;
    std::unique_ptr<QWidget> frame;
    // Not owning; it is valid only as long as the frame lives.
    FormatPage* page = nullptr;

  private:
    QLocale savedLocale_;
};

TEST_F(FormatPageTest, StartsAtTenPointsRegularBlack) {
    // The count and the two end entries fit a list of whole points, since 4 to 72 inclusive is 69
    // sizes.
    ASSERT_EQ(Named<QComboBox>(*frame, QStringLiteral("Combo1"))->count(), 69);
    EXPECT_EQ(Named<QComboBox>(*frame, QStringLiteral("Combo1"))->itemText(0), "4");
    EXPECT_EQ(Named<QComboBox>(*frame, QStringLiteral("Combo1"))->itemText(68), "72");
    EXPECT_EQ(Named<QComboBox>(*frame, QStringLiteral("Combo1"))->currentText(), "10");
    EXPECT_EQ(Named<QLabel>(*frame, QStringLiteral("Label4"))->font().pointSizeF(), 10.0);
    // The sample keeps the label's own colour until a slider moves.
    EXPECT_EQ(sampleColour(), frame->palette().color(QPalette::WindowText));
    const auto f = page->textFormat();
    EXPECT_FALSE(f.Bold || f.Italic || f.Underline);
    EXPECT_EQ(f.Red + f.Green + f.Blue, 0);
    // Only this check depends on the screen, so the rest of the test still runs at other
    // resolutions.
    if (at96Dpi()) {
        EXPECT_EQ(f.FontSize, 9.75f);  // 13 pixels shown
    }
}

TEST_F(FormatPageTest, ReportsTheSizeTheSampleShows) {
    if (!at96Dpi()) GTEST_SKIP() << "the table is for 96 dots per inch";
    // A size becomes whole pixels and is turned back into points: 8 points is 10.67 pixels, shown
    // as 11, and 11 x 3/4 is 8.25. Sizes of 9, 12 and 72 points are whole pixels already and come
    // back unchanged. Multiples of 0.75 are exact in a float, so comparing for equality is sound.
    const struct {
        const char* item;
        float reported;
    } cases[] = {{"4", 3.75f},   {"8", 8.25f},  {"9", 9.0f},  {"10", 9.75f},
                 {"11", 11.25f}, {"12", 12.0f}, {"72", 72.0f}};
    for (const auto& c : cases) {
        Named<QComboBox>(*frame, QStringLiteral("Combo1"))
            ->setCurrentIndex(Named<QComboBox>(*frame, QStringLiteral("Combo1"))->findText(c.item));
        // The font keeps the size that was chosen; only the reported format carries the size after
        // pixel rounding.
        EXPECT_EQ(Named<QLabel>(*frame, QStringLiteral("Label4"))->font().pointSizeF(),
                  QString(c.item).toDouble())
            << c.item;
        EXPECT_EQ(page->textFormat().FontSize, c.reported) << c.item;
    }
}

// The size worked out for an entry without choosing it is the one the
// sample reports once it is chosen, for every entry, regular and bold italic.
TEST_F(FormatPageTest, WorksOutEachEntrysShownSizeAsTheSampleReportsIt) {
    auto* sizes = Named<QComboBox>(*frame, QStringLiteral("Combo1"));
    for (const int style : {0, 3}) {
        Named<QRadioButton>(*frame, QStringLiteral("oStyle(%1)").arg(style))->setChecked(true);
        for (int i = 0; i < sizes->count(); ++i) {
            const float points = sizes->itemText(i).toFloat();
            // Worked out before the entry is selected. After the selection the sample would
            // already have that size, and the comparison would no longer show that the method
            // works for an entry not yet chosen.
            const float worked = page->shownSizeFor(points);
            sizes->setCurrentIndex(i);
            EXPECT_EQ(worked, page->textFormat().FontSize) << points << " style " << style;
        }
    }
}

// The order makes options clear flags as well as set them: going from 1 to 2 must drop bold, and
// from 3 to 1 must drop italic. No option follows itself, because checking a radio button that is
// already checked signals no change.
TEST_F(FormatPageTest, StyleOptionsSetBoldThenItalic) {
    const struct {
        int option;
        bool bold;
        bool italic;
    } sequence[] = {{1, true, false},  {2, false, true}, {3, true, true},
                    {0, false, false}, {3, true, true},  {1, true, false}};
    for (const auto& s : sequence) {
        Named<QRadioButton>(*frame, Indexed("oStyle", s.option))->setChecked(true);
        const auto f = page->textFormat();
        EXPECT_EQ(f.Bold, s.bold) << "option " << s.option;
        EXPECT_EQ(f.Italic, s.italic) << "option " << s.option;
        EXPECT_EQ(Named<QLabel>(*frame, QStringLiteral("Label4"))->font().bold(), s.bold);
    }
}

TEST_F(FormatPageTest, UnderlineLeavesSizeStyleAndColourAlone) {
    Named<QComboBox>(*frame, QStringLiteral("Combo1"))
        ->setCurrentIndex(Named<QComboBox>(*frame, QStringLiteral("Combo1"))->findText("20"));
    Named<QRadioButton>(*frame, QStringLiteral("oStyle(3)"))->setChecked(true);
    Named<QScrollBar>(*frame, QStringLiteral("SlideClr(2)"))->setValue(200);
    // Taken after size, style and colour have all left their starting values, so a reset of any of
    // them by the underline box would show.
    const auto before = page->textFormat();

    Named<QCheckBox>(*frame, QStringLiteral("Check2"))->setChecked(true);
    auto expected = before;
    expected.Underline = true;
    EXPECT_EQ(page->textFormat(), expected);
    EXPECT_TRUE(Named<QLabel>(*frame, QStringLiteral("Label4"))->font().underline());
    EXPECT_EQ(Named<QLabel>(*frame, QStringLiteral("Label4"))->font().pointSizeF(), 20.0);
    EXPECT_EQ(sampleColour(), QColor(0, 0, 200));

    Named<QCheckBox>(*frame, QStringLiteral("Check2"))->setChecked(false);
    EXPECT_EQ(page->textFormat(), before);
}

// Sliders 0, 1 and 2 carry red, green and blue. Moving the later ones must keep the earlier parts,
// so the swatch goes from (10, 0, 0) to (10, 20, 30).
TEST_F(FormatPageTest, AnySliderRecoloursSwatchAndSampleWithAllThree) {
    Named<QScrollBar>(*frame, QStringLiteral("SlideClr(0)"))->setValue(10);
    EXPECT_EQ(Named<ShapeWidget>(*frame, QStringLiteral("Shape2(8)"))->fillColor(),
              QColor(10, 0, 0));
    Named<QScrollBar>(*frame, QStringLiteral("SlideClr(1)"))->setValue(20);
    Named<QScrollBar>(*frame, QStringLiteral("SlideClr(2)"))->setValue(30);
    EXPECT_EQ(Named<ShapeWidget>(*frame, QStringLiteral("Shape2(8)"))->fillColor(),
              QColor(10, 20, 30));
    EXPECT_EQ(sampleColour(), QColor(10, 20, 30));
    const auto f = page->textFormat();
    EXPECT_EQ(f.Red, 10);
    EXPECT_EQ(f.Green, 20);
    EXPECT_EQ(f.Blue, 30);
}

TEST_F(FormatPageTest, AsksForGreenWithItsCurrentValue) {
    // A value other than the starting 0 shows that the prompt offers the slider's present
    // position.
    Named<QScrollBar>(*frame, QStringLiteral("SlideClr(1)"))->setValue(42);
    host.inputAnswers = {QStringLiteral("200")};
    Named<QPushButton>(*frame, QStringLiteral("Command10(1)"))->click();
    // Stops the test here if no prompt came, since indexing an empty list below would be
    // undefined.
    ASSERT_EQ(host.inputs.size(), 1u);
    EXPECT_EQ(host.inputs[0].prompt,
              "Please enter the Green color value (a integer value between 0 and 255).");
    EXPECT_EQ(host.inputs[0].title, "Set Color Value");
    EXPECT_EQ(host.inputs[0].defaultAnswer, "42");
    EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(1)"))->value(), 200);
    EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(0)"))->value(), 0);
    EXPECT_EQ(Named<ShapeWidget>(*frame, QStringLiteral("Shape2(8)"))->fillColor(),
              QColor(0, 200, 0));
    EXPECT_EQ(sampleColour(), QColor(0, 200, 0));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FormatPageTest, DefaultAnswerAfterStartUpIsZero) {
    host.inputAnswers = {QString()};
    Named<QPushButton>(*frame, QStringLiteral("Command10(2)"))->click();
    ASSERT_EQ(host.inputs.size(), 1u);
    EXPECT_EQ(host.inputs[0].prompt,
              "Please enter the Blue color value (a integer value between 0 and 255).");
    EXPECT_EQ(host.inputs[0].defaultAnswer, "0");
}

// One typed answer and the slider value it should lead to.
struct ColourAnswer {
    const char* typed;
    int value;  // -1: refused with the message
};

// Found by GoogleTest through the parameter's namespace, so a failing case is shown as its text
// and result instead of raw bytes.
void PrintTo(const ColourAnswer& c, std::ostream* os) {
    *os << '"' << c.typed << "\" -> " << c.value;
}

// Each case gets its own SetUp, so no slider position or message carries over from the previous
// answer.
class ColourAnswerTest : public FormatPageTest,
                         public ::testing::WithParamInterface<ColourAnswer> {};

// Halves go to the even neighbour: 12.5 gives 12, while 13.5 gives 14. The range holds for the
// rounded number, so 255.4 is accepted as 255 and 255.5, which rounds to 256, is refused.
TEST_P(ColourAnswerTest, AcceptsByTheTestAndRoundsHalvesToEven) {
    const ColourAnswer c = GetParam();
    Named<QScrollBar>(*frame, QStringLiteral("SlideClr(0)"))
        ->setValue(77);  // so that an accepted 0 shows
    host.inputAnswers = {QString::fromUtf8(c.typed)};
    Named<QPushButton>(*frame, QStringLiteral("Command10(0)"))->click();
    if (c.value >= 0) {
        EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(0)"))->value(), c.value);
        EXPECT_EQ(Named<ShapeWidget>(*frame, QStringLiteral("Shape2(8)"))->fillColor(),
                  QColor(c.value, 0, 0));
        EXPECT_TRUE(host.messages.empty());
    } else {
        // A refused answer must leave the slider where it stood and not clamp to the nearer end.
        EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(0)"))->value(), 77);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, kRefusal);
        EXPECT_EQ(host.messages[0].title, "Plinthar Graphic Setup Wizard");
        EXPECT_EQ(host.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(host.messages[0].icon, MsgIcon::None);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ColourAnswerTest,
                         ::testing::Values(ColourAnswer{"128", 128}, ColourAnswer{"12.5", 12},
                                           ColourAnswer{"13.5", 14}, ColourAnswer{"254.5", 254},
                                           ColourAnswer{"-0.4", 0}, ColourAnswer{"255.4", 255},
                                           ColourAnswer{"0", 0}, ColourAnswer{" 64 ", 64},
                                           ColourAnswer{"-1", -1}, ColourAnswer{"256", -1},
                                           ColourAnswer{"300", -1}, ColourAnswer{"abc", -1},
                                           ColourAnswer{"12abc", -1},
                                           // Above -1 and below 256, but rounding outside 0 to 255.
                                           ColourAnswer{"-0.6", -1}, ColourAnswer{"255.5", -1},
                                           ColourAnswer{"255.9", -1}));

// Unlike "abc", which is refused with a message, an empty answer ends the exchange silently.
TEST_F(FormatPageTest, EmptyAnswerChangesNothing) {
    Named<QScrollBar>(*frame, QStringLiteral("SlideClr(0)"))->setValue(77);
    host.inputAnswers = {QString()};
    Named<QPushButton>(*frame, QStringLiteral("Command10(0)"))->click();
    EXPECT_EQ(host.inputs.size(), 1u);
    EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(0)"))->value(), 77);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FormatPageTest, ReadsTheNumberInTheUsersLocale) {
    // Set after SetUp has built the page under US English, so the answer has to be read with the
    // locale in force at the click. TearDown restores the saved one.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    host.inputAnswers = {QStringLiteral("12,5"), QStringLiteral("254,5")};
    Named<QPushButton>(*frame, QStringLiteral("Command10(0)"))->click();
    EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(0)"))->value(), 12);
    Named<QPushButton>(*frame, QStringLiteral("Command10(0)"))->click();
    EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(0)"))->value(), 254);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FormatPageTest, ARefusedAnswerCanBeFollowedByAGoodOne) {
    host.inputAnswers = {QStringLiteral("999"), QStringLiteral("99")};
    Named<QPushButton>(*frame, QStringLiteral("Command10(2)"))->click();
    Named<QPushButton>(*frame, QStringLiteral("Command10(2)"))->click();
    EXPECT_EQ(host.messageTexts(), QStringList{kRefusal});
    EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(2)"))->value(), 99);
    // The second prompt still offers 0, so the refused 999 was not kept as a value. The single
    // message above also shows that 99 raised none.
    EXPECT_EQ(host.inputs[1].defaultAnswer, "0");
}

}  // namespace
}  // namespace wizard

namespace wizard {
namespace {

TEST_F(FormatPageTest, ArrowKeysMoveAColourTheWayTheyPoint) {
    frame->show();
    QTest::keyClick(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(1)")), Qt::Key_Right);
    EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(1)"))->value(),
              5);  // one small change
    EXPECT_EQ(page->textFormat().Green, 5);
    // Steps back from 5, so the test fails if both keys move the slider the same way.
    QTest::keyClick(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(1)")), Qt::Key_Left);
    EXPECT_EQ(Named<QScrollBar>(*frame, QStringLiteral("SlideClr(1)"))->value(), 0);
}

// The sample shows the menu's face at its own width, whatever narrowing the
// window font has.
TEST(FormatPageFont, TheSampleIsArialAtItsOwnWidth) {
    const QFont saved = QApplication::font();
    QFont narrow = saved;
    narrow.setStretch(90);
    QApplication::setFont(narrow);
    // Declared ahead of the frame so that it outlives the page.
    testing::ScriptedHost host;
    QWidget frame;
    new FormatPage(&frame, 15.0f, host);  // the frame owns it
    // A copy, taken before the application font is restored, so the restoring cannot alter what is
    // compared.
    const QFont sample = Named<QLabel>(frame, QStringLiteral("Label4"))->font();
    QApplication::setFont(saved);
    EXPECT_EQ(sample.family(), QStringLiteral("Arial"));
    EXPECT_EQ(sample.stretch(), int(QFont::Unstretched));
}

// The size list opens as about eight rows under its box.
TEST_F(FormatPageTest, TheSizeListOpensAsEightRowsUnderTheBox) {
    frame->show();
    // Positions and popup sizes are dependable only once the window system has shown the window,
    // so the test waits here and again for the popup.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    Named<QComboBox>(*frame, QStringLiteral("Combo1"))->showPopup();
    QAbstractItemView* view = Named<QComboBox>(*frame, QStringLiteral("Combo1"))->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // Measures in rows and not pixels, so the limits hold for any font: with rows of 20 pixels the
    // viewport may be 140 to 180 high.
    const int row = view->sizeHintForRow(0);
    EXPECT_GE(view->viewport()->height(), 7 * row);
    EXPECT_LE(view->viewport()->height(), 9 * row);
    // The mapped point is the first pixel below the box. One pixel of overlap is allowed: if that
    // point is at 300, a popup top of 299 still passes.
    EXPECT_GE(view->window()->geometry().top(),
              Named<QComboBox>(*frame, QStringLiteral("Combo1"))
                      ->mapToGlobal(
                          QPoint(0, Named<QComboBox>(*frame, QStringLiteral("Combo1"))->height()))
                      .y() -
                  1);
    Named<QComboBox>(*frame, QStringLiteral("Combo1"))->hidePopup();
}

}  // namespace
}  // namespace wizard
