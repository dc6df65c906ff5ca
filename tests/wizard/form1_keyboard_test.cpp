// Keyboard use: Tab walks a page's controls in the order of its layout and
// then the window's buttons; the mnemonics turn the pages.
#include <QLineEdit>

#include "support/wizard_fixture.h"
#include "wizard/support/stage_at.h"

namespace wizard::testing {

using namespace widgets;
namespace {

struct TabCase {
    int page;
    QStringList order;  // from the first control of the page, once around
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << "page " << c.page; }

class TabOrder : public WizardFixture, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrder, FollowsThePageLayout) {
    Start();
    ShowActive();
    const int page = GetParam().page;
    WalkTo(page);
    QWidget* first = form->findChild<QWidget*>(GetParam().order.first());
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::OtherFocusReason);

    QStringList seen;
    for (int i = 0; i < GetParam().order.size() + 1; ++i) {
        seen << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QStringList expected = GetParam().order;
    expected << expected.first();
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TabOrder,
    ::testing::Values(
        TabCase{1, {"Text1", "File1", "Drive1", "Dir1", "Command1(0)", "Command1(1)", "Command2"}},
        // An option group is one stop, at the option selected.
        TabCase{2, {"Option1(0)", "Command1(0)", "Command1(1)", "Command2"}},
        // The target options stand in a group of their own after the box.
        TabCase{5, {"Option5(5)", "Text4", "Option6(0)", "Command1(0)", "Command1(1)", "Command2"}},
        TabCase{6, {"Text6", "Command1(0)", "Command1(1)", "Command2"}},
        TabCase{9, {"Option4(0)", "HScroll1", "Command1(0)", "Command1(1)", "Command2"}},
        TabCase{11,
                {"SlideClr(0)", "Command10(0)", "SlideClr(1)", "Command10(1)", "SlideClr(2)",
                 "Command10(2)", "Combo1", "oStyle(0)", "Check2", "Command1(0)", "Command1(1)",
                 "Command2"}},
        TabCase{8, {"Check1", "Command1(0)", "Command1(1)", "Command2"}},
        // Next is disabled on the last page.
        TabCase{12, {"Text9", "Command7", "Command1(0)", "Command2"}}));

TEST_F(WizardFixture, MnemonicsTurnThePages) {
    Start();
    ShowActive();
    QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return StageAt(*form) == 1; }));
    QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return StageAt(*form) == 2; }));
    QTest::keyClick(form.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return StageAt(*form) == 1; }));
}

}  // namespace
}  // namespace wizard::testing
