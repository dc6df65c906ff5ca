// What Finish looks at before it copies anything: the definition file's name
// must not replace the program, a file of the menu, or a file that is no menu
// without the author's word; no two different bitmaps may land under one name;
// and no name may be one that Windows, where the menu runs, cannot hold.
#include <QCoreApplication>

#include "model/ini_name.h"
#include "support/named.h"
#include "wizard/support/finish_fixture.h"
#include "wizard/support/stage_at.h"

using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

// Tests compare whole message lists with this, so a second message of any kind after a save fails
// them.
const QString kSaved = QStringLiteral("Menu successfully created and saved.");
// A refused definition name is told in two lines split by one "\r": this sentence, then the
// reason. The sentence must hold no "\r" itself, or the split into exactly two parts fails.
const QString kUnableToWrite =
    QStringLiteral("Unable to write, please check filename entered and try again");
// Serves both as the expected start of a written file and as the start of an earlier menu placed
// in the folder. The closing "\r\n" belongs to the comparison.
const std::string kTitleLine =
    "Plinthar Graphic Setup Wizard Menu Definition File. Version: 4.0.1\r\n";

// Shared by all suites below. A test makes its bitmaps and plan first, then calls Start(),
// WalkToFinish() and Finish(), and last compares the messages and the directory with what they
// were before Finish.
class FinishChecksTest : public FinishFixture {
  protected:
    // Two buttons in a column that fits at gap 10, the first with a down image.
    MenuPlan TwoButtons() {
        // The column needs 40 + 10 + 40 = 90 of the background's 200 in height, so no complaint
        // about the layout gets in the way of the message a test waits for.
        Bitmap("back.bmp", 300, 200);
        Bitmap("playu.bmp", 100, 40);
        // No plan names this file: it belongs to button 1 because "playu.bmp" with its last "u"
        // turned to "d" gives its name. It has the size of playu.bmp, so the colour has to tell
        // the two apart when copies are compared.
        Bitmap("playd.bmp", 100, 40, Qt::red);
        Bitmap("exitu.bmp", 80, 40);
        MenuPlan plan;
        plan.gap = 10;
        plan.buttons = {{"playu.bmp", "\\PLAY.EXE", "Play", false},
                        {"exitu.bmp", "", "Leave", true}};
        return plan;
    }

    // Walks `plan` to page 12, keeps the program's directory as it then is
    // in `before_`, and presses Finish: the one message shown.
    QString FinishWithOneMessage(const MenuPlan& plan) {
        Start();
        WalkToFinish(plan);
        // Taken after the walk, so whatever differs later was done by Finish and not by the pages
        // before it.
        before_ = Contents(d_.path());
        Finish();
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // The next line therefore has to guard against an empty list itself.
        EXPECT_EQ(host_.messages.size(), 1u);
        return host_.messages.empty() ? QString() : host_.messages[0].text;
    }

    // Empty until FinishWithOneMessage() has run; a test that calls Finish() directly must take
    // its own snapshot.
    std::map<std::string, std::string> before_;
};

// --- The definition file's name and what the program's directory holds ---

enum class Outcome { Written, Refused, AskedYes, AskedNo };

struct NameCase {
    // Also becomes the end of the test's name, so it must be unique in its suite and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* what;
    std::string name;
    std::map<std::string, std::string> folder;  // the program's directory before Finish
    // When true, `folder` must not hold `name` as well, since creating the link would fail on an
    // existing file.
    bool linkToProgram;                         // the name is a link to the running program
    Outcome outcome;
    // Not looked at for Outcome::Written, where those cases pass "".
    const char* said;  // part of the refusal or the question
};

// GoogleTest finds this through the argument's namespace and prints the case's name in a failure,
// where it would otherwise dump the struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.what; }

class FinishNameTest : public FinishChecksTest, public ::testing::WithParamInterface<NameCase> {};

