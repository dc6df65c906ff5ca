// The whole wizard walked with the real widgets, then Finish: the file it
// writes, the bitmaps it copies and the messages it shows, in their order.
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include "support/named.h"
#include "wizard/pages/command_page.h"
#include "wizard/pages/format_page.h"
#include "wizard/support/finish_fixture.h"
#include "wizard/support/stage_at.h"

using test_support::Indexed;
using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

// The carriage returns are part of the message and the comparison is exact. The walk clicks an
// Option5 button twice and expects this text twice, both times before Finish.
const QString kCommandCreated = QStringLiteral(
    "Plinthar Setup Wizard has created your\rcommand.\r\r"
    "Please note that this command will be blank\r"
    "if you chose to create an Exit button.");
// Expected once for the whole Finish, although the gap goes down in three steps.
const QString kGapReduced = QStringLiteral(
    "Gap between buttons has been reduced\rto attempt to place buttons fully on background.");
const QString kSaved = QStringLiteral("Menu successfully created and saved.");

class FinishWalkTest : public FinishFixture {
  protected:
    // A name that is not in the list gives a negative row and fails here. The ASSERT leaves only
    // this helper, so the calling test runs on and its own later checks fail too. The click goes
    // to the viewport because that is the widget that receives a list's mouse events.
    void ClickFile(FileList* list, const QString& name) {
        const int row = list->findRow(name);
        ASSERT_GE(row, 0) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
    }
    // Return is pressed between lines and not after the last one, so a single entry for a
    // QLineEdit sends no Return at all, and two lines for a QPlainTextEdit send exactly one.
    void Type(QWidget* box, const QStringList& lines) {
        box->setFocus();
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, lines[i]);
        }
    }
};

