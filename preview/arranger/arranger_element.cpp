/*
 * Shows one element of the arrangement as a widget and turns mouse and keys into changes of the
 * menu's placement. A press records the pointer, the edges taken and the placement at the start;
 * each move works out the whole travel since then, snaps it and shows the result, and the release
 * does the same once more but takes an undo step. An arrow key goes straight to moveBy() and takes
 * a step each time. moveBy() changes only the menu, while follow() brings the widget's geometry
 * and look in line with the arrangement.
 */
#include "preview/arranger/arranger_element.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "preview/drawing/decoded_bitmaps.h"
#include "preview/drawing/menu_button.h"
#include "preview/drawing/menu_surface.h"
#include "widgets/line_breaks.h"

namespace preview {

namespace {

const QColor kWarning(220, 0, 0);
constexpr int kHandle = 6;
// How near a line, in view pixels, a dragged edge is pulled onto it.
constexpr int kSnapReach = 6;

QString ObjectName(Element e) {
    switch (e) {
        case Element::Block:
            return QStringLiteral("ArrangeBlock");
        case Element::TextArea:
            return QStringLiteral("ArrangeTextArea");
        case Element::CornerBox:
            return QStringLiteral("ArrangeCornerBox");
    }
    return {};
}

// Two edges come here only as a corner, since edgesAt() drops one of an opposite pair. kAll, a
// move of the whole element, falls to the default.
Qt::CursorShape CursorFor(unsigned edges) {
    switch (edges) {
        case kLeft | kTop:
        case kRight | kBottom:
            return Qt::SizeFDiagCursor;
        case kRight | kTop:
        case kLeft | kBottom:
            return Qt::SizeBDiagCursor;
        case kLeft:
        case kRight:
            return Qt::SizeHorCursor;
        case kTop:
        case kBottom:
            return Qt::SizeVerCursor;
        default:
            return Qt::SizeAllCursor;
    }
}

}  // namespace

QRect SurfaceScale::toView(const QRect& r) const {
    // Edges are zoomed, never sizes, so that boxes that meet still meet in the view. At zoom 0.5 a
    // box from 3 to 6 runs from 2 to 3; rounding its width of 3 by itself would give 2 and reach
    // 4, over a neighbour that begins at 3.
    const auto at = [this](int v) { return static_cast<int>(std::lround(v * zoom)); };
    return QRect(
        QPoint(at(r.left()), at(r.top())) + origin,
        QSize(at(r.left() + r.width()) - at(r.left()), at(r.top() + r.height()) - at(r.top())));
}

// Takes a distance, not a position, so `origin` plays no part: at zoom 0.5 a travel of 5 view
// pixels is 10 on the background.
QPoint SurfaceScale::toBackground(QPoint travel) const {
    return QPoint(static_cast<int>(std::lround(travel.x() / zoom)),
                  static_cast<int>(std::lround(travel.y() / zoom)));
}

ArrangerElement::ArrangerElement(ArrangedMenu& menu, Element element, const SurfaceScale& scale,
                                 QWidget* parent)
    : QWidget(parent), menu_(menu), element_(element), scale_(scale) {
    setObjectName(ObjectName(element));
    setAccessibleName(ElementName(element));
    setAccessibleDescription(
        element == Element::Block
            ? QStringLiteral("Arrow keys move it, Shift+arrow by ten pixels")
            : QStringLiteral("Arrow keys move it, Shift+arrow by ten pixels, Alt+arrow moves "
                             "its right or bottom edge"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is down, and neither the cursor nor the
    // hovered button would follow the pointer.
    setMouseTracking(true);
    follow();
}

void ArrangerElement::follow() {
    const Arrangement& a = menu_.arrangement();
    // The widget is larger than its element by kHandleReach on each side, so that handles can be
    // drawn and edges taken just outside it. Painting and hit tests take that margin off again.
    const QRect r = scale_.toView(a.rect(element_))
                        .adjusted(-kHandleReach, -kHandleReach, kHandleReach, kHandleReach);
    // What it shows: where it stands, its warning and, for the block, its buttons.
    const bool troubled = a.troubled(element_);
    // `troubled` belongs here because it depends on the other elements too: it can change while
    // this one stands still.
    const auto look = std::make_tuple(a.placement.fit.Gap, a.placement.Orientation, troubled);
    const bool moved = r != geometry();
    if (moved) setGeometry(r);  // which repaints it
    // An element another one moved past keeps its pixels; only a change of
    // its own look repaints it where it stands, so that a drag costs little.
    if (!moved && look != shown_) update();
    shown_ = look;
}

unsigned ArrangerElement::edgesAt(QPoint pos) const {
    if (!menu_.arrangement().resizable(element_)) return kAll;
    const QRect area = rect().adjusted(kHandleReach, kHandleReach, -kHandleReach, -kHandleReach);
    const auto near = [](int a, int b) { return std::abs(a - b) <= kHandleReach; };
    unsigned edges = 0;
    if (near(pos.x(), area.left())) edges |= kLeft;
    if (near(pos.x(), area.left() + area.width())) edges |= kRight;
    if (near(pos.y(), area.top())) edges |= kTop;
    if (near(pos.y(), area.top() + area.height())) edges |= kBottom;
    // A box too small to tell its edges apart: the far ones win, so that it can grow.
    if ((edges & kLeft) && (edges & kRight)) edges &= ~kLeft;
    if ((edges & kTop) && (edges & kBottom)) edges &= ~kTop;
    // Away from the edges the drag takes the whole element.
    return edges ? edges : kAll;
}

void ArrangerElement::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect area = rect().adjusted(kHandleReach, kHandleReach, -kHandleReach, -kHandleReach);
    paintContent(p, area);
    if (menu_.arrangement().troubled(element_)) {
        p.fillRect(area, QColor(kWarning.red(), kWarning.green(), kWarning.blue(), 60));
        p.setPen(QPen(kWarning, 2));
        p.drawRect(area.adjusted(0, 0, -1, -1));
    }
    if (selected_) paintSelection(p, area);
}

void ArrangerElement::paintContent(QPainter& p, const QRect& area) {
    const MenuDocument& doc = menu_.document();
    // Drawn at the background's own size, then zoomed as a whole.
    const QRect own(QPoint(0, 0), menu_.arrangement().rect(element_).size());
    // The zoom and the text area's clip must end with the restore() below, so that the dotted
    // frame after it is one view pixel wide at any zoom.
    p.save();
    p.translate(area.topLeft());
    p.scale(scale_.zoom, scale_.zoom);
    switch (element_) {
        case Element::Block: {
            const QVector<QRect> rects = menu_.arrangement().buttonRects();
            // The painter already stands at the element's corner, so the block's own position is
            // taken off each button.
            const QPoint origin = -menu_.arrangement().rect(element_).topLeft();
            for (int i = 0; i < rects.size() && i < doc.buttons.size(); ++i) {
                const MenuButtonDocument& b = doc.buttons[i];
                // hovered_ counts buttons from 1, and 0 means none.
                const bool hovered = scale_.states && hovered_ == i + 1;
                const BitmapFile& face = !hovered                   ? b.normal
                                         : dragging_ && b.down.ok() ? b.down
                                         : b.over.ok()              ? b.over
                                                                    : b.normal;
                PaintButtonFace(p, rects[i].translated(origin), Pixels(face), face.name);
            }
            break;
        }
        case Element::TextArea: {
            const model::MenuSetup& menu = doc.definition->menu;
            p.setClipRect(own);
            p.setFont(AccessoryTextFont(menu.Format));
            p.setPen(QColor(menu.Format.Red, menu.Format.Green, menu.Format.Blue));
            p.drawText(own, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       widgets::ToBoxText(menu.DefaultText));
            break;
        }
        case Element::CornerBox:
            PaintCloseBox(p, own, false);
            break;
    }
    p.restore();
    // An area shows where it is even when its text is short.
    if (element_ == Element::TextArea) {
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
        p.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

void ArrangerElement::paintSelection(QPainter& p, const QRect& area) {
    const QColor colour = palette().color(QPalette::Highlight);
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    // drawRect() with a thin pen covers one pixel more than the size each way. For an area over
    // pixels 10 to 19 this frame runs from 9 to 20, just outside the content.
    p.drawRect(area.adjusted(-1, -1, 0, 0));
    // Handles at the corners, and at the middle of the edges where they resize.
    const bool resizable = menu_.arrangement().resizable(element_);
    QVector<QPoint> at = {area.topLeft(), QPoint(area.left() + area.width(), area.top()),
                          QPoint(area.left(), area.top() + area.height()),
                          QPoint(area.left() + area.width(), area.top() + area.height())};
    if (resizable)
        at << QPoint(area.center().x(), area.top()) << QPoint(area.center().x(), area.bottom() + 1)
           << QPoint(area.left(), area.center().y()) << QPoint(area.right() + 1, area.center().y());
    for (const QPoint& c : at) {
        const QRect handle(c - QPoint(kHandle / 2, kHandle / 2), QSize(kHandle, kHandle));
        // Handles filled with the base colour mark an element that can be moved but not resized.
        p.fillRect(handle, resizable ? colour : palette().color(QPalette::Base));
        p.drawRect(handle.adjusted(0, 0, -1, -1));
    }
}

void ArrangerElement::setSelected(bool on) {
    if (selected_ == on) return;
    selected_ = on;
    // The selection lies on top, so that an element under another can be taken.
    if (on) raise();
    update();
}

// Selection follows the focus, so the Tab key and a mouse press, which calls setFocus(), both
// select through here.
void ArrangerElement::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    emit selected(element_);
}

void ArrangerElement::keyPressEvent(QKeyEvent* e) {
    emit selected(element_);  // the focus may have come while the window was not active
    const int step = e->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint d;
    switch (e->key()) {
        case Qt::Key_Left:
            d.setX(-step);
            break;
        case Qt::Key_Right:
            d.setX(step);
            break;
        case Qt::Key_Up:
            d.setY(-step);
            break;
        case Qt::Key_Down:
            d.setY(step);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit placeAsked();
            return;
        default:
            QWidget::keyPressEvent(e);
            return;
    }
    // Alt has no effect on the block, which then moves whole. For an area, a horizontal arrow
    // takes the right edge and a vertical one the bottom edge.
    const bool edge = (e->modifiers() & Qt::AltModifier) && menu_.arrangement().resizable(element_);
    moveBy(edge ? (d.x() ? kRight : kBottom) : kAll, d, true);
}

// `travel` in background pixels from where the drag began (or, for a key,
// from where the element stands); a step is taken for the undo history,
// else the placement is only shown.
void ArrangerElement::moveBy(unsigned edges, QPoint travel, bool step) {
    // A drag counts from its start and not from the last placement shown, so a pointer that
    // overshoots a limit and comes back finds the element where it expects it. Only a key step
    // outside a drag starts from the current placement.
    const model::MenuPlacement& from =
        step && !dragging_ ? menu_.arrangement().placement : dragStart_;
    // Only a whole move is held to the background; a resize is limited by Moved() alone. `start`
    // is a copy, because Reachable() must measure the element where the travel begins.
    if (edges == kAll) {
        Arrangement start = menu_.arrangement();
        start.placement = from;
        travel = Reachable(start, element_, travel.x(), travel.y());
    }
    const model::MenuPlacement to = Moved(from, element_, edges, travel.x(), travel.y());
    if (!step) {
        menu_.show(to);
        return;
    }
    menu_.change(to, QStringLiteral("%1 %2").arg(
                         edges == kAll ? QStringLiteral("Move") : QStringLiteral("Resize"),
                         ElementName(element_).toLower()));
}

void ArrangerElement::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    dragging_ = true;
    // In screen coordinates, because the widget itself moves during the drag and positions within
    // it would shift along.
    dragFrom_ = e->globalPosition().toPoint();
    dragEdges_ = edgesAt(e->position().toPoint());
    dragStart_ = menu_.arrangement().placement;
    if (scale_.states) update();  // the down image
}

void ArrangerElement::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) {
        setCursor(CursorFor(edgesAt(e->position().toPoint())));
        if (scale_.states && element_ == Element::Block) {
            const int now = buttonAt(e->position().toPoint());
            if (now != hovered_) {
                hovered_ = now;
                update();
            }
        }
        return;
    }
    moveBy(dragEdges_, dragTravel(e), false);
}