// The folder is filled before the snapshot, so files placed by the case count as "before". For
// AskedNo this is what proves that the file in question kept its bytes.
TEST_P(FinishNameTest, IsWrittenRefusedOrAskedAbout) {
    const NameCase& c = GetParam();
    MenuPlan plan = TwoButtons();
    plan.iniName = c.name;
    for (const auto& [name, bytes] : c.folder) d_.Write(name, bytes);
    if (c.linkToProgram)
        fs::create_symlink(QCoreApplication::applicationFilePath().toStdString(),
                           d_.path() / c.name);
    // The answer must be queued before Finish, which asks while it runs. Written and Refused queue
    // none, as they expect no question.
    if (c.outcome == Outcome::AskedYes) host_.messageAnswers = {MsgAnswer::Yes};
    if (c.outcome == Outcome::AskedNo) host_.messageAnswers = {MsgAnswer::No};
    Start();
    WalkToFinish(plan);
    const auto before = Contents(d_.path());

    Finish();
    const QStringList shown = host_.messageTexts();
    // Ends the test here if nothing was shown, because the branches below index the first message.
    ASSERT_FALSE(shown.isEmpty());
    switch (c.outcome) {
        case Outcome::Written:
            EXPECT_EQ(shown, QStringList{kSaved});
            break;
        case Outcome::Refused: {
            ASSERT_EQ(shown.size(), 1);
            // Two parts exactly: for "plin*.ini" the general sentence and then the reason with its
            // `holds "*"`. The size is asserted before lines[1] is read.
            const QStringList lines = shown[0].split(QChar('\r'));
            ASSERT_EQ(lines.size(), 2) << shown[0].toStdString();
            EXPECT_EQ(lines[0], kUnableToWrite);
            EXPECT_TRUE(lines[1].contains(QString::fromUtf8(c.said))) << lines[1].toStdString();
            break;
        }
        case Outcome::AskedYes:
        case Outcome::AskedNo: {
            const RecordedMessage& question = host_.messages[0];
            EXPECT_EQ(question.buttons, MsgButtons::YesNo);
            EXPECT_EQ(question.icon, MsgIcon::Question);
            EXPECT_TRUE(question.text.contains(QString::fromUtf8(c.said)))
                << question.text.toStdString();
            // mid(1) drops the question. After Yes the save message must be all that follows;
            // after No there must be nothing, not even a refusal.
            EXPECT_EQ(shown.mid(1),
                      c.outcome == Outcome::AskedYes ? QStringList{kSaved} : QStringList{});
            break;
        }
    }
    // Holds for every outcome: a save, a refusal and a No all leave the form on the last page.
    EXPECT_EQ(StageAt(*form_), 12);
    if (c.outcome == Outcome::Written || c.outcome == Outcome::AskedYes) {
        const std::string written = platform_test::ReadAll(d_.path() / c.name);
        // substr() cuts a shorter file to what there is without throwing, so an empty file fails
        // the comparison instead of ending the test with an exception.
        EXPECT_EQ(written.substr(0, kTitleLine.size()), kTitleLine);
        // The plan names playu.bmp alone, so this copy shows that Finish brings a button's down
        // image along.
        EXPECT_EQ(platform_test::ReadAll(d_.path() / "playd.bmp"),
                  platform_test::ReadAll(art_ / "playd.bmp"));
        // The caption is checked after a successful save and not after a refusal or a No.
        EXPECT_EQ(Named<QPushButton>(*form_, QStringLiteral("Command2"))->text(),
                  QStringLiteral("E&xit"));
    } else {
        ExpectNothingCopiedOrWritten(before);
    }
}

// Does not start with the title line, which is what makes the file something other than a menu.
const std::string kNotes = "Notes for the CD\r\n";

