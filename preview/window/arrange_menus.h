#pragma once
// The menus of arranging: File > Save and Reload, the Arrange menu (undo,
// redo, the gap, the orientation, the buttons' states) and the View menu
// (the zoom). Each item acts on the arranger the window shows, and is
// disabled while the menu is tried out.

#include <QMenuBar>
#include <QObject>
#include <memory>

namespace preview {

class PreviewWindow;

// Controls: in "FileMenu" the items "Save" and "Reload"; "ArrangeMenu" with
// "Undo", "Redo", "GapDown", "GapUp", "Orientation", "PlaceExactly" and
// "ShowStates";
// "ViewMenu" with "ZoomIn", "ZoomOut", "ZoomActual", "ZoomDouble" and
// "ZoomFit".
class ArrangeMenus : public QObject {
    Q_OBJECT
  public:
    // `bar` holds the File menu already; `window` owns both.
    ArrangeMenus(QMenuBar* bar, PreviewWindow* window);

  private:
    QAction* item(QMenu* menu, const QString& name, const QString& text,
                  const QList<QKeySequence>& keys);
    void addFileItems(QMenuBar* bar);
    void addArrangeMenu(QMenuBar* bar);
    void addViewMenu(QMenuBar* bar);
    // Ties the items to the arranger shown now, or disables them.
    void bind();

    PreviewWindow* window_;
    QList<QAction*> arranging_;  // enabled only while arranging
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* states_ = nullptr;
    QAction* reload_ = nullptr;
    std::unique_ptr<QObject> binding_;  // the connections to the arranger shown
};

}  // namespace preview
