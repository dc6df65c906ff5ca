/*
 * An event filter, owned by the button it watches, takes the button's shortcut event so that the
 * focus moves before the click.
 */
#include "wizard/mnemonic_press.h"

#include <QEvent>
#include <QPushButton>
#include <QShortcutEvent>

namespace wizard {

namespace {

class MnemonicPress : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
        auto* button = qobject_cast<QPushButton*>(watched);
        // A disabled button or an ambiguous shortcut is not consumed here: the base filter returns
        // false and the event goes on to the button.
        if (!button || !button->isEnabled() || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return QObject::eventFilter(watched, event);
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
};

}  // namespace

void FocusOnMnemonic(QPushButton* button) { button->installEventFilter(new MnemonicPress(button)); }

}  // namespace wizard