// An existing file is judged by its content: a title with version 3.5.2 is replaced unasked, while
// notes, an empty file or a program lead to a question. A name taken by the menu's own bitmaps is
// refused, even when the file is not there yet or differs in letter case, as "PLAYD.BMP" does from
// playd.bmp. "TheBackgroundCopiedBefore" shows that this refusal comes ahead of the question about
// replacing a file.
INSTANTIATE_TEST_SUITE_P(
    Names, FinishNameTest,
    ::testing::Values(
        NameCase{"NewName", "plinthr.ini", {}, false, Outcome::Written, ""},
        NameCase{"EarlierMenu",
                 "plinthr.ini",
                 {{"plinthr.ini", kTitleLine + "Old\r\n"}},
                 false,
                 Outcome::Written,
                 ""},
        NameCase{"MenuOfAnEarlierVersion",
                 "plinmain.ini",
                 {{"plinmain.ini",
                   "Plinthar Graphic Setup Wizard Menu Definition File. Version: 3.5.2\r\n"}},
                 false,
                 Outcome::Written,
                 ""},
        NameCase{"OtherFileReplacedOnYes",
                 "plinthr.ini",
                 {{"plinthr.ini", kNotes}},
                 false,
                 Outcome::AskedYes,
                 "\"D:\\plinthr.ini\""},
        NameCase{"OtherFileKeptOnNo",
                 "plinthr.ini",
                 {{"plinthr.ini", kNotes}},
                 false,
                 Outcome::AskedNo,
                 "\"D:\\plinthr.ini\""},
        NameCase{"EmptyFileIsNoMenu",
                 "plinthr.ini",
                 {{"plinthr.ini", ""}},
                 false,
                 Outcome::AskedNo,
                 "not a menu definition file"},
        NameCase{"ThePlayerBesideTheMenu",
                 "plinplay.exe",
                 {{"plinplay.exe", "MZ\x90"}},
                 false,
                 Outcome::AskedNo,
                 "\"D:\\plinplay.exe\""},
        NameCase{"TheRunningProgram",
                 "plinthar-setup",
                 {},
                 true,
                 Outcome::Refused,
                 "this program's own file"},
        // Another file of the same name is only asked about.
        NameCase{"AnotherProgramOfThatName",
                 "plinthar-setup",
                 {{"plinthar-setup", "#!/bin/sh\n"}},
                 false,
                 Outcome::AskedNo,
                 "\"D:\\plinthar-setup\""},
        NameCase{"TheBackgroundYetToBeCopied",
                 "back.bmp",
                 {},
                 false,
                 Outcome::Refused,
                 "the background \"C:\\art\\back.bmp\""},
        NameCase{"TheBackgroundCopiedBefore",
                 "back.bmp",
                 {{"back.bmp", "an earlier copy"}},
                 false,
                 Outcome::Refused,
                 "the background"},
        NameCase{"ADownImageInOtherLetterCase",
                 "PLAYD.BMP",
                 {},
                 false,
                 Outcome::Refused,
                 "button 1's down image \"C:\\art\\playd.bmp\""},
        NameCase{"AButtonImage", "exitu.bmp", {}, false, Outcome::Refused, "button 2's image"},
        NameCase{"Star", "plin*.ini", {}, false, Outcome::Refused, "holds \"*\""},
        NameCase{"Colon", "D:plinthr.ini", {}, false, Outcome::Refused, "holds \":\""},
        NameCase{"DeviceWithExtension", "nul.ini", {}, false, Outcome::Refused, "device NUL"},
        NameCase{"Port", "COM1", {}, false, Outcome::Refused, "device COM1"},
        NameCase{"TrailingDot", "plinthr.ini.", {}, false, Outcome::Refused, "ends in a dot"},
        NameCase{"TrailingSpace", "plinthr.ini ", {}, false, Outcome::Refused, "ends in a space"},
        NameCase{"Empty", "", {}, false, Outcome::Refused, "No file name"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.what; });

// --- Two different bitmaps under one name ---

struct ClashCase {
    // Used as the test name's ending too, under the same limits as NameCase::what.
    const char* what;
    std::vector<ButtonPlan> buttons;  // their bitmaps are made below C:\art
    // Full paths as the message shows them, with C:\art standing for the fixture's art directory.
    // The test looks for them with their quotes, so part of a path is not enough.
    const char* earlier;              // the two files the message names
    const char* later;
    // Counts from 1. It is 1 when the background is the earlier file, since the background comes
    // before every button.
    int laterButton;
};

void PrintTo(const ClashCase& c, std::ostream* out) { *out << c.what; }

class FinishClashTest : public FinishChecksTest, public ::testing::WithParamInterface<ClashCase> {};

TEST_P(FinishClashTest, LeadsToTheLaterButtonBeforeAnythingIsCopied) {
    const ClashCase& c = GetParam();
    // One set of files serves all the cases. Files that share a name differ in size, such as
    // pics/d.bmp at 50 by 20 and pics2/d.bmp at 60 by 20, so they really are different bitmaps.
    Bitmap("back.bmp", 640, 480);
    Bitmap("pics/faru.bmp", 120, 40);
    Bitmap("pics/fard.bmp", 120, 40, Qt::red);
    Bitmap("pics/faro.bmp", 120, 40, Qt::green);
    Bitmap("pics2/faru.bmp", 300, 80, Qt::blue);
    Bitmap("pics/u.bmp", 50, 20);
    Bitmap("pics/d.bmp", 50, 20, Qt::red);
    Bitmap("pics2/d.bmp", 60, 20, Qt::yellow);
    Bitmap("pics/back.bmp", 70, 20);
    MenuPlan plan;
    plan.buttons = c.buttons;

    const QString text = FinishWithOneMessage(plan);
    EXPECT_TRUE(text.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.earlier))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.later))))
        << text.toStdString();
    // The button number becomes an index: button 3 is buttons[2]. The form must have gone back to
    // that button with its entries still in place.
    ExpectButtonPagesShow(c.buttons[static_cast<std::size_t>(c.laterButton - 1)], c.laterButton);
    ExpectNothingCopiedOrWritten(before_);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, FinishClashTest,
    ::testing::Values(ClashCase{"SameNameFromTwoFolders",
                                {{"faru.bmp", "\\A.EXE", "A", false, "C:\\art\\pics"},
                                 {"faru.bmp", "\\B.EXE", "B", false, "C:\\art\\pics2"}},
                                "C:\\art\\pics\\faru.bmp",
                                "C:\\art\\pics2\\faru.bmp",
                                2},
                      // "u.bmp" has the down image "d.bmp".
                      ClashCase{"ADownImageAndAnotherButtonsImage",
                                {{"u.bmp", "\\A.EXE", "A", false, "C:\\art\\pics"},
                                 {"faru.bmp", "\\B.EXE", "B", false, "C:\\art\\pics"},
                                 {"d.bmp", "\\C.EXE", "C", false, "C:\\art\\pics2"}},
                                "C:\\art\\pics\\d.bmp",
                                "C:\\art\\pics2\\d.bmp",
                                3},
                      ClashCase{"TheBackgroundAndAButtonsImage",
                                {{"back.bmp", "\\A.EXE", "A", false, "C:\\art\\pics"}},
                                "C:\\art\\back.bmp",
                                "C:\\art\\pics\\back.bmp",
                                1}),
    [](const ::testing::TestParamInfo<ClashCase>& info) { return info.param.what; });

