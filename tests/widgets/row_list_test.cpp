// The list of one-height rows: rows placed by arithmetic, moved through and
// scrolled a row at a time by the keys, picked by the mouse, and told to a
// screen reader row by row.
#include "widgets/row_list.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>

namespace {

// These tests drive a list of equally high rows over a string model and check it from outside: by
// keys, by mouse, through the accessibility interface and by its pixels. The fixture sizes the
// list to hold exactly ten rows, and the expected row numbers follow from that and from the
// generated texts "row 0", "row 1" and so on. The last test stands apart from the fixture and
// compares grabbed images with those of a QListView brought into the same state.
QStringList Rows(int count) {
    QStringList rows;
    for (int i = 0; i < count; ++i) rows << QStringLiteral("row %1").arg(i);
    return rows;
}

// The model is declared before the list, so the list is destroyed first and never outlives the
// rows it shows.
class RowListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        list.setModel(&model);
        // The frame is added on both sides because resize sets the outer size; the viewport then
        // holds ten whole rows.
        list.resize(160, 10 * list.rowHeight() + 2 * list.frameWidth());
        list.show();
        // A fatal failure here keeps the test body from running on a list that is not on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
    }

    int shownFirst() const { return list.indexAt(QPoint(1, 1)).row(); }
    // The whole row must lie in the viewport; a row cut by an edge counts as not shown.
    bool shown(int row) const {
        return list.viewport()->rect().contains(list.visualRect(model.index(row)));
    }

    QStringListModel model{Rows(1000)};
    widgets::RowList list;
};

TEST_F(RowListTest, KeysMoveTheCurrentRowAndKeepItInSight) {
    struct Step {
        Qt::Key key;
        int row;  // the current row after the key
    };
    // The steps run on from one another. With ten rows in sight, PageUp from 999 goes to the top
    // row of 990 to 999, and PageDown goes from 0 to 9, then nine further to 18.
    const Step steps[] = {
        {Qt::Key_Down, 1},      {Qt::Key_Up, 0},       {Qt::Key_Up, 0},     {Qt::Key_End, 999},
        {Qt::Key_Down, 999},    {Qt::Key_PageUp, 990}, {Qt::Key_Home, 0},   {Qt::Key_PageDown, 9},
        {Qt::Key_PageDown, 18}, {Qt::Key_Left, 18},    {Qt::Key_Right, 18},
    };
    for (const Step& step : steps) {
        QTest::keyClick(&list, step.key);
        EXPECT_EQ(list.currentIndex().row(), step.row) << QTest::toString(step.key);
        EXPECT_TRUE(shown(step.row)) << step.row;
    }
}

TEST_F(RowListTest, TheLastScrollShowsTheLastRowWholeAtTheBottom) {
    list.scrollTo(model.index(999));
    // The scroll bar counts rows: 1000 rows less the ten in sight leave 990 as the last top row.
    EXPECT_EQ(list.verticalScrollBar()->value(), 990);
    EXPECT_EQ(shownFirst(), 990);
    EXPECT_TRUE(shown(999));
    list.scrollTo(model.index(500), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(shownFirst(), 500);
    list.scrollTo(model.index(505));  // in sight already: nothing moves
    EXPECT_EQ(shownFirst(), 500);
}

TEST_F(RowListTest, AClickPicksTheRowUnderItAndBelowTheRowsNothing) {
    list.scrollTo(model.index(300), QAbstractItemView::PositionAtTop);
    const QRect third = list.visualRect(model.index(302));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(list.currentIndex().row(), 302);
    EXPECT_TRUE(list.selectionModel()->isSelected(model.index(302)));

    model.setStringList(Rows(3));
    const QRect last = list.visualRect(model.index(2));
    // QRect's bottom is the last pixel line inside the row, so two further down is clearly past
    // it.
    EXPECT_FALSE(list.indexAt(last.bottomLeft() + QPoint(0, 2)).isValid());
    EXPECT_EQ(list.indexAt(last.center()).row(), 2);
}

TEST_F(RowListTest, AScreenReaderIsToldEachRowAndWhichHasTheFocus) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::List);
    EXPECT_EQ(iface->childCount(), 1000);
    QAccessibleInterface* row = iface->child(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("row 7"));
    EXPECT_EQ(iface->indexOfChild(row), 7);
    EXPECT_EQ(iface->child(7), row);  // one interface a row while the rows stand

    list.setCurrentIndex(model.index(7));
    EXPECT_TRUE(row->state().focused);
    EXPECT_TRUE(row->state().selected);
    EXPECT_EQ(iface->focusChild(), row);
    EXPECT_TRUE(iface->child(500)->state().offscreen);
    const QRect onScreen = row->rect();
    // Both rect and childAt work in screen coordinates, so the centre needs no mapping.
    EXPECT_EQ(iface->childAt(onScreen.center().x(), onScreen.center().y()), row);

    // New rows: what was said of the old ones is not said again.
    QStringList other = Rows(1000);
    other[7] = QStringLiteral("seventh");
    model.setStringList(other);
    // The child is asked for afresh, since the model was reset and the earlier interface belonged
    // to the old rows.
    EXPECT_EQ(iface->child(7)->text(QAccessible::Name), QStringLiteral("seventh"));
    model.setStringList(Rows(20));
    EXPECT_EQ(iface->childCount(), 20);
    EXPECT_EQ(iface->child(20), nullptr);
}

// Rows look as the toolkit's own list draws them, in every state a row can
// be in: plain, current, selected with and without the focus, scrolled, and
// with the list disabled.
TEST(RowListLooks, RowsAreDrawnAsTheToolkitsListDrawsThem) {
    QStringListModel model(Rows(200));
    QWidget window;
    widgets::RowList rows(&window);
    QListView reference(&window);
    // This gives the reference one height for its rows, as the tested list has.
    reference.setUniformItemSizes(true);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(&rows), static_cast<QAbstractItemView*>(&reference)}) {
        view->setModel(&model);
        view->setTextElideMode(Qt::ElideMiddle);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(120, 150);
    }
    reference.move(130, 0);
    window.resize(260, 160);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct State {
        const char* what;
        int current;  // -1: none
        bool selected;
        bool focus;
        int top;
        bool enabled;
    };
    // A disabled widget cannot hold the focus, so the disabled state asks for none.
    const State states[] = {
        {"plain", -1, false, false, 0, true},
        {"current", 3, false, true, 0, true},
        {"selected, focused", 3, true, true, 0, true},
        {"selected, focus elsewhere", 3, true, false, 0, true},
        {"scrolled", 60, true, true, 55, true},
        {"disabled", 3, true, false, 0, false},
    };
    for (const State& s : states) {
        for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(&rows),
                                        static_cast<QAbstractItemView*>(&reference)}) {
            view->setEnabled(s.enabled);
            view->selectionModel()->clear();
            if (s.current >= 0)
                view->selectionModel()->setCurrentIndex(
                    model.index(s.current), s.selected ? QItemSelectionModel::ClearAndSelect
                                                       : QItemSelectionModel::NoUpdate);
            // Scrolling comes last because making a row current can itself scroll the view.
            view->scrollTo(model.index(s.top), QAbstractItemView::PositionAtTop);
        }
        // Only one widget can have the focus, so each view is grabbed while it is its turn.
        if (s.focus) {
            rows.setFocus();
            const QImage mine = rows.grab().toImage();
            reference.setFocus();
            EXPECT_EQ(mine, reference.grab().toImage()) << s.what;
        } else {
            window.setFocus();
            EXPECT_EQ(rows.grab().toImage(), reference.grab().toImage()) << s.what;
        }
    }
}

}  // namespace
