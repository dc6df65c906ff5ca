#pragma once
// One element on the arranging surface: drawn as the player draws it, with
// a frame and handles while it is selected and in the warning colour while
// it leaves the background or overlaps another. The mouse moves it (and
// resizes an area by its edges and corners); the arrow keys move it by one
// pixel, by ten with Shift; Alt with the arrows moves the right or bottom
// edge of an area; Enter asks for its exact numbers. A drag snaps to the
// background's edges and centre lines and to the other elements' edges,
// unless Alt or Shift is held. A move keeps part of
// it on the background (Reachable).

#include <QWidget>
#include <tuple>

#include "preview/arranger/arranged_menu.h"

namespace preview {

// How far the frame and the handles reach beyond the element, and how near
// an edge a press must be to take that edge.
inline constexpr int kHandleReach = 4;

// How the surface shows the background: `zoom` view pixels a background
// pixel, the background's top left corner at `origin`; `states` shows the
// buttons' over and down images under the pointer.
struct SurfaceScale {
    double zoom = 1.0;
    QPoint origin;
    bool states = false;

    QRect toView(const QRect& r) const;
    // A pointer's travel in view pixels as background pixels.
    QPoint toBackground(QPoint travel) const;
};

class ArrangerElement : public QWidget {
    Q_OBJECT
  public:
    // `scale` is the surface's, and outlives the element.
    ArrangerElement(ArrangedMenu& menu, Element element, const SurfaceScale& scale,
                    QWidget* parent);

    Element element() const { return element_; }
    // Follows the placement shown, repainting only when its look changed.
    void follow();
    // Drawn with the selection's frame and handles; the panel keeps one
    // selected, which the focus chooses.
    void setSelected(bool on);

  signals:
    void selected(Element element);
    // A double click on button `number` of the block.
    void buttonOpened(int number);
    // Enter: the author would type its exact numbers.
    void placeAsked();
    // The lines a drag snaps to now, in background pixels; none once it ends.
    void guides(const QVector<int>& xs, const QVector<int>& ys);

  protected:
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

  private:
    unsigned edgesAt(QPoint pos) const;
    // The button of the block under `pos` (1-based), or 0.
    int buttonAt(QPoint pos) const;
    void moveBy(unsigned edges, QPoint travel, bool step);
    // The drag's travel to `e`, snapped unless Alt or Shift is held.
    QPoint dragTravel(const QMouseEvent* e);
    void paintContent(QPainter& p, const QRect& area);
    void paintSelection(QPainter& p, const QRect& area);

    ArrangedMenu& menu_;
    Element element_;
    const SurfaceScale& scale_;
    int hovered_ = 0;  // the button under the pointer while states are shown
    bool selected_ = false;
    std::tuple<int, int, bool> shown_{-1, -1, false};  // gap, orientation, warning as drawn
    bool dragging_ = false;
    QPoint dragFrom_;  // global
    unsigned dragEdges_ = 0;
    model::MenuPlacement dragStart_;
};

}  // namespace preview