// Follows the clash to its end: the first Finish stops at button 2, the user picks another bitmap
// there, and the second Finish saves.
TEST_F(FinishChecksTest, AnotherBitmapForTheLaterButtonSavesBothAndTheirVariants) {
    Bitmap("back.bmp", 640, 480);
    Bitmap("pics/faru.bmp", 120, 40);
    Bitmap("pics/fard.bmp", 120, 40, Qt::red);
    Bitmap("pics/faro.bmp", 120, 40, Qt::green);
    Bitmap("pics2/faru.bmp", 300, 80, Qt::blue);
    Bitmap("pics2/farv.bmp", 300, 80, Qt::yellow);
    MenuPlan plan;
    plan.buttons = {{"faru.bmp", "\\A.EXE", "A", false, "C:\\art\\pics"},
                    {"faru.bmp", "\\B.EXE", "B", false, "C:\\art\\pics2"}};
    Start();
    WalkToFinish(plan);
    Finish();
    // Without this stop, the new name below could be typed in for the wrong button.
    ASSERT_EQ(form_->state().ButtNo, 2);

    Named<QLineEdit>(*form_, QStringLiteral("Text3"))->setText(QStringLiteral("farv.bmp"));
    // Button 2 is the last one, so page 9 follows its page 8: five clicks here and three in the
    // next loop lead back to page 12.
    for (int page = 4; page <= 8; ++page) ClickNext();
    for (int page = 9; page <= 11; ++page) ClickNext();
    ASSERT_EQ(StageAt(*form_), 12);
    Finish();
    // The host keeps messages from both presses of Finish; mid(1) skips the clash message of the
    // first.
    EXPECT_EQ(host_.messageTexts().mid(1), QStringList{kSaved});
    // filename() strips the source folder, so pics2/farv.bmp is looked for as farv.bmp beside the
    // three files from pics. Of those, fard.bmp and faro.bmp appear in no plan and are there as
    // variants of faru.bmp.
    for (const char* copied : {"pics/faru.bmp", "pics/fard.bmp", "pics/faro.bmp", "pics2/farv.bmp"})
        EXPECT_EQ(platform_test::ReadAll(d_.path() / fs::path(copied).filename()),
                  platform_test::ReadAll(art_ / copied))
            << copied;
}

