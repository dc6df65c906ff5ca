/*
 * Builds the Disc menu, whose items each open a dialog on the menu document shown. AddDialogAction
 * makes one item with its handler, and AddDiscMenu adds the three and sets their enabled state.
 * Both ask current() at the moment of use, so nothing has to be told when another menu is opened.
 */
#include "preview/window/disc_menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "preview/road/burn_dialog.h"
#include "preview/road/image_dialog.h"
#include "preview/road/stick_dialog.h"

namespace preview {

namespace {

// Dialog needs a constructor taking the document and a parent widget, and must be a QDialog for
// open() and the QPointer.
template <typename Dialog>
QAction* AddDialogAction(QMenu* menu, QWidget* window, const QString& text, const QString& name,
                         const QKeySequence& key, const QString& tip,
                         const std::function<MenuDocument()>& current) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setStatusTip(tip);
    action->setToolTip(tip);
    // Shared, because the handler is a const lambda and could not assign to a QPointer captured by
    // value. The pointer turns null when the dialog is deleted, so the next trigger makes a new
    // one.
    auto open = std::make_shared<QPointer<Dialog>>();
    QObject::connect(action, &QAction::triggered, window, [window, current, open] {
        // A dialog already open keeps the document it was made with, even if current() would now
        // return another.
        if (*open) {
            (*open)->raise();
            (*open)->activateWindow();
            return;
        }
        const MenuDocument doc = current();
        // The enabled state is refreshed only as the menu opens, so a shortcut can arrive here
        // with it out of date.
        if (!doc.ok()) return;
        auto* dialog = new Dialog(doc, window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        *open = dialog;
        // Returns at once, unlike exec(), so the dialog outlives this handler and frees itself
        // when closed.
        dialog->open();
    });
    return action;
}

}  // namespace

void AddDiscMenu(QMenuBar* bar, QWidget* window, const std::function<MenuDocument()>& current) {
    QMenu* disc = bar->addMenu(QStringLiteral("&Disc"));
    disc->setObjectName(QStringLiteral("DiscMenu"));
    const QList<QAction*> actions = {
        AddDialogAction<ImageDialog>(
            disc, window, QStringLiteral("Make Disc &Image\u2026"), QStringLiteral("MakeImage"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I),
            QStringLiteral("Check the CD folder, then write its disc image"), current),
        AddDialogAction<BurnDialog>(
            disc, window, QStringLiteral("&Burn\u2026"), QStringLiteral("Burn"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B),
            QStringLiteral("Check the CD folder, then burn it to a disc and read it back"),
            current),
        AddDialogAction<StickDialog>(
            disc, window, QStringLiteral("Copy to &USB Stick\u2026"), QStringLiteral("CopyToStick"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U),
            QStringLiteral("Check the CD folder, then copy it to a USB stick and read it back"),
            current)};
    // Enabled for a menu that can be read, looked at whenever the Disc menu
    // opens; a shortcut on one that cannot be read does nothing.
    const auto update = [actions, current] {
        const bool open = current().ok();
        for (QAction* a : actions) a->setEnabled(open);
    };
    QObject::connect(disc, &QMenu::aboutToShow, window, update);
    // As actions of the window too, their shortcuts do not depend on the menu being visible.
    for (QAction* a : actions) window->addAction(a);
}

}  // namespace preview
