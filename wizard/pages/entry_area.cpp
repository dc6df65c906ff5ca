/*
 * Adjusts scrolling, wrapping and Tab handling on an existing box, which must not be null; its
 * text stays untouched.
 */
#include "wizard/pages/entry_area.h"

#include <QPlainTextEdit>

namespace wizard {

void SetUpEntryArea(QPlainTextEdit* box) {
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setTabChangesFocus(true);
}

}  // namespace wizard