// Every click assumes that the wizard stands on the right page, so the walk checks the page, the
// button number or a widget's state with ASSERTs at its turning points and stops there if it has
// gone astray. The results of Finish are mostly checked with EXPECT, so that one mismatch does not
// hide the others.
TEST_F(FinishWalkTest, ThreeButtonsFromAnotherDirectoryGiveTheGoldenFileAndTheirCopies) {
    // The row of 120 + 130 + 110 pixels fits on 400 only at a gap of 12.
    Bitmap("back.bmp", 400, 300, QColor(10, 20, 30));
    // The three sets differ on purpose: play has u, d and o files, info lacks the o and exit lacks
    // the d. Each file has a colour of its own, so a copy stored under the wrong name shows up
    // when the bytes are compared.
    Bitmap("playu.bmp", 120, 40, QColor(200, 0, 0));
    Bitmap("playd.bmp", 120, 40, QColor(150, 0, 0));
    Bitmap("playo.bmp", 120, 40, QColor(250, 0, 0));
    Bitmap("infou.bmp", 130, 50, QColor(0, 200, 0));
    Bitmap("infod.bmp", 130, 50, QColor(0, 150, 0));
    Bitmap("exitu.bmp", 110, 30, QColor(0, 0, 200));
    Bitmap("exito.bmp", 110, 30, QColor(0, 0, 250));
    Bitmap("playx.bmp", 120, 40);  // no variant of anything: never copied
    Form1& f = Start();
    ASSERT_EQ(f.logicalDpiY(), 96) << "the golden file's font size assumes 96 dots per inch";

    ClickNext();  // Menu - Background
    Named<DirList>(f, QStringLiteral("Dir1"))->setPath(QStringLiteral("C:\\art"));
    ClickFile(Named<FileList>(f, QStringLiteral("File1")), QStringLiteral("back.bmp"));
    ClickNext();  // Menu - Location
    QTest::mouseClick(Named<QRadioButton>(f, QStringLiteral("Option1(3)")), Qt::LeftButton);
    ASSERT_TRUE(Named<QRadioButton>(f, QStringLiteral("Option1(3)"))->isChecked());
    ClickNext();  // Menu - Caption
    Type(Named<QLineEdit>(f, QStringLiteral("Text2")), {QStringLiteral("Our CD Men")});
    Named<QLineEdit>(f, QStringLiteral("Text2"))->insert(QStringLiteral("\u00FC"));
    ClickNext();

    // Button 1: a typed command and a description of two lines.
    Named<DirList>(f, QStringLiteral("Dir2"))->setPath(QStringLiteral("C:\\art"));
    // Only the u file is picked by hand; playd.bmp and playo.bmp must still be among the copies at
    // the end.
    ClickFile(Named<FileList>(f, QStringLiteral("File2")), QStringLiteral("playu.bmp"));
    ClickNext();
    Type(Named<QLineEdit>(f, QStringLiteral("Text4")), {QStringLiteral("\\SETUP\\SETUP.EXE")});
    ClickNext();
    Type(Named<QPlainTextEdit>(f, QStringLiteral("Text6")),
         {QStringLiteral("Installs the program"), QStringLiteral("onto your computer")});
    ClickNext();
    ClickNext();  // stays up
    // While this box stays checked, Next leads on to another button. It is cleared for button 3,
    // which ends the round with MaxButt at 3.
    ASSERT_TRUE(Named<QCheckBox>(f, QStringLiteral("Check1"))->isChecked());
    ClickNext();

    // Back from button 2's first page shows button 1 again, and Next returns.
    ASSERT_EQ(f.state().ButtNo, 2);
    ClickBack();
    ASSERT_EQ(StageAt(f), 8);
    ASSERT_EQ(f.state().ButtNo, 1);
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text3"))->text(), QStringLiteral("playu.bmp"));
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text4"))->text(),
              QStringLiteral("\\SETUP\\SETUP.EXE"));
    ClickNext();

    // Button 2: an internet site, composed on the command page.
    ASSERT_EQ(f.state().ButtNo, 2);
    // Dir2 is not set again: the directory chosen for button 1 has to hold still, or the file
    // would not be found in the list.
    ClickFile(Named<FileList>(f, QStringLiteral("File2")), QStringLiteral("infou.bmp"));
    ClickNext();
    // The answer must be queued before the click, because the click itself asks for it and Text4
    // is read straight afterwards.
    host_.inputAnswers.push_back(QStringLiteral("http://www.example.com/"));
    QTest::mouseClick(Named<QRadioButton>(f, QStringLiteral("Option5(2)")), Qt::LeftButton);
    ASSERT_EQ(Named<QLineEdit>(f, QStringLiteral("Text4"))->text(),
              QStringLiteral("http://www.example.com/"));
    ClickNext();
    Type(Named<QPlainTextEdit>(f, QStringLiteral("Text6")), {QStringLiteral("Visit our site")});
    ClickNext();
    ClickNext();
    ClickNext();

    // Button 3: the exit button, which also closes the menu.
    ASSERT_EQ(f.state().ButtNo, 3);
    ClickFile(Named<FileList>(f, QStringLiteral("File2")), QStringLiteral("exitu.bmp"));
    ClickNext();
    QTest::mouseClick(Named<QRadioButton>(f, QStringLiteral("Option5(3)")), Qt::LeftButton);
    ASSERT_EQ(Named<QLineEdit>(f, QStringLiteral("Text4"))->text(), QString());
    ClickNext();
    Type(Named<QPlainTextEdit>(f, QStringLiteral("Text6")), {QStringLiteral("Leave the menu")});
    ClickNext();
    QTest::mouseClick(Named<QRadioButton>(f, QStringLiteral("Option3(1)")), Qt::LeftButton);
    ClickNext();
    QTest::mouseClick(Named<QCheckBox>(f, QStringLiteral("Check1")), Qt::LeftButton);
    ASSERT_FALSE(Named<QCheckBox>(f, QStringLiteral("Check1"))->isChecked());
    ClickNext();

    // Buttons - Settings: a row, gap 15.
    ASSERT_EQ(StageAt(f), 9);
    ASSERT_EQ(f.state().MaxButt, 3);
    QTest::mouseClick(Named<QRadioButton>(f, QStringLiteral("Option4(1)")), Qt::LeftButton);
    ASSERT_TRUE(Named<QRadioButton>(f, QStringLiteral("Option4(1)"))->isChecked());
    Named<QScrollBar>(f, QStringLiteral("HScroll1"))->setValue(15);
    ClickNext();

    Type(Named<QPlainTextEdit>(f, QStringLiteral("Text7")),
         {QStringLiteral("Welcome"), QStringLiteral("to the CD")});
    // Leaves the Text7 page and enters it again with its two lines already typed; the second Next
    // then moves on.
    ClickBack();
    ClickNext();
    ClickNext();

    // Accessory text: 14 points, bold, colour typed in the three boxes.
    Named<QComboBox>(f, QStringLiteral("Combo1"))
        ->setCurrentIndex(
            Named<QComboBox>(f, QStringLiteral("Combo1"))->findText(QStringLiteral("14")));
    QTest::mouseClick(Named<QRadioButton>(f, QStringLiteral("oStyle(1)")), Qt::LeftButton);
    // Three different numbers, one for each Command10 button, so that mixed-up boxes would give
    // another colour.
    for (const char* value : {"200", "100", "50"}) host_.inputAnswers.push_back(value);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(Named<QPushButton>(f, Indexed("Command10", i)), Qt::LeftButton);
    ClickNext();

    ASSERT_EQ(StageAt(f), 12);
    ASSERT_EQ(Named<QLineEdit>(f, QStringLiteral("Text9"))->text(), QStringLiteral("plinthr.ini"));
    // The target directory is still empty here, so whatever is found in it later was put there by
    // Finish.
    ASSERT_TRUE(Contents(d_.path()).empty());
    const std::size_t before = host_.messages.size();
    // Made after the slider was set to 15 and before Finish, so it records only the changes that
    // Finish makes.
    QSignalSpy gapSteps(Named<QScrollBar>(f, QStringLiteral("HScroll1")),
                        &QScrollBar::valueChanged);
    Finish();

    EXPECT_EQ(host_.messageTexts(),
              (QStringList{kCommandCreated, kCommandCreated, kGapReduced, kSaved}));
    // Splits the list above: the first two messages belong to the walk, the last two to Finish.
    EXPECT_EQ(before, 2u);
    for (const RecordedMessage& m : host_.messages) {
        EXPECT_EQ(m.title, QStringLiteral("Plinthar Graphic Setup Wizard"));
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_EQ(m.icon, MsgIcon::None);
    }
    EXPECT_EQ(host_.beeps, 0) << "the gap message stands in for the beep";

    const fs::path written = d_.path() / "plinthr.ini";
    // The whole file is compared, so a change to any text, choice or number entered in the walk
    // may need the golden file changed with it.
    EXPECT_EQ(platform_test::ReadAll(written),
              platform_test::ReadAll(fs::path(PLINTHAR_TEST_DATA) / "finish_three_buttons.ini"));

    std::set<std::string> copied;
    for (const auto& [name, bytes] : Contents(d_.path())) {
        // Already compared with the golden file, and it has no source in art_ to be held against.
        if (name == "plinthr.ini") continue;
        copied.insert(name);
        EXPECT_EQ(bytes, platform_test::ReadAll(art_ / name)) << name;
    }
    EXPECT_EQ(copied, (std::set<std::string>{"back.bmp", "playu.bmp", "playd.bmp", "playo.bmp",
                                             "infou.bmp", "infod.bmp", "exitu.bmp", "exito.bmp"}));

    // The slider took every lowered gap, and the preview the last one.
    ASSERT_EQ(gapSteps.size(), 3);
    EXPECT_EQ(gapSteps[0][0].toInt(), 14);
    EXPECT_EQ(gapSteps[1][0].toInt(), 13);
    // At 12 the row takes 120 + 130 + 110 + 2 * 12 = 384 pixels and leaves 16 of the 400; at 13 it
    // would take 386 and leave 14.
    EXPECT_EQ(gapSteps[2][0].toInt(), 12);
    // Label3(1) beside Label3(0) at the gap of 12, in pixels of 15 twips.
    EXPECT_EQ(Named<QLabel>(f, QStringLiteral("Label3(1)"))->x(), (240 + 855 + 12 * 15) / 15);

    // Finish does not close the window: the last page stays up and Command2 now offers the way
    // out, with Alt+X as its shortcut.
    EXPECT_EQ(Named<QPushButton>(f, QStringLiteral("Command2"))->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(StageAt(f), 12);
    EXPECT_TRUE(Named<QGroupBox>(f, QStringLiteral("StageF(12)"))->isVisible());
}

}  // namespace
}  // namespace wizard::testing
