// TurnPage: the linear walk, the button loop and its twenty-button limit,
// the captions that name the button, and the answers carried per button.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "support/named.h"
#include "support/wizard_fixture.h"
#include "wizard/controls/file_lists.h"
#include "wizard/controls/highlight_strip.h"
#include "wizard/support/stage_at.h"

using test_support::Indexed;
using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

enum class Act { Next, Back, ClearThenNext, TickThenNext };

struct Step {
    Act act;
    int page;
    int button;
    int maxButt;
    const char* frameCaption;
    int addAnother = -1;  // Check1 on page 8: 1 ticked, 0 cleared, -1 not looked at
};

class PageTurns : public WizardFixture {
  protected:
    void Walk(const std::vector<Step>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            SCOPED_TRACE(::testing::Message() << "step " << i);
            switch (s.act) {
                case Act::Next:
                    Next();
                    break;
                case Act::Back:
                    Back();
                    break;
                case Act::ClearThenNext:
                    Named<QCheckBox>(*form, QStringLiteral("Check1"))->setChecked(false);
                    Next();
                    break;
                case Act::TickThenNext:
                    Named<QCheckBox>(*form, QStringLiteral("Check1"))->setChecked(true);
                    Next();
                    break;
            }
            ASSERT_EQ(VisiblePage(), s.page);
            EXPECT_EQ(StageAt(*form), s.page);
            EXPECT_EQ(form->state().ButtNo, s.button);
            EXPECT_EQ(form->state().MaxButt, s.maxButt);
            EXPECT_EQ(Named<QGroupBox>(*form, Indexed("StageF", s.page))->title(), s.frameCaption);
            EXPECT_EQ(form->windowTitle(),
                      QStringLiteral("Setup Wizard - Step %1 of 12").arg(s.page));
            EXPECT_EQ(Named<QPushButton>(*form, QStringLiteral("Command1(0)"))->isEnabled(),
                      s.page != 0);
            EXPECT_EQ(Named<QPushButton>(*form, QStringLiteral("Command1(1)"))->isEnabled(),
                      s.page != 12);
            if (s.page == 8) {
                EXPECT_EQ(Named<QLabel>(*form, QStringLiteral("Label1(31)"))->text(),
                          QStringLiteral("You now have a total of %1 of buttons on this menu.")
                              .arg(s.button));
            }
            if (s.addAnother >= 0) {
                EXPECT_EQ(Named<QCheckBox>(*form, QStringLiteral("Check1"))->isChecked(),
                          s.addAnother == 1);
            }
            EXPECT_TRUE(form->state().Dirty);
        }
    }
};

TEST_F(PageTurns, ButtonLoopBeforeAndAfterTheCountIsFixed) {
    Start();
    Walk({
        {Act::Next, 1, 1, -1, "Menu - Background"},
        {Act::Next, 2, 1, -1, "Menu - Location"},
        {Act::Next, 3, 1, -1, "Menu - Caption"},
        {Act::Next, 4, 1, -1, "Button 1 - Images"},
        {Act::Back, 3, 1, -1, "Menu - Caption"},
        {Act::Next, 4, 1, -1, "Button 1 - Images"},
        {Act::Next, 5, 1, -1, "Button 1 - Command"},
        {Act::Next, 6, 1, -1, "Button 1 - Description"},
        {Act::Next, 7, 1, -1, "Button 1 - Termination"},
        {Act::Next, 8, 1, -1, "Buttons - Add New", 1},
        {Act::Next, 4, 2, -1, "Button 2 - Images"},
        {Act::Next, 5, 2, -1, "Button 2 - Command"},
        {Act::Next, 6, 2, -1, "Button 2 - Description"},
        {Act::Next, 7, 2, -1, "Button 2 - Termination"},
        {Act::Next, 8, 2, -1, "Buttons - Add New", 1},
        {Act::Next, 4, 3, -1, "Button 3 - Images"},
        // Back from button 3's first page: button 2's last page, the box still
        // ticked because the count is not fixed yet.
        {Act::Back, 8, 2, -1, "Buttons - Add New", 1},
        {Act::Next, 4, 3, -1, "Button 3 - Images"},
        {Act::Back, 8, 2, -1, "Buttons - Add New", 1},
        // Fix the menu at two buttons.
        {Act::ClearThenNext, 9, 2, 2, "Buttons - Settings"},
        {Act::Back, 8, 2, 2, "Buttons - Add New", 0},
        {Act::TickThenNext, 4, 3, 2, "Button 3 - Images"},
        // Now button 2 is the last one: its box shows cleared, and Next leads
        // to the settings page.
        {Act::Back, 8, 2, 2, "Buttons - Add New", 0},
        {Act::Next, 9, 2, 2, "Buttons - Settings"},
        {Act::Next, 10, 2, 2, "Menu - Default Text"},
        {Act::Next, 11, 2, 2, "Menu - Accessory Text Format"},
        {Act::Next, 12, 2, 2, "Finishing and Saving"},
        {Act::Back, 11, 2, 2, "Menu - Accessory Text Format"},
        {Act::Next, 12, 2, 2, "Finishing and Saving"},
    });
    EXPECT_EQ(form->focusWidget(), Named<QPushButton>(*form, QStringLiteral("Command7")));
}

