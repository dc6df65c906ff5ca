#pragma once
// The arranger: a menu's background with its three elements to arrange,
// under a small tool bar (undo, redo, save, the gap and the orientation).
// What is selected, where it stands and what is wrong is told through
// status(), for the window's status line.

#include <QAction>
#include <QToolBar>
#include <QWidget>

#include "preview/arranger/arranged_menu.h"

namespace preview {

class ArrangerElement;

// Controls: the tool bar "ArrangeToolBar" with the actions "Undo", "Redo",
// "Save", "GapDown", "GapUp" and "Orientation" (each tool button named as
// its action), the surface "ArrangeSurface" with the elements
// "ArrangeTextArea", "ArrangeBlock" and "ArrangeCornerBox".
class ArrangerPanel : public QWidget {
    Q_OBJECT
  public:
    // `menu` outlives the panel.
    ArrangerPanel(ArrangedMenu& menu, QWidget* parent = nullptr);

    QString status() const;
    QSize panelSize() const;

  signals:
    void statusChanged(const QString& text);
    // A double click on a button of the block: the window may open its sub-menu.
    void buttonOpened(int number);
    void saved(const QString& fileName);

  private:
    QAction* addAction(const QString& name, const QString& text, const QList<QKeySequence>& keys);
    void buildToolBar();
    void follow();
    void select(Element which);
    void stepGap(int by);
    void save();

    ArrangedMenu& menu_;
    QToolBar* tools_ = nullptr;
    QWidget* surface_ = nullptr;
    QVector<ArrangerElement*> elements_;
    Element selected_ = Element::Block;
    bool anySelected_ = false;
    QString lastSaved_;
};

}  // namespace preview
