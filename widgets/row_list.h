#pragma once
// A list of one-line rows that all have the height of the first, drawn by
// its delegate. Where a row lies is arithmetic: the list keeps nothing a
// row, so a folder of a hundred thousand names is shown as soon as its
// first rows are drawn, without laying out the rest. It scrolls a row at a
// time and moves and selects as a single-column item list does.

#include <QAbstractItemView>

namespace widgets {

class RowList : public QAbstractItemView {
    Q_OBJECT
  public:
    explicit RowList(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

    // The rows' height in pixels, from the delegate's size of the first row.
    int rowHeight() const;

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    void doItemsLayout() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    int rows() const;
    // Whole rows that the viewport shows at once, at least one.
    int rowsShown() const;

    mutable int rowHeight_ = 0;  // 0 until measured
};

}  // namespace widgets