TEST_F(FinishChecksTest, OneBitmapForTwoButtonsIsNoClash) {
    MenuPlan plan = TwoButtons();
    // Both buttons now point to the same file in the same folder. Sharing a name is a clash when
    // the sources differ, not when one source is used twice.
    plan.buttons[1].image = "playu.bmp";
    Start();
    WalkToFinish(plan);
    Finish();
    EXPECT_EQ(host_.messageTexts(), QStringList{kSaved});
}

// --- Bitmap names that Windows cannot hold ---

struct BadName {
    const char* what;
    bool background;  // else button 2's image
    // The bitmap is really created under this name, so the test must run on a file system that
    // accepts names such as "back?.bmp" or "a|u.bmp".
    const char* name;
    const char* said;
};

void PrintTo(const BadName& bad, std::ostream* out) { *out << bad.what; }

class FinishBitmapNameTest : public FinishChecksTest,
                             public ::testing::WithParamInterface<BadName> {};

// The file exists, so the refusal must come from its name and not from a failed search for it. One
// conditional expression picks which member of the plan receives the name.
TEST_P(FinishBitmapNameTest, IsRefusedLikeAnUnreadableBitmap) {
    const BadName& bad = GetParam();
    MenuPlan plan = TwoButtons();
    Bitmap(bad.name, 80, 40);
    (bad.background ? plan.background : plan.buttons[1].image) = bad.name;

    const QString text = FinishWithOneMessage(plan);
    EXPECT_TRUE(text.contains(QStringLiteral("\"C:\\art\\%1\" cannot be used in the menu")
                                  .arg(QString::fromUtf8(bad.name))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(bad.said))) << text.toStdString();
    // The form leads to where the bad name was entered: page 1 for the background, button 2's
    // pages for the image.
    if (bad.background) {
        EXPECT_EQ(StageAt(*form_), 1);
    } else {
        ExpectButtonPagesShow(plan.buttons[1], 2);
    }
    ExpectNothingCopiedOrWritten(before_);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FinishBitmapNameTest,
    ::testing::Values(BadName{"ButtonColon", false, "exit:u.bmp", "holds \":\""},
                      BadName{"ButtonDevice", false, "con.bmp", "device CON"},
                      BadName{"ButtonPipe", false, "a|u.bmp", "holds \"|\""},
                      BadName{"BackgroundQuestionMark", true, "back?.bmp", "holds \"?\""},
                      BadName{"BackgroundTrailingSpace", true, "back.bmp ", "ends in a space"}),
    [](const ::testing::TestParamInfo<BadName>& info) { return info.param.what; });

