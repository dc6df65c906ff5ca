/*
 * Adds the arranging commands to the window's menu bar and keeps them tied to whichever arranger
 * the window currently shows. Most actions look the arranger up when triggered, so they are
 * connected once and merely enabled or disabled. Undo and Redo follow one particular undo stack
 * instead, and bind() connects them anew whenever contentChanged reports other content. The menus
 * must be built before the first bind(), which uses their actions.
 */
#include "preview/window/arrange_menus.h"

#include "preview/arranger/arranger_panel.h"
#include "preview/window/preview_window.h"

namespace preview {

ArrangeMenus::ArrangeMenus(QMenuBar* bar, PreviewWindow* window)
    : QObject(window), window_(window) {
    addFileItems(bar);
    addArrangeMenu(bar);
    addViewMenu(bar);
    connect(window_, &PreviewWindow::contentChanged, this, &ArrangeMenus::bind);
    bind();
}

// Makes an action that sits both in the menu and on the window, and returns it unconnected; the
// caller decides what it does.
QAction* ArrangeMenus::item(QMenu* menu, const QString& name, const QString& text,
                            const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, menu);
    action->setObjectName(name);
    action->setShortcuts(keys);
    // The keys work while the menu bar is closed too.
    action->setShortcutContext(Qt::WindowShortcut);
    window_->addAction(action);
    menu->addAction(action);
    return action;
}

void ArrangeMenus::addFileItems(QMenuBar* bar) {
    // The bar must already hold a menu of this object name, since it is used below without a test
    // for null.
    QMenu* file = bar->findChild<QMenu*>(QStringLiteral("FileMenu"));
    auto* save = new QAction(QStringLiteral("&Save"), file);
    save->setObjectName(QStringLiteral("Save"));
    save->setShortcut(QKeySequence::Save);
    window_->addAction(save);
    connect(save, &QAction::triggered, this, [this] {
        // Looked up at the moment of use: the arranger changes with the content, and there may be
        // none.
        if (ArrangerPanel* a = window_->arranger()) a->save();
    });
    reload_ = new QAction(QStringLiteral("Re&load"), file);
    reload_->setObjectName(QStringLiteral("Reload"));
    reload_->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    window_->addAction(reload_);
    connect(reload_, &QAction::triggered, window_, &PreviewWindow::reload);
    // After Open and the recent menus, before Quit.
    const QList<QAction*> items = file->actions();
    // The last two items stay at the end. With Open, Recent, a separator and Quit, the index is 4
    // - 2 = 2, so the new items go before the separator. With fewer than two items, null makes
    // insertActions append.
    QAction* before = items.size() >= 2 ? items[items.size() - 2] : nullptr;
    file->insertActions(before, {save, reload_});
    // Reload is left out, as it needs a file path and not an arranger; bind() sets its state
    // separately.
    arranging_ << save;
}

