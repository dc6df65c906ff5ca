// The built-in guide: opened at a section, and beside the window it helps
// with rather than over it.
#include "widgets/help_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace widgets {
namespace {

// Checks where the help window scrolls and where it places itself, on a guide built to make both
// visible. The 200 lines before the far heading put it out of sight at first, so showing it needs
// a real scroll. The 50 lines after it leave enough text below for the heading to reach the top
// edge.
QString Guide() {
    QString html = QStringLiteral("<h3><a name=\"start\"></a>Start</h3>");
    for (int i = 0; i < 200; ++i) html += QStringLiteral("<p>Line %1</p>").arg(i);
    html += QStringLiteral("<h3><a name=\"far\"></a>Far section</h3><p>its text</p>");
    for (int i = 0; i < 50; ++i) html += QStringLiteral("<p>More %1</p>").arg(i);
    return html;
}

TEST(HelpWindow, OpensAtTheSectionAsked) {
    auto* help = new HelpWindow(nullptr, QStringLiteral("Help"), Guide());
    help->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    // Reads the paragraph under a point just inside the top left corner, so the test judges what
    // is displayed and not a scroll position.
    const auto topLine = [help] {
        return help->text()->cursorForPosition(QPoint(4, 4)).block().text();
    };
    help->showSection(QStringLiteral("far"));
    EXPECT_EQ(topLine(), QStringLiteral("Far section"));
    // An empty name leads back to the top, even after a jump further down.
    help->showSection(QString());
    EXPECT_EQ(help->text()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(topLine(), QStringLiteral("Start"));
    help->close();
}

TEST(HelpWindow, StandsBesideTheWindowNotOverIt) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(300, 300);
    auto* help = new HelpWindow(nullptr, QStringLiteral("Help"), Guide());
    help->resize(250, 250);
    struct Case {
        const char* what;
        QPoint at;
        bool right;  // the help right of the window
    };
    // In the second case the window starts 320 pixels before the right edge and is 300 wide, so
    // about 20 remain, too few for the help's 250: it has to go left.
    const Case cases[] = {
        {"room on the right", room.topLeft() + QPoint(20, 40), true},
        {"at the screen's right edge", QPoint(room.right() - 320, room.top() + 40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.move(c.at);
        help->placeBeside(&window);
        EXPECT_FALSE(help->geometry().intersects(window.geometry()));
        EXPECT_EQ(help->x() > window.x(), c.right);
        EXPECT_TRUE(room.contains(help->geometry()));
    }
    delete help;
}

}  // namespace
}  // namespace widgets