QPoint ArrangerElement::dragTravel(const QMouseEvent* e) {
    const QPoint travel = scale_.toBackground(e->globalPosition().toPoint() - dragFrom_);
    // A click that did not move takes nothing; a modifier takes the pointer as it is.
    if (travel.isNull() || (e->modifiers() & (Qt::AltModifier | Qt::ShiftModifier))) {
        emit guides({}, {});
        return travel;
    }
    // Snap() adds the travel to the element's position, so it needs the arrangement at the start
    // of the drag; with the one now shown the travel would count twice.
    Arrangement start = menu_.arrangement();
    start.placement = dragStart_;
    // The pull is to feel the same at every zoom: 6 view pixels are 12 on the background at zoom
    // 0.5 and 3 at zoom 2, and never less than 1.
    const int reach = std::max(1, static_cast<int>(std::lround(kSnapReach / scale_.zoom)));
    const Snapped s = Snap(start, element_, dragEdges_, travel, reach);
    emit guides(s.xs, s.ys);
    return s.travel;
}

void ArrangerElement::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !dragging_) return;
    // Must run while dragging_ is still set, so that moveBy() starts from dragStart_. After a drag
    // of 30 the placement shown already includes the 30, and starting from it would make 60. A
    // click without travel takes no step, since change() finds nothing new.
    moveBy(dragEdges_, dragTravel(e), true);
    dragging_ = false;
    emit guides({}, {});
    if (scale_.states) update();
}

void ArrangerElement::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    if (hovered_ == 0) return;
    hovered_ = 0;
    update();
}

int ArrangerElement::buttonAt(QPoint pos) const {
    if (element_ != Element::Block) return 0;
    // With the margin taken off, the point is a distance from the block's corner: 40 view pixels
    // at zoom 0.5 are 80 background pixels into the block. Adding the block's corner makes it
    // comparable with the button rectangles.
    const QPoint at = scale_.toBackground(pos - QPoint(kHandleReach, kHandleReach)) +
                      menu_.arrangement().rect(element_).topLeft();
    const QVector<QRect> rects = menu_.arrangement().buttonRects();
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].contains(at)) return i + 1;
    return 0;
}

// Does not call the base class, which would treat the second press as an ordinary one and begin a
// drag. A double click between buttons gives 0 and opens nothing.
void ArrangerElement::mouseDoubleClickEvent(QMouseEvent* e) {
    if (const int number = buttonAt(e->position().toPoint())) emit buttonOpened(number);
}

}  // namespace preview