void ArrangeMenus::addArrangeMenu(QMenuBar* bar) {
    QMenu* menu = bar->addMenu(QStringLiteral("&Arrange"));
    menu->setObjectName(QStringLiteral("ArrangeMenu"));
    // Undo and Redo do not join arranging_: an arranger alone is not enough for them, there must
    // also be a step to take.
    undo_ = item(menu, QStringLiteral("Undo"), QStringLiteral("&Undo"),
                 {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redo_ =
        item(menu, QStringLiteral("Redo"), QStringLiteral("&Redo"),
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    menu->addSeparator();
    // Connects an action to a step on the current arranger and enrols it in arranging_, so that
    // bind() disables it when there is none.
    const auto onArranger = [this](QAction* action, auto step) {
        connect(action, &QAction::triggered, this, [this, step] {
            if (ArrangerPanel* a = window_->arranger()) step(*a);
        });
        arranging_ << action;
    };
    onArranger(item(menu, QStringLiteral("GapDown"), QStringLiteral("&Narrower Gap"),
                    {QKeySequence(Qt::Key_Minus)}),
               [](ArrangerPanel& a) { a.stepGap(-1); });
    onArranger(item(menu, QStringLiteral("GapUp"), QStringLiteral("&Wider Gap"),
                    {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)}),
               [](ArrangerPanel& a) { a.stepGap(1); });
    onArranger(item(menu, QStringLiteral("Orientation"), QStringLiteral("Row / &Column"),
                    {QKeySequence(Qt::Key_O)}),
               [](ArrangerPanel& a) { a.turn(); });
    onArranger(item(menu, QStringLiteral("PlaceExactly"), QStringLiteral("&Position and Size..."),
                    {QKeySequence(Qt::CTRL | Qt::Key_P)}),
               [](ArrangerPanel& a) { a.placeExactly(); });
    menu->addSeparator();
    states_ = item(menu, QStringLiteral("ShowStates"), QStringLiteral("Show &Hover and Press"),
                   {QKeySequence(Qt::Key_H)});
    states_->setCheckable(true);
    // A checkable action changes its mark before it sends triggered, so isChecked() is already the
    // new state.
    onArranger(states_, [this](ArrangerPanel& a) { a.setShowingStates(states_->isChecked()); });
}

void ArrangeMenus::addViewMenu(QMenuBar* bar) {
    QMenu* menu = bar->addMenu(QStringLiteral("&View"));
    menu->setObjectName(QStringLiteral("ViewMenu"));
    // Does the work of item() and onArranger together for this menu: creates the action, connects
    // its step and enrols it.
    const auto zoom = [this, menu](const QString& name, const QString& text,
                                   const QList<QKeySequence>& keys, auto step) {
        QAction* action = item(menu, name, text, keys);
        connect(action, &QAction::triggered, this, [this, step] {
            if (ArrangerPanel* a = window_->arranger()) step(*a);
        });
        arranging_ << action;
    };
    zoom(QStringLiteral("ZoomIn"), QStringLiteral("Zoom &In"),
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         [](ArrangerPanel& a) { a.zoomBy(1); });
    zoom(QStringLiteral("ZoomOut"), QStringLiteral("Zoom &Out"),
         {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [](ArrangerPanel& a) { a.zoomBy(-1); });
    zoom(QStringLiteral("ZoomActual"), QStringLiteral("&Actual Size (100 %)"),
         {QKeySequence(Qt::CTRL | Qt::Key_0)}, [](ArrangerPanel& a) { a.setZoom(1.0); });
    zoom(QStringLiteral("ZoomDouble"), QStringLiteral("&Double Size (200 %)"),
         {QKeySequence(Qt::CTRL | Qt::Key_2)}, [](ArrangerPanel& a) { a.setZoom(2.0); });
    zoom(QStringLiteral("ZoomFit"), QStringLiteral("&Fit to Window"),
         {QKeySequence(Qt::CTRL | Qt::Key_9)}, [](ArrangerPanel& a) { a.zoomToFit(); });
}

// Fits the actions to the window's present content; safe to repeat, since each call first drops
// the connections of the one before.
void ArrangeMenus::bind() {
    // This object is the context of the four connections below, and destroying the old one ends
    // them. Otherwise they would pile up, and one press of Undo could take several steps or reach
    // a stack that is gone.
    binding_ = std::make_unique<QObject>();
    ArrangerPanel* a = window_->arranger();
    for (QAction* action : arranging_) action->setEnabled(a != nullptr);
    // Tested apart from the arranger, so a file that gave no arranger can still be loaded again.
    reload_->setEnabled(!window_->current().path.isEmpty());
    if (!a) {
        undo_->setEnabled(false);
        redo_->setEnabled(false);
        return;
    }
    // The mark outlives the arranger, so a new one is told of it here.
    a->setShowingStates(states_->isChecked());
    QUndoStack& steps = a->menu().steps();
    // The stack's signals tell of later changes alone; its state at this moment has to be asked
    // for.
    undo_->setEnabled(steps.canUndo());
    redo_->setEnabled(steps.canRedo());
    QObject* on = binding_.get();
    connect(undo_, &QAction::triggered, on, [&steps] { steps.undo(); });
    connect(redo_, &QAction::triggered, on, [&steps] { steps.redo(); });
    connect(&steps, &QUndoStack::canUndoChanged, on, [this](bool can) { undo_->setEnabled(can); });
    connect(&steps, &QUndoStack::canRedoChanged, on, [this](bool can) { redo_->setEnabled(can); });
}

}  // namespace preview