// --- The name box losing the focus ---

class NameBoxTest : public FinishChecksTest {
  protected:
    // Leaves Text9 focused on page 12 with `typed` as its whole text, ready for a test to take the
    // focus away.
    void TypeName(const char* typed) {
        plan_ = TwoButtons();
        Start();
        WalkToFinish(plan_);
        // A Qt widget has the keyboard focus only while its window is active, so this must come
        // before setFocus() and the check after it.
        form_->activateWindow();
        Named<QLineEdit>(*form_, QStringLiteral("Text9"))->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(Named<QLineEdit>(*form_, QStringLiteral("Text9"))->hasFocus());
        // With everything selected, the first key replaces the name already in the box; otherwise
        // the typed text would be added to it.
        Named<QLineEdit>(*form_, QStringLiteral("Text9"))->selectAll();
        QTest::keyClicks(Named<QLineEdit>(*form_, QStringLiteral("Text9")),
                         QString::fromUtf8(typed));
    }
    MenuPlan plan_;
};

// The box reports the name but does not hold the user: the focus has moved on, and the text stays
// as typed so that it can be corrected.
TEST_F(NameBoxTest, LeavingItTellsOfANameWindowsCannotHold) {
    TypeName("plin*.ini");
    QTest::keyClick(Named<QLineEdit>(*form_, QStringLiteral("Text9")), Qt::Key_Backtab);
    ASSERT_FALSE(Named<QLineEdit>(*form_, QStringLiteral("Text9"))->hasFocus());
    EXPECT_EQ(host_.messageTexts(),
              QStringList{QStringLiteral("\"plin*.ini\" holds \"*\", which Windows does not allow "
                                         "in a file name.\rPlease enter another name for the "
                                         "menu file.")});
    EXPECT_EQ(host_.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(Named<QLineEdit>(*form_, QStringLiteral("Text9"))->text(),
              QStringLiteral("plin*.ini"));
}

// "nul.ini" raises two messages where "plin*.ini" raises one. The queued No answers the first, and
// the name is still checked afterwards.
TEST_F(NameBoxTest, TheMaskQuestionComesFirst) {
    TypeName("nul.ini");
    host_.messageAnswers = {MsgAnswer::No};
    QTest::keyClick(Named<QLineEdit>(*form_, QStringLiteral("Text9")), Qt::Key_Backtab);
    const QStringList shown = host_.messageTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QString::fromUtf8(model::kIniNameQuestion));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("\"nul.ini\" names the device NUL")))
        << shown[1].toStdString();
}

TEST_F(NameBoxTest, OnTheWayToFinishOnlyFinishTellsIt) {
    TypeName("plin*.ini");
    const auto before = Contents(d_.path());
    // A mouse click on the button itself, so that the box can lose the focus on the way. The exact
    // list then shows that this added no message of its own.
    QTest::mouseClick(Named<QPushButton>(*form_, QStringLiteral("Command7")), Qt::LeftButton);
    // The same reason as on leaving the box, but after the general sentence and without the
    // request for another name.
    EXPECT_EQ(host_.messageTexts(),
              QStringList{kUnableToWrite +
                          QStringLiteral("\r\"plin*.ini\" holds \"*\", which Windows does not "
                                         "allow in a file name.")});
    ExpectNothingCopiedOrWritten(before);
}

}  // namespace
}  // namespace wizard::testing
