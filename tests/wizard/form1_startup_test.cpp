// The start-up sequence: the state it leaves, the proposals it makes, where
// the window stands.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "support/named.h"
#include "support/wizard_fixture.h"
#include "widgets/controls.h"
#include "wizard/controls/file_lists.h"
#include "wizard/controls/highlight_strip.h"
#include "wizard/pages/format_page.h"
#include "wizard/pages/settings_page.h"
#include "wizard/support/stage_at.h"

using test_support::Indexed;
using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

using StartUp = WizardFixture;

TEST_F(StartUp, ShowsTheWelcomePageUntouched) {
    Start();
    EXPECT_EQ(form->windowTitle(), "Setup Wizard - Step 0 of 12");
    EXPECT_EQ(VisiblePage(), 0);
    EXPECT_FALSE(Named<QPushButton>(*form, QStringLiteral("Command1(0)"))->isEnabled());
    EXPECT_TRUE(Named<QPushButton>(*form, QStringLiteral("Command1(1)"))->isEnabled());
    EXPECT_EQ(StageAt(*form), 0);
    EXPECT_EQ(form->state().ButtNo, 1);
    EXPECT_EQ(form->state().MaxButt, -1);
    EXPECT_FALSE(form->state().Dirty);
    EXPECT_EQ(form->helpFile(), "D:\\\\Plinhelp.hlp");
}

// The pages after the Welcome page are built when first shown: each shows
// what start-up gives it, whenever that is.
TEST_F(StartUp, EachPageShowsStartUpsValuesWhenFirstSeen) {
    Start();
    WalkTo(1);
    EXPECT_EQ(Named<DirList>(*form, QStringLiteral("Dir1"))->path(), "D:\\");
    EXPECT_EQ(Named<FileList>(*form, QStringLiteral("File1"))->path(), "D:\\");
    Next();
    EXPECT_TRUE(Named<QRadioButton>(*form, QStringLiteral("Option1(0)"))->isChecked());
    EXPECT_EQ(Named<QLabel>(*form, QStringLiteral("PosiLabel"))->text(), "Middle of Screen");
    NextTimes(2);
    EXPECT_EQ(Named<DirList>(*form, QStringLiteral("Dir2"))->path(), "D:\\");
    EXPECT_EQ(Named<FileList>(*form, QStringLiteral("File2"))->path(), "D:\\");
    NextTimes(3);
    EXPECT_TRUE(Named<QRadioButton>(*form, QStringLiteral("Option3(0)"))->isChecked());
    Next();
    EXPECT_TRUE(Named<QCheckBox>(*form, QStringLiteral("Check1"))->isChecked());
    Named<QCheckBox>(*form, QStringLiteral("Check1"))->setChecked(false);
    Next();
    EXPECT_TRUE(Named<QRadioButton>(*form, QStringLiteral("Option4(0)"))->isChecked());
    NextTimes(2);
    ASSERT_EQ(Named<QComboBox>(*form, QStringLiteral("Combo1"))->count(), 69);
    EXPECT_EQ(Named<QComboBox>(*form, QStringLiteral("Combo1"))->itemText(0), "4");
    EXPECT_EQ(Named<QComboBox>(*form, QStringLiteral("Combo1"))->itemText(68), "72");
    EXPECT_EQ(Named<QComboBox>(*form, QStringLiteral("Combo1"))->currentText(), "10");
    Next();
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text9"))->text(), "plinthr.ini");
}

// Nothing that grows with the program's directory stands before the first
// frame: the pages that list it are built once the window has been drawn,
// before the author turns to them, with the proposals made and silent.
TEST_F(StartUp, ListsTheProgramsDirectoryOnceTheWindowIsDrawn) {
    Start({"a.bmp", "background.bmp"});
    EXPECT_EQ(form->findChild<FileList*>(QStringLiteral("File1")), nullptr);
    ShowActive();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->findChild<FileList*>(QStringLiteral("File1")) != nullptr; }));
    EXPECT_EQ(StageAt(*form), 0);
    EXPECT_FALSE(form->state().Dirty);
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text3"))->text(), "a.bmp");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(StartUp, CancelRightAwayAsksNothing) {
    Start();
    form->show();
    Named<QPushButton>(*form, QStringLiteral("Command2"))->click();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(form->isVisible());
}

struct ProposalCase {
    std::vector<std::string> bitmaps;
    QString background;  // Text1 after start-up
    QString button;      // Text3 after start-up
};

void PrintTo(const ProposalCase& c, std::ostream* os) {
    for (const auto& name : c.bitmaps) *os << name << ' ';
}

class BackgroundProposal : public WizardFixture,
                           public ::testing::WithParamInterface<ProposalCase> {};

