// F1 opens the built-in guide at the entry of the page in use, beside the
// wizard rather than over it.
#include <QTextBlock>
#include <QTextBrowser>

#include "support/wizard_fixture.h"
#include "wizard/support/stage_at.h"

namespace wizard::testing {
namespace {

TEST_F(WizardFixture, F1OpensTheGuideAtThePageInUseBesideTheWizard) {
    host.helpOpens = false;
    Start({});
    ShowActive();
    // At the screen's left edge, so that the test screen has room beside it.
    form->move(form->screen()->availableGeometry().topLeft());
    for (const int page : {1, 4, 7}) {
        SCOPED_TRACE(page);
        NextTimes(page - StageAt(*form));
        ASSERT_EQ(StageAt(*form), page);
        QTest::keyClick(form.get(), Qt::Key_F1);
        auto* help = form->findChild<QWidget*>(QStringLiteral("HelpWindow"));
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
        auto* text = help->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
        ASSERT_NE(text, nullptr);
        const QString top = text->cursorForPosition(QPoint(4, 4)).block().text();
        EXPECT_TRUE(top.startsWith(QStringLiteral("Step %1:").arg(page))) << top.toStdString();
        EXPECT_FALSE(help->frameGeometry().intersects(form->frameGeometry()));
        QApplication::setActiveWindow(form.get());
    }
}

}  // namespace
}  // namespace wizard::testing
