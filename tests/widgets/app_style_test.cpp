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
#include <QPlainTextEdit>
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

// Bars stacked with a shared edge, as the colour sliders are: the focused
// one's mark is not hidden under the next bar.
TEST_F(StyleTest, AFocusedScrollBarIsNotCoveredByItsNeighbour) {
    auto* stack = new QWidget(&window);
    stack->setFixedSize(200, 40);
    layout->addWidget(stack);
    QScrollBar* bars[2];
    for (int i = 0; i < 2; ++i) {
        bars[i] = new QScrollBar(Qt::Horizontal, stack);
        bars[i]->setFocusPolicy(Qt::StrongFocus);
        bars[i]->setGeometry(0, 16 * i, 200, 17);  // one row shared
    }
    Show();
    bars[0]->setFocus(Qt::TabFocusReason);
    const QImage drawn = stack->grab().toImage();
    const QRgb mark = bars[0]->palette().color(QPalette::Highlight).rgb();
    EXPECT_EQ(drawn.pixel(100, 16), mark);  // the focused bar's bottom row
}

// Round the whole list, not only its current row, which may be scrolled
// out of sight; round a multi-line box, not only by its caret. Along the
// top edge and the bottom one.
TEST_F(StyleTest, ListsAndMultiLineBoxesWithTheFocusAreMarked) {
    auto* list = new QListWidget(&window);
    list->addItems({QStringLiteral("a.bmp"), QStringLiteral("b.bmp")});
    auto* box = new QPlainTextEdit(QStringLiteral("Starts the setup"), &window);
    for (QAbstractScrollArea* control :
         {static_cast<QAbstractScrollArea*>(list), static_cast<QAbstractScrollArea*>(box)}) {
        control->setFixedSize(120, 80);
        layout->addWidget(control);
    }
    Show();
    for (QAbstractScrollArea* control :
         {static_cast<QAbstractScrollArea*>(list), static_cast<QAbstractScrollArea*>(box)}) {
        SCOPED_TRACE(control->metaObject()->className());
        const auto [focused, plain] = Looks(control);
        const QRgb mark = control->palette().color(QPalette::Highlight).rgb();
        for (const int y : {0, focused.height() - 1}) {
            EXPECT_EQ(focused.pixel(60, y), mark) << y;
            EXPECT_NE(plain.pixel(60, y), mark) << y;
        }
    }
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