TEST_P(BackgroundProposal, FollowsListOrder) {
    Start(GetParam().bitmaps);
    Next();
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text1"))->text(), GetParam().background);
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text3"))->text(), GetParam().button);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundProposal,
    ::testing::Values(
        // The first entry matching any word wins, not the first word.
        ProposalCase{{"a.bmp", "background.bmp", "Logo.bmp"}, "background.bmp", "a.bmp"},
        ProposalCase{{"zed.bmp", "MAINMENU.BMP"}, "MAINMENU.BMP", "MAINMENU.BMP"},
        ProposalCase{{"beta.bmp", "alpha.bmp", "logo.txt"}, "alpha.bmp", "alpha.bmp"},
        ProposalCase{{"logo", "bac.bmp"}, "bac.bmp", "bac.bmp"}, ProposalCase{{}, "", ""}));

struct PlacementCase {
    float twipp;
    QSize screenTwips;
    QSize client;   // pixels
    QPoint origin;  // pixels
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << "twipp " << c.twipp; }

class WindowPlacement : public WizardFixture,
                        public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WindowPlacement, QuarterOfTheFreeSpace) {
    host.twipp = GetParam().twipp;
    host.screenTwips = GetParam().screenTwips;
    Start({});
    EXPECT_EQ(form->size(), GetParam().client);
    EXPECT_EQ(form->pos(), GetParam().origin);
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the window can be resized";
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacement,
                         ::testing::Values(
                             // 1024 x 768 at 15: 5175 x 5295 twips; left (15360 - 5175) / 4.
                             PlacementCase{15.0f, {15360, 11520}, {345, 353}, {170, 104}},
                             // 1280 x 1024 at 12 (120 dots per inch): 4935 + 192 twips wide.
                             PlacementCase{12.0f, {15360, 12288}, {427, 441}, {213, 146}}));

// At 120 dots per inch (12 twips per pixel) the settings page is built in
// that unit from the start: the samples stand in a column, each touching the
// next, and every control of the page stands where its twips say.
// The Finishing page's strip is drawn when that page is first shown, not at
// start-up.
TEST_F(StartUp, LeavesTheFinishingStripUndrawnUntilItsPageIsShown) {
    Start();
    ShowActive();
    const auto* strip = form->findChild<HighlightStrip*>(QStringLiteral("HLBack(1)"));
    EXPECT_TRUE(!strip || !strip->surfaceMade());
    WalkToFinishing();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Named<HighlightStrip>(*form, QStringLiteral("HLBack(1)"))->surfaceMade(); }));
}

TEST_F(StartUp, BuildsTheSettingsPageInTheHostsUnit) {
    host.twipp = 12.0f;
    host.screenTwips = QSize(12288, 9216);  // 1024 x 768
    Start();
    WalkTo(9);
    const QWidget& page = *Named<QGroupBox>(*form, QStringLiteral("StageF(9)"));
    const float tops[3] = {2400, 2655, 2910};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Named<QLabel>(page, Indexed("Label3", i))->geometry(),
                  TwipsRect(240, tops[i], 855, 255, 12))
            << i;
        EXPECT_FALSE(Named<QLabel>(page, Indexed("Label3", i))->isHidden()) << i;
    }
    EXPECT_EQ(Named<QLabel>(page, QStringLiteral("Label3(1)"))->y(),
              Named<QLabel>(page, QStringLiteral("Label3(0)"))->y() +
                  Named<QLabel>(page, QStringLiteral("Label3(0)"))->height());
    EXPECT_EQ(Named<ShapeWidget>(page, QStringLiteral("Shape3(0)"))->geometry(),
              TwipsRect(120, 2280, 3855, 2055, 12));
    EXPECT_EQ(Named<QScrollBar>(page, QStringLiteral("HScroll1"))->geometry(),
              TwipsRect(120, 1920, 3855, 255, 12));
    EXPECT_EQ(Named<QRadioButton>(page, QStringLiteral("Option4(1)"))->geometry(),
              TwipsRect(1560, 720, 1215, 255, 12));
    auto* caption = Named<QGroupBox>(*form, QStringLiteral("StageF(9)"))
                        ->findChild<QLabel*>(QStringLiteral("Label1(15)"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->geometry(), TwipsRect(3360, 4080, 615, 255, 12));

    // At 12 twips a pixel the third sample's bottom, 3165 + 24 x gap,
    // passes the area's 4335 from a gap of 49.
    Named<QScrollBar>(page, QStringLiteral("HScroll1"))->setValue(48);
    EXPECT_FALSE(Named<QLabel>(page, QStringLiteral("Label3(2)"))->isHidden());
    Named<QScrollBar>(page, QStringLiteral("HScroll1"))->setValue(49);
    EXPECT_TRUE(Named<QLabel>(page, QStringLiteral("Label3(2)"))->isHidden());
    EXPECT_EQ(Named<QLabel>(page, QStringLiteral("Label3(1)"))->geometry(),
              TwipsRect(240, 2655 + 49 * 12, 855, 255, 12));
}

}  // namespace
}  // namespace wizard::testing
