// Next pressed from the keyboard on every page: the focus stays on Next,
// which then describes the page turned to, its caption and first text, for
// a screen reader (the accessibility walk hears the change on the bus).
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "support/named.h"
#include "support/wizard_fixture.h"
#include "wizard/support/stage_at.h"

using test_support::Indexed;
using test_support::Named;

namespace wizard::testing {
namespace {

class PageAnnouncement : public WizardFixture {};

TEST_F(PageAnnouncement, NextKeepsTheFocusAndDescribesEachNewPage) {
    Start();
    ShowActive();
    auto* next = Named<QPushButton>(*form, QStringLiteral("Command1(1)"));
    next->setFocus(Qt::TabFocusReason);
    for (int page = 1; page < 12; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        // One button: no other after it.
        if (page == 9) Named<QCheckBox>(*form, QStringLiteral("Check1"))->setChecked(false);
        QTest::keyClick(next, Qt::Key_Space);
        ASSERT_EQ(StageAt(*form), page);
        EXPECT_EQ(QApplication::focusWidget(), next);
        const QString caption = Named<QGroupBox>(*form, Indexed("StageF", page))->title();
        EXPECT_TRUE(next->accessibleDescription().startsWith(caption + QStringLiteral(": ")))
            << next->accessibleDescription().toStdString();
        EXPECT_GT(next->accessibleDescription().size(), caption.size() + 2);
    }
    // Back, too, tells the page it returns to.
    auto* back = Named<QPushButton>(*form, QStringLiteral("Command1(0)"));
    back->setFocus(Qt::TabFocusReason);
    QTest::keyClick(back, Qt::Key_Space);
    EXPECT_TRUE(back->accessibleDescription().startsWith(
        Named<QGroupBox>(*form, Indexed("StageF", 10))->title() + QStringLiteral(": ")));
}

}  // namespace
}  // namespace wizard::testing
