/*
 * Presents a RowList to assistive technology as a list with one child per row. RowListAccessible
 * stands for the widget and creates a RowItem when a row is asked for, keeping its registered id
 * by row number. A RowItem stores the list and the row, and looks up text, place and state in the
 * model and view at the moment of the call. Before stored items are used, current() compares the
 * model and row count with those last seen and drops the items if either differs.
 */
#include "widgets/row_list_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QWindow>
#include <unordered_map>

#include "widgets/row_list.h"

namespace widgets {

namespace {

// One row of the list.
class RowItem : public QAccessibleInterface {
  public:
    RowItem(RowList* list, int row) : list_(list), row_(row) {}

    int row() const { return row_; }

    // The list is a guarded pointer, so an item that outlives the widget reports itself invalid.
    // The order matters: index() dereferences both the list and its model.
    bool isValid() const override { return list_ && list_->model() && index().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return list_ ? QAccessible::queryAccessibleInterface(list_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
            case QAccessible::Name:
                // The model's accessible text wins where it has one; otherwise the reader gets the
                // text that is displayed.
                return index().data(Qt::AccessibleTextRole).toString().isEmpty()
                           ? index().data(Qt::DisplayRole).toString()
                           : index().data(Qt::AccessibleTextRole).toString();
            case QAccessible::Description:
                return index().data(Qt::AccessibleDescriptionRole).toString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = list_->visualRect(index());
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        const QModelIndex at = index();
        s.selected = list_->selectionModel() && list_->selectionModel()->isSelected(at);
        s.focused = list_->hasFocus() && list_->currentIndex() == at;
        // visualRect also answers for rows scrolled out of view, so the intersection with the
        // viewport tells whether the row can be seen.
        if (!list_->viewport()->rect().intersects(list_->visualRect(at))) {
            s.invisible = true;
            s.offscreen = true;
        }
        return s;
    }

  private:
    QModelIndex index() const { return list_->model()->index(row_, 0, list_->rootIndex()); }

    QPointer<RowList> list_;
    int row_;
};

class RowListAccessible : public QAccessibleWidget {
  public:
    explicit RowListAccessible(RowList* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~RowListAccessible() override { forget(); }

    int childCount() const override {
        const RowList* l = list();
        return l && l->model() ? l->model()->rowCount(l->rootIndex()) : 0;
    }

    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= childCount()) return nullptr;
        current();
        const auto found = items_.find(i);
        if (found != items_.end()) return QAccessible::accessibleInterface(found->second);
        auto* item = new RowItem(list(), i);
        // Registering hands the item to Qt's cache, which owns it until forget() deletes it by id.
        // A later call for the same row finds the same object.
        items_.emplace(i, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    // Searches the items made so far; an interface that child() did not hand out, or one dropped
    // since, gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        current();
        for (const auto& [row, id] : items_)
            if (QAccessible::accessibleInterface(id) == child) return row;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const RowList* l = list();
        const QModelIndex at = l->indexAt(l->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? child(at.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        const RowList* l = list();
        return l->hasFocus() && l->currentIndex().isValid() ? child(l->currentIndex().row())
                                                            : nullptr;
    }

  private:
    RowList* list() const { return static_cast<RowList*>(widget()); }

    // An item reads its row as the list shows it now; the items are
    // dropped when the list takes other rows, so none outlives its row.
    void current() const {
        const RowList* l = list();
        const auto model = l ? l->model() : nullptr;
        const int rows = childCount();
        // Items stay through a change of contents that keeps both the model and the count, as they
        // read their row afresh. The initial count of -1 makes the first call record both.
        if (model == model_ && rows == rows_) return;
        forget();
        model_ = model;
        rows_ = rows;
    }

    void forget() const {
        for (const auto& [row, id] : items_) QAccessible::deleteAccessibleInterface(id);
        items_.clear();
    }

    mutable std::unordered_map<int, QAccessible::Id> items_;
    mutable QPointer<QAbstractItemModel> model_;
    mutable int rows_ = -1;
};

}  // namespace

// Qt offers an object's class names one after another, from its own class up through its bases, so
// a class derived from RowList gets here under the name compared. Null lets the search go on.
QAccessibleInterface* RowListAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(RowList::staticMetaObject.className())) return nullptr;
    auto* list = qobject_cast<RowList*>(object);
    return list ? new RowListAccessible(list) : nullptr;
}

}  // namespace widgets
