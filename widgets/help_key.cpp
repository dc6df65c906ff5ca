/*
 * Catches a plain F1 press anywhere in the application and hands the widget receiving it to a
 * callback.
 */
#include "widgets/help_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace widgets {

HelpKey::HelpKey(QObject* parent, std::function<void(QWidget*)> onHelp)
    : QObject(parent), onHelp_(std::move(onHelp)) {
    qApp->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    onHelp_(static_cast<QWidget*>(watched));
    // Consumed here, or an unhandled F1 would travel on to the parent widget and call the handler
    // again.
    return true;
}

}  // namespace widgets
