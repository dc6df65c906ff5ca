/*
 * Draws, scrolls and selects a one-column list whose positions are computed from two numbers: the
 * row height and the scroll bar's value, which counts rows. visualRect turns a row into pixels;
 * indexAt, setSelection and paintEvent go the other way by dividing by the height. The height is
 * measured from the first row when needed and cached; inserts, resets, new layouts and font or
 * style changes set it back to 0, so that the next use measures again.
 */
#include "widgets/row_list.h"

#include <QAccessible>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "widgets/row_list_accessible.h"

namespace widgets {

RowList::RowList(QWidget* parent) : QAbstractItemView(parent) {
    // The static runs the installation once for the process, when the first list is built; the
    // comma operator supplies a value, as installFactory returns none.
    static const bool accessible = (QAccessible::installFactory(RowListAccessibleFactory), true);
    (void)accessible;
    setVerticalScrollMode(ScrollPerItem);
}

void RowList::initViewItemOption(QStyleOptionViewItem* option) const {
    QAbstractItemView::initViewItemOption(option);
    // A list's icons, not the small icons of other item views.
    if (!iconSize().isValid()) {
        const int side = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
        option->decorationSize = QSize(side, side);
    }
}

int RowList::rows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

// The result is at least 1, since other methods divide by it and 0 marks the cache as empty. An
// empty list answers with the font's height without storing it, so the first row to arrive is
// still measured by its delegate.
int RowList::rowHeight() const {
    if (rowHeight_ > 0) return rowHeight_;
    if (rows() == 0) return std::max(1, fontMetrics().height());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex first = model()->index(0, 0, rootIndex());
    rowHeight_ = std::max(1, itemDelegateForIndex(first)->sizeHint(option, first).height());
    return rowHeight_;
}

// A row cut off at the bottom isn't counted: 170 pixels with rows of 20 give 8. The minimum of 1
// serves a viewport lower than one row.
int RowList::rowsShown() const { return std::max(1, viewport()->height() / rowHeight()); }

int RowList::verticalOffset() const { return verticalScrollBar()->value() * rowHeight(); }

// The rectangle may lie outside the viewport, with a negative y for rows scrolled off the top.
// With rows of 20 pixels and the bar at 3, row 5 begins at 5 * 20 - 60 = 40.
QRect RowList::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0) return {};
    const int h = rowHeight();
    return QRect(0, index.row() * h - verticalOffset(), viewport()->width(), h);
}

QModelIndex RowList::indexAt(const QPoint& point) const {
    // A negative y has to go before the division, which rounds toward zero: with the bar at 0, y =
    // -5 would otherwise land on row 0.
    if (point.x() < 0 || point.x() >= viewport()->width() || point.y() < 0) return {};
    const int row = (point.y() + verticalOffset()) / rowHeight();
    return row < rows() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

void RowList::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.parent() != rootIndex()) return;
    // The range is brought up to date first, because setValue below clamps to it and a stale range
    // could stop the list short of new rows.
    updateGeometries();
    const int row = index.row();
    const int first = verticalScrollBar()->value();
    const int shown = rowsShown();
    int top = first;
    switch (hint) {
        case EnsureVisible:
            if (row < first)
                top = row;
            else if (row >= first + shown)
                top = row - shown + 1;
            break;
        case PositionAtTop:
            top = row;
            break;
        case PositionAtBottom:
            top = row - shown + 1;
            break;
        case PositionAtCenter:
            top = row - shown / 2;
            break;
    }
    verticalScrollBar()->setValue(top);
}

QModelIndex RowList::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = rows();
    if (count == 0) return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return model()->index(0, 0, rootIndex());
    // A page is one row less than is shown, so that a row of the old page stays in sight: with 8
    // shown it moves by 7.
    const int page = std::max(1, rowsShown() - 1);
    int row = current.row();
    switch (action) {
        case MoveUp:
        case MovePrevious:
            --row;
            break;
        case MoveDown:
        case MoveNext:
            ++row;
            break;
        case MovePageUp:
            row -= page;
            break;
        case MovePageDown:
            row += page;
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = count - 1;
            break;
        case MoveLeft:
        case MoveRight:
            break;  // one column: nothing beside a row
    }
    return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

void RowList::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    if (!selectionModel()) return;
    const int h = rowHeight();
    const QRect r = rect.normalized();
    // With rows of 20 and an offset of 60, a rectangle from y 5 to 45 covers rows 65 / 20 = 3 to
    // 105 / 20 = 5.
    const int top = std::max(0, (r.top() + verticalOffset()) / h);
    const int bottom = std::min(rows() - 1, (r.bottom() + verticalOffset()) / h);
    if (r.bottom() < 0 || r.left() >= viewport()->width() || r.right() < 0 || top > bottom) {
        // An empty selection is still passed on, because the flags may ask for the old one to be
        // cleared.
        selectionModel()->select(QItemSelection(), flags);
        return;
    }
    selectionModel()->select(
        QItemSelection(model()->index(top, 0, rootIndex()), model()->index(bottom, 0, rootIndex())),
        flags);
}

QRegion RowList::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > 0) continue;
        // Rows in a range are contiguous and equally high, so uniting the two end rectangles
        // covers those between without visiting them.
        const QRect top = visualRect(model()->index(range.top(), 0, rootIndex()));
        const QRect bottom = visualRect(model()->index(range.bottom(), 0, rootIndex()));
        region += top.united(bottom).intersected(viewport()->rect());
    }
    return region;
}

void RowList::paintEvent(QPaintEvent* event) {
    const int count = rows();
    if (count == 0) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const int h = rowHeight();
    const int offset = verticalOffset();
    const QRect dirty = event->rect();
    const int first = std::max(0, (dirty.top() + offset) / h);
    const int last = std::min(count - 1, (dirty.bottom() + offset) / h);
    QPainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = QRect(0, row * h - offset, viewport()->width(), h);
        // The option is shared by the rows, so the state starts over here; otherwise one row's
        // selection or focus would carry on to the next.
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool itemEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            if (!itemEnabled) option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal
                                                            : QPalette::Disabled);
        }
        if (focus && index == current) option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void RowList::updateGeometries() {
    QScrollBar* bar = verticalScrollBar();
    const int shown = rowsShown();
    bar->setSingleStep(1);
    bar->setPageStep(shown);
    bar->setRange(0, std::max(0, rows() - shown));
    QAbstractItemView::updateGeometries();
}

void RowList::scrollContentsBy(int dx, int dy) {
    // The scroll bar counts rows; the viewport moves in pixels.
    QAbstractItemView::scrollContentsBy(dx, dy * rowHeight());
}

bool RowList::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // Cleared before the base class handles the event, so that a layout it starts measures
            // with the new font or style.
            rowHeight_ = 0;
            break;
        default:
            break;
    }
    return QAbstractItemView::event(event);
}

void RowList::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    rowHeight_ = 0;
    updateGeometries();
    viewport()->update();
}

void RowList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // The rows are still in the model at this point, so the range can't be settled yet. The
    // delayed layout runs later and goes through doItemsLayout, which drops the cached height as
    // well.
    scheduleDelayedItemsLayout();
}

void RowList::reset() {
    rowHeight_ = 0;
    QAbstractItemView::reset();
    updateGeometries();
    viewport()->update();
}

void RowList::doItemsLayout() {
    rowHeight_ = 0;
    QAbstractItemView::doItemsLayout();
}

void RowList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    // A screen reader follows the focus from row to row.
    if (QAccessible::isActive() && hasFocus() && current.isValid()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child number is the row, the same numbering that the list's accessible interface
        // uses in child().
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace widgets
