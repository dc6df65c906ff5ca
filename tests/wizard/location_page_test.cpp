// Page 2's options by the keyboard: the arrows step through them and come
// back to the middle.
#include "wizard/pages/location_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "support/named.h"

namespace wizard {
namespace {

TEST(LocationPageKeys, ArrowsStepRoundEveryPlaceAndBackToTheMiddle) {
    QWidget frame;
    frame.resize(400, 420);
    LocationPage page(&frame, 15.0f);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const auto option = [&frame](int i) {
        return test_support::Named<QRadioButton>(frame, test_support::Indexed("Option1", i));
    };
    option(0)->setFocus();

    struct Step {
        Qt::Key key;
        int selected;
        const char* label;
    };
    // Applied in order, each from where the last one left off.
    const Step steps[] = {
        {Qt::Key_Right, 1, "Top Left Corner"},    {Qt::Key_Down, 2, "Top Right Corner"},
        {Qt::Key_Right, 3, "Bottom Left Corner"}, {Qt::Key_Down, 4, "Bottom Right Corner"},
        {Qt::Key_Right, 0, "Middle of Screen"},   {Qt::Key_Up, 4, "Bottom Right Corner"},
        {Qt::Key_Left, 3, "Bottom Left Corner"},  {Qt::Key_Up, 2, "Top Right Corner"},
        {Qt::Key_Left, 1, "Top Left Corner"},     {Qt::Key_Up, 0, "Middle of Screen"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_TRUE(option(step.selected)->isChecked());
        EXPECT_TRUE(option(step.selected)->hasFocus());
        EXPECT_EQ(test_support::Named<QLabel>(frame, QStringLiteral("PosiLabel"))->text(),
                  step.label);
    }
}

}  // namespace
}  // namespace wizard
