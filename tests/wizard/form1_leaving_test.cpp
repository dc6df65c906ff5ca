// Leaving the wizard: the Cancel button's question, the Exit caption, and
// the same question when the window is closed by its frame.
#include "support/named.h"
#include "support/wizard_fixture.h"
#include "wizard/support/stage_at.h"

using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

const QString kExitQuestion =
    QStringLiteral("Are you sure you wish to exit the\rWizard without saving your work?");

enum class Leave { CancelButton, WindowFrame };

struct LeaveCase {
    Leave how;
    bool turnPage;        // a page turned since start-up
    const char* caption;  // the Cancel button's caption
    int answer;           // -1: no question expected; else 1 Yes, 0 No
    bool closes;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << (c.how == Leave::CancelButton ? "Cancel button" : "window frame")
        << (c.turnPage ? ", page turned" : ", untouched") << ", caption " << c.caption
        << ", answer " << c.answer;
}

class Leaving : public WizardFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, AsksOnlyWhileWorkIsUnsaved) {
    const LeaveCase& c = GetParam();
    Start();
    form->show();
    if (c.turnPage) NextTimes(2);
    Named<QPushButton>(*form, QStringLiteral("Command2"))->setText(QString::fromLatin1(c.caption));
    if (c.answer >= 0) host.messageAnswers.push_back(c.answer ? MsgAnswer::Yes : MsgAnswer::No);

    if (c.how == Leave::CancelButton) {
        Named<QPushButton>(*form, QStringLiteral("Command2"))->click();
    } else {
        form->close();  // what the frame's close button and Alt+F4 ask for
    }

    if (c.answer >= 0) {
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, kExitQuestion);
        EXPECT_EQ(host.messages[0].title, "Plinthar Graphic Setup Wizard");
        EXPECT_EQ(host.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(host.messages[0].icon, MsgIcon::Question);
    } else {
        EXPECT_TRUE(host.messages.empty());
    }
    EXPECT_EQ(form->isVisible(), !c.closes);
    if (!c.closes) {
        // No leaves everything as it was.
        EXPECT_EQ(StageAt(*form), 2);
        EXPECT_TRUE(form->state().Dirty);
        EXPECT_EQ(VisiblePage(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Leaving,
    ::testing::Values(LeaveCase{Leave::CancelButton, false, "&Cancel", -1, true},
                      LeaveCase{Leave::CancelButton, true, "&Cancel", 1, true},
                      LeaveCase{Leave::CancelButton, true, "&Cancel", 0, false},
                      LeaveCase{Leave::CancelButton, true, "E&xit", -1, true},
                      LeaveCase{Leave::WindowFrame, false, "&Cancel", -1, true},
                      LeaveCase{Leave::WindowFrame, true, "&Cancel", 1, true},
                      LeaveCase{Leave::WindowFrame, true, "&Cancel", 0, false},
                      LeaveCase{Leave::WindowFrame, true, "E&xit", -1, true}));

}  // namespace
}  // namespace wizard::testing