TEST_F(PageTurns, TwentiethButtonEndsTheLoop) {
    Start();
    NextTimes(8);  // button 1, page 8
    for (int button = 2; button <= 20; ++button) {
        ASSERT_TRUE(Named<QCheckBox>(*form, QStringLiteral("Check1"))->isChecked());
        NextTimes(5);
    }
    ASSERT_EQ(form->state().ButtNo, 20);
    ASSERT_EQ(StageAt(*form), 8);
    EXPECT_FALSE(Named<QCheckBox>(*form, QStringLiteral("Check1"))->isChecked());
    EXPECT_FALSE(Named<QCheckBox>(*form, QStringLiteral("Check1"))->isEnabled());
    Walk({
        {Act::Next, 9, 20, 20, "Buttons - Settings"},
        {Act::Back, 8, 20, 20, "Buttons - Add New", 0},
        {Act::Back, 7, 20, 20, "Button 20 - Termination"},
        {Act::Back, 6, 20, 20, "Button 20 - Description"},
        {Act::Back, 5, 20, 20, "Button 20 - Command"},
        {Act::Back, 4, 20, 20, "Button 20 - Images"},
        // Button 19 is not the last one, so its box is ticked, but it stays
        // disabled for the rest of the run.
        {Act::Back, 8, 19, 20, "Buttons - Add New", 1},
    });
    EXPECT_FALSE(Named<QCheckBox>(*form, QStringLiteral("Check1"))->isEnabled());
}

TEST_F(PageTurns, StripPagesArmTheSweep) {
    Start();
    // Start-up's turn to the Welcome page comes before the window is shown:
    // nothing armed.
    EXPECT_EQ(Named<HighlightSweep>(*form, QStringLiteral("Timer1"))->interval(), 0);
    form->show();
    Next();
    auto* sweep = Named<HighlightSweep>(*form, QStringLiteral("Timer1"));
    sweep->setTarget(5);  // so that the turn back must set it
    Back();
    EXPECT_EQ(sweep->target(), 0);
    EXPECT_EQ(Named<HighlightSweep>(*form, QStringLiteral("Timer1"))->interval(), 50);

    form->hide();
    WalkToFinishing();
    // The Finishing page arms it whether or not the window is visible.
    EXPECT_EQ(sweep->target(), 1);
    EXPECT_EQ(Named<HighlightSweep>(*form, QStringLiteral("Timer1"))->interval(), 50);
}

class ButtonAnswers : public WizardFixture {
  protected:
    void SetUp() override {
        programDir.Write("ART/artwork.bmp", "BM");
        Start({"a.bmp", "b.bmp"});
        // Button 1's pages, each seen once, then its page 4 again.
        NextTimes(7);
        for (int i = 0; i < 3; ++i) Back();
    }
    void Fill(const QString& image, const QString& command, int exitOption,
              const QString& description) {
        Named<QLineEdit>(*form, QStringLiteral("Text3"))->setText(image);
        Named<QLineEdit>(*form, QStringLiteral("Text4"))->setText(command);
        Named<QRadioButton>(*form, Indexed("Option3", exitOption))->setChecked(true);
        Named<QPlainTextEdit>(*form, QStringLiteral("Text6"))->setPlainText(description);
    }
    void ExpectShown(const QString& dir, const QString& image, const QString& command,
                     int exitOption, const QString& description) {
        EXPECT_EQ(Named<FileList>(*form, QStringLiteral("File2"))->path(), dir);
        EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text3"))->text(), image);
        EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text4"))->text(), command);
        EXPECT_TRUE(Named<QRadioButton>(*form, Indexed("Option3", exitOption))->isChecked());
        EXPECT_EQ(Named<QPlainTextEdit>(*form, QStringLiteral("Text6"))->toPlainText(),
                  description);
    }
};

TEST_F(ButtonAnswers, SavedOnLeavingAndRestoredOnReturn) {
    Fill("b.bmp", "\\SETUP.EXE", 1, "first line\nsecond line");
    NextTimes(5);  // button 2, page 4: a fresh button
    const model::ButtonEntry& one = form->state().ButtonTable[1];
    EXPECT_EQ(one.ImageDir, "D:\\");
    EXPECT_EQ(one.ImageFile, "b.bmp");
    EXPECT_EQ(one.Command, "\\SETUP.EXE");
    EXPECT_EQ(one.ExitFlag, 1);
    EXPECT_EQ(one.Description, "first line\r\nsecond line");
    EXPECT_EQ(one.Reserved, "");
    // The previous button's directory with its first bitmap proposed.
    ExpectShown("D:\\", "a.bmp", "", 0, "");

    // Button 2 takes its image from another directory; the lists of the page
    // keep pointing there when button 1 comes back.
    ASSERT_TRUE(Named<DirList>(*form, QStringLiteral("Dir2"))->setPath("D:\\ART"));
    ASSERT_EQ(Named<FileList>(*form, QStringLiteral("File2"))->listCount(), 1);
    Named<FileList>(*form, QStringLiteral("File2"))->setListIndex(0);
    Fill("artwork.bmp", "", 0, "two\n\nlines");
    Back();  // button 1, page 8
    EXPECT_EQ(form->state().ButtonTable[2].ImageDir, "D:\\ART");
    EXPECT_EQ(form->state().ButtonTable[2].Description, "two\r\n\r\nlines");
    ExpectShown("D:\\", "b.bmp", "\\SETUP.EXE", 1, "first line\nsecond line");
    EXPECT_EQ(Named<DirList>(*form, QStringLiteral("Dir2"))->path(), "D:\\ART");

    Next();  // button 2 again
    ExpectShown("D:\\ART", "artwork.bmp", "", 0, "two\n\nlines");
}

TEST_F(ButtonAnswers, EmptyImageNameKeepsWhatTheBoxHeld) {
    Fill("", "", 0, "");
    NextTimes(5);  // button 2 proposes a.bmp
    Fill("b.bmp", "", 0, "");
    Back();  // button 1 saved with no image name: the box keeps "b.bmp"
    EXPECT_EQ(form->state().ButtonTable[1].ImageFile, "");
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text3"))->text(), "b.bmp");
}

}  // namespace
}  // namespace wizard::testing
