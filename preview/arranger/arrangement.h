#pragma once
// The three elements an author arranges by hand on the background (the
// button block, the accessory text area and the corner box), where each
// stands for a placement, and how a move, a resize, the gap or the
// orientation changes the placement.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <string>

#include "model/menu_placement.h"

namespace preview {

enum class Element { Block, TextArea, CornerBox };
inline constexpr Element kElements[] = {Element::Block, Element::TextArea, Element::CornerBox};

// "Button block", "Accessory text area", "Corner box".
QString ElementName(Element e);

// Which edges a drag takes along: a move takes all four.
enum Edge : unsigned { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAll = 15 };

struct Arrangement {
    model::MenuPlacement placement;
    QVector<QSize> buttons;  // each button's size as shown, in order
    QSize background;
    std::string separator = ".";  // the file's decimal separator, for every number shown

    // In the background's pixels; the block is the bounding box of its
    // buttons, and an element whose edges cross is empty.
    QRect rect(Element e) const;
    QVector<QRect> buttonRects() const;
    bool resizable(Element e) const { return e != Element::Block; }

    // What is wrong with the arrangement, one text each: an element that
    // does not lie wholly on the background, two that overlap.
    QStringList problems() const;
    // Whether `e` takes part in any of those problems.
    bool troubled(Element e) const;
    // The elements that do not lie wholly on the background.
    QVector<Element> outside() const;

    // The position and size of `e` in the file's own terms, for the status line.
    QString describe(Element e) const;
};

// The placement with the `edges` of `e` moved by (dx, dy) pixels; a block
// only moves. An edge never passes its opposite one: an area keeps one
// pixel at least.
model::MenuPlacement Moved(const model::MenuPlacement& p, Element e, unsigned edges, int dx,
                           int dy);

// How much of an element a move keeps on the background, each way, so that
// it can still be seen and taken again.
inline constexpr int kKeptOnBackground = 8;

// The move (dx, dy) of the whole of `e`, shortened so that kKeptOnBackground
// pixels of it stay on the background; an element already further out may
// still move back in.
QPoint Reachable(const Arrangement& a, Element e, int dx, int dy);

// The placement with `e` at (x, y) and, for an area, `width` x `height`
// pixels, in the file's own terms; a field of whole pixels takes the value
// rounded. A block only moves.
model::MenuPlacement Placed(const model::MenuPlacement& p, Element e, float x, float y, float width,
                            float height);

// A drag's travel pulled onto the nearest line within `reach` pixels: the
// background's edges and centre lines and the other elements' edges, met
// by the moved edges of `e` (by its centre too when it moves whole). The
// lines met, for guides.
struct Snapped {
    QPoint travel;
    QVector<int> xs;  // vertical lines met
    QVector<int> ys;  // horizontal lines met
};
Snapped Snap(const Arrangement& a, Element e, unsigned edges, QPoint travel, int reach);

model::MenuPlacement WithGap(const model::MenuPlacement& p, int gap);
model::MenuPlacement WithOrientation(const model::MenuPlacement& p, int orientation);

}  // namespace preview
