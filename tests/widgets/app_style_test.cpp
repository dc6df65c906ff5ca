// The application's style: a focus mark on scroll bars and lists, drop-down
// lists that open as a short list under their box, and frame captions that
// sit in the border line.
#include "widgets/app_style.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/support/frame_parts.h"

namespace widgets {
namespace {

// A window with the control under test and a button to take the focus away.
class StyleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(dynamic_cast<AppStyle*>(QApplication::style()), nullptr)
            << "the test suite runs with the application's style";
        layout = new QVBoxLayout(&window);
        other = new QPushButton(QStringLiteral("Other"), &window);
        layout->addWidget(other);
    }

    void Show() {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // How `control` looks with the focus and without it.
    std::pair<QImage, QImage> Looks(QWidget* control) {
        control->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(control->hasFocus());
        const QImage focused = control->grab().toImage();
        other->setFocus(Qt::OtherFocusReason);
        EXPECT_FALSE(control->hasFocus());
        return {focused, control->grab().toImage()};
    }

    QWidget window;
    QVBoxLayout* layout = nullptr;
    QPushButton* other = nullptr;
};

TEST_F(StyleTest, AScrollBarWithTheFocusIsMarked) {
    auto* bar = new QScrollBar(Qt::Horizontal, &window);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setFixedSize(200, 17);
    layout->addWidget(bar);
    Show();
    const auto [focused, plain] = Looks(bar);
    EXPECT_NE(focused, plain);
    // The mark runs along the edge in the highlight colour.
    const QRgb mark = bar->palette().color(QPalette::Highlight).rgb();
    EXPECT_EQ(focused.pixel(100, 0), mark);
    EXPECT_NE(plain.pixel(100, 0), mark);
}

// Round the whole list, not only its current row, which may be scrolled
// out of sight.
TEST_F(StyleTest, AListWithTheFocusIsMarked) {
    auto* list = new QListWidget(&window);
    list->addItems({QStringLiteral("a.bmp"), QStringLiteral("b.bmp")});
    list->setFixedSize(120, 80);
    layout->addWidget(list);
    Show();
    const auto [focused, plain] = Looks(list);
    EXPECT_NE(focused, plain);
    const QRgb mark = list->palette().color(QPalette::Highlight).rgb();
    EXPECT_EQ(focused.pixel(60, 0), mark);
    EXPECT_NE(plain.pixel(60, 0), mark);
}

TEST_F(StyleTest, ADropDownListOpensAsAShortListUnderItsBox) {
    auto* combo = new QComboBox(&window);
    for (int size = 4; size <= 72; ++size) combo->addItem(QString::number(size));
    combo->setMaxVisibleItems(8);
    combo->setCurrentIndex(6);
    layout->addWidget(combo);
    Show();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const int row = view->sizeHintForRow(0);
    EXPECT_LE(view->viewport()->height(), 9 * row);
    EXPECT_GE(view->viewport()->height(), 7 * row);
    const int boxBottom = combo->mapToGlobal(QPoint(0, combo->height())).y();
    EXPECT_GE(view->window()->geometry().top(), boxBottom - 1);
    combo->hidePopup();
}

TEST_F(StyleTest, AFramesBorderRunsThroughTheMiddleOfItsCaption) {
    auto* frame = new QGroupBox(QStringLiteral("Text Color"), &window);
    frame->setFixedSize(160, 120);
    layout->addWidget(frame);
    Show();
    const auto [border, caption] = testing::PartsOf(frame);
    EXPECT_EQ(border.top(), caption.center().y());
    EXPECT_GT(caption.left(), border.left() + 2);  // the line shows left of the caption

    // Drawn: the border's line in the shadow colour left and right of the
    // caption, not across it.
    const QImage drawn = frame->grab().toImage();
    const QRgb line = frame->palette().color(QPalette::Dark).rgb();
    EXPECT_EQ(drawn.pixel(border.left() + 1, border.top()), line);
    EXPECT_EQ(drawn.pixel(border.right() - 4, border.top()), line);
    int crossing = 0;
    for (int x = caption.left(); x <= caption.right(); ++x)
        if (drawn.pixel(x, border.top()) == line) ++crossing;
    EXPECT_LT(crossing, caption.width() / 4);
}

}  // namespace
}  // namespace widgets
