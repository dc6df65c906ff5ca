// A page turned while the focus stays on the button that turned it: the
// new page's caption and first text, given to the control that has the
// focus.
#include "widgets/announcement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

TEST(AnnouncePage, TheFocusedControlSaysTheCaptionAndTheFirstText) {
    QWidget window;
    auto* page = new QGroupBox(QStringLiteral("Menu - &Caption"), &window);
    auto* hidden = new QLabel(QStringLiteral("Not shown"), page);
    hidden->hide();
    new QLabel(QString(), page);  // a label without text says nothing
    new QLabel(QStringLiteral("What Caption would you\nlike your program to have?"), page);
    new QLabel(QStringLiteral("A caption can help ..."), page);
    auto* next = new QPushButton(QStringLiteral("Next >"), &window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    next->setFocus();

    const QString said =
        QStringLiteral("Menu - Caption: What Caption would you like your program to have?");
    EXPECT_EQ(widgets::PageAnnouncement(*page), said);

    // The event itself is read on the accessibility bus (the walk of the
    // real program): the offscreen platform has none to hear it.
    widgets::AnnouncePage(*page);
    EXPECT_EQ(next->accessibleDescription(), said);
}

}  // namespace
