// The keyboard, page by page: a table of (page, focused control, key) and
// what follows (the page shown, the control that has the focus, and what
// else the key did).
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <functional>

#include "support/named.h"
#include "support/wizard_fixture.h"
#include "wizard/pages/command_page.h"
#include "wizard/pages/format_page.h"
#include "wizard/support/stage_at.h"

using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

struct KeyCase {
    const char* name;
    int page;
    const char* focus;  // objectName of the control that has the focus
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int pageAfter;
    const char* focusAfter;
    // What else the key did; empty: nothing to check beyond page and focus.
    std::function<void(Form1&, ScriptedHost&)> check;
    QString inputAnswer = {};  // queued for an input box the key opens
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public WizardFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, DoWhatTheTableSays) {
    const KeyCase& c = GetParam();
    Start();
    ShowActive();
    WalkTo(c.page);
    auto* focus = form->findChild<QWidget*>(QLatin1String(c.focus));
    ASSERT_NE(focus, nullptr) << c.focus;
    focus->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), focus);
    if (!c.inputAnswer.isNull()) host.inputAnswers.push_back(c.inputAnswer);

    QTest::keyClick(focus, c.key, c.modifiers);

    EXPECT_EQ(StageAt(*form), c.pageAfter);
    EXPECT_TRUE(form->isVisible());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focusAfter);
    if (c.check) c.check(*form, host);
}

void NothingAsked(Form1&, ScriptedHost& host) {
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.inputs.empty());
}

void AskedForAColourValue(Form1&, ScriptedHost& host) {
    ASSERT_EQ(host.inputs.size(), 1u);
    EXPECT_EQ(host.inputs[0].title, QStringLiteral("Set Color Value"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Keys,
    ::testing::Values(
        // A mnemonic takes the focus to its button: the next Enter or Space
        // goes the same way.
        KeyCase{"alt_n_from_back", 2, "Command1(0)", Qt::Key_N, Qt::AltModifier, 3, "Command1(1)",
                NothingAsked},
        KeyCase{"alt_b_from_next", 2, "Command1(1)", Qt::Key_B, Qt::AltModifier, 1, "Command1(0)",
                NothingAsked},
        KeyCase{"enter_on_next", 3, "Command1(1)", Qt::Key_Return, Qt::NoModifier, 4, "Command1(1)",
                NothingAsked},
        KeyCase{"space_on_back", 3, "Command1(0)", Qt::Key_Space, Qt::NoModifier, 2, "Command1(0)",
                NothingAsked},
        // Back disabled on the Welcome page: the focus moves on to Next.
        KeyCase{"alt_b_to_the_welcome_page", 1, "Text1", Qt::Key_B, Qt::AltModifier, 0,
                "Command1(1)", NothingAsked},
        // The Finishing page gives Finish the focus, as its entry says.
        KeyCase{"alt_n_to_the_last_page", 11, "Combo1", Qt::Key_N, Qt::AltModifier, 12, "Command7",
                NothingAsked},
        // Enter never presses Cancel, and does nothing in a one-line box.
        KeyCase{"enter_on_cancel", 3, "Command2", Qt::Key_Return, Qt::NoModifier, 3, "Command2",
                NothingAsked},
        KeyCase{"enter_in_a_text_box", 3, "Text2", Qt::Key_Return, Qt::NoModifier, 3, "Text2",
                NothingAsked},
        // A focused push button takes Enter as it takes Space.
        KeyCase{"enter_on_a_value_button", 11, "Command10(0)", Qt::Key_Return, Qt::NoModifier, 11,
                "Command10(0)", AskedForAColourValue, QString("")},
        KeyCase{"space_on_a_value_button", 11, "Command10(2)", Qt::Key_Space, Qt::NoModifier, 11,
                "Command10(2)", AskedForAColourValue, QString("")},
        // The target options are in the Tab chain after the command box.
        KeyCase{"tab_from_the_command_box", 5, "Text4", Qt::Key_Tab, Qt::NoModifier, 5,
                "Option6(0)", NothingAsked},
        KeyCase{"backtab_to_the_command_box", 5, "Option6(0)", Qt::Key_Backtab, Qt::NoModifier, 5,
                "Text4", NothingAsked},
        KeyCase{"down_moves_the_target", 5, "Option6(0)", Qt::Key_Down, Qt::NoModifier, 5,
                "Option6(1)",
                [](Form1& f, ScriptedHost& host) {
                    EXPECT_TRUE(Named<QRadioButton>(f, QStringLiteral("Option6(1)"))->isChecked());
                    EXPECT_TRUE(host.messages.empty());  // an empty command is not switched
                }},
        KeyCase{"right_widens_the_gap", 9, "HScroll1", Qt::Key_Right, Qt::NoModifier, 9, "HScroll1",
                [](Form1& f, ScriptedHost&) {
                    EXPECT_EQ(Named<QScrollBar>(f, QStringLiteral("HScroll1"))->value(), 1);
                }},
        KeyCase{"down_picks_the_other_ending", 7, "Option3(0)", Qt::Key_Down, Qt::NoModifier, 7,
                "Option3(1)",
                [](Form1& f, ScriptedHost&) {
                    EXPECT_TRUE(Named<QRadioButton>(f, QStringLiteral("Option3(1)"))->isChecked());
                }},
        KeyCase{"space_clears_add_another", 8, "Check1", Qt::Key_Space, Qt::NoModifier, 8, "Check1",
                [](Form1& f, ScriptedHost&) {
                    EXPECT_FALSE(Named<QCheckBox>(f, QStringLiteral("Check1"))->isChecked());
                }}));

}  // namespace
}  // namespace wizard::testing
