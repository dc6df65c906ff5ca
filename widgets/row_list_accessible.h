#pragma once
// What a screen reader is told of a RowList: a list whose rows are its
// items, each with its text, place and state (selected, focused, shown).
// Items are made when they are asked for and kept while the rows stand, so a
// long list costs nothing until a reader walks it.

class QAccessibleInterface;
class QObject;
class QString;

namespace widgets {

// The factory for QAccessible::installFactory: the interface of a RowList,
// null for anything else.
QAccessibleInterface* RowListAccessibleFactory(const QString& className, QObject* object);

}  // namespace widgets
