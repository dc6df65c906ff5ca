/*
 * Works out where the three elements stand in background pixels and how an author's change alters
 * the placement. rect() rounds the placement's fields to whole pixels, and the checks, the limits
 * and the snapping all measure with it. Moved(), Placed(), WithGap() and WithOrientation() change
 * the fields instead, on a copy, so the placement passed in can still serve as the start of a drag
 * or of an undo step. For a drag, Snap() and Reachable() first adjust the travel, and Moved() then
 * applies it.
 */
#include "preview/arranger/arrangement.h"

#include <algorithm>
#include <cstdlib>

#include "model/menu_definition.h"
#include "model/menu_limits.h"
#include "preview/document/menu_document.h"

namespace preview {

namespace {

QString Number(float v, const std::string& separator) {
    return QString::fromStdString(model::FormatNumber(v, separator));
}

// A rectangle from its edges as the preview draws it: rounded to whole
// pixels, empty when they cross.
QRect FromEdges(float left, float top, float right, float bottom) {
    // Each edge is rounded by itself and the size is taken from the rounded edges: 10.4 to 20.6
    // becomes 10 to 21, so 11 wide, although the fields are 10.2 apart.
    const int l = model::RoundToInt16(left);
    const int t = model::RoundToInt16(top);
    return QRect(l, t, std::max(0, model::RoundToInt16(right) - l),
                 std::max(0, model::RoundToInt16(bottom) - t));
}

// The file holds coordinates a 16-bit screen position can take; a step
// beyond them stops there, so that the saved file still reads.
constexpr auto kCoordinateMin = static_cast<float>(model::kCoordinateMin);
constexpr auto kCoordinateMax = static_cast<float>(model::kCoordinateMax);

// The clamp comes before the cast, since casting a float outside an integer field's range is
// undefined. For such a field the cast drops the fraction, 12.7 becoming 12, so a caller that
// wants rounding must round first.
template <typename T>
void Assign(T& field, float value) {
    field = static_cast<T>(std::clamp(value, kCoordinateMin, kCoordinateMax));
}

// Moves the chosen edges of a box whose edges may be whole or fractional
// fields; a moved edge stops one pixel short of its opposite.
template <typename L, typename T, typename R, typename B>
void MoveEdges(L& left, T& top, R& right, B& bottom, unsigned edges, int dx, int dy) {
    const float x = static_cast<float>(dx);
    const float y = static_cast<float>(dy);
    if (edges == kAll) {
        Assign(left, left + x);
        Assign(right, right + x);
        Assign(top, top + y);
        Assign(bottom, bottom + y);
        return;
    }
    // With left 100 and right 120, a travel of 30 asks for 130 and gets 119. The <float> is
    // spelled out because the two arguments can differ in type, which std::min cannot deduce.
    if (edges & kLeft) Assign(left, std::min<float>(left + x, right - 1));
    if (edges & kRight) Assign(right, std::max<float>(right + x, left + 1));
    if (edges & kTop) Assign(top, std::min<float>(top + y, bottom - 1));
    if (edges & kBottom) Assign(bottom, std::max<float>(bottom + y, top + 1));
}

}  // namespace

QString ElementName(Element e) {
    switch (e) {
        case Element::Block:
            return QStringLiteral("Button block");
        case Element::TextArea:
            return QStringLiteral("Accessory text area");
        case Element::CornerBox:
            return QStringLiteral("Corner box");
    }
    return {};
}

QVector<QRect> Arrangement::buttonRects() const {
    const model::LayoutFit& f = placement.fit;
    return PlaceButtons(f.ButtonsTop, f.ButtonsLeft, placement.Orientation == 0, f.Gap, buttons);
}

QRect Arrangement::rect(Element e) const {
    const model::LayoutFit& f = placement.fit;
    switch (e) {
        case Element::Block: {
            // Without buttons the result has no size but still carries the block's position;
            // callers test isEmpty() before they measure it.
            const QVector<QRect> rects = buttonRects();
            if (rects.isEmpty())
                return QRect(model::RoundToInt16(f.ButtonsLeft), model::RoundToInt16(f.ButtonsTop),
                             0, 0);
            QRect all = rects.front();
            for (const QRect& r : rects) all |= r;
            return all;
        }
        case Element::TextArea:
            return FromEdges(f.TextLeft, f.TextTop, f.TextRight, f.TextBottom);
        case Element::CornerBox:
            return FromEdges(f.CornerLeft, f.CornerTop, f.CornerRight, f.CornerBottom);
    }
    return {};
}

QStringList Arrangement::problems() const {
    QStringList out;
    const QRect back(QPoint(0, 0), background);
    for (Element e : kElements) {
        const QRect r = rect(e);
        if (!r.isEmpty() && !back.contains(r))
            out << QStringLiteral("%1 leaves the background").arg(ElementName(e));
    }
    // Starting b after a takes each pair once. Boxes that only touch do not overlap: one from x 0,
    // 10 wide, ends at pixel 9, and its neighbour may begin at 10.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            if (rect(kElements[a]).intersects(rect(kElements[b])))
                out << QStringLiteral("%1 and %2 overlap")
                           .arg(ElementName(kElements[a]), ElementName(kElements[b]).toLower());
    return out;
}

bool Arrangement::troubled(Element e) const {
    const QRect r = rect(e);
    if (r.isEmpty()) return false;
    if (!QRect(QPoint(0, 0), background).contains(r)) return true;
    for (Element other : kElements)
        if (other != e && r.intersects(rect(other))) return true;
    return false;
}

QVector<Element> Arrangement::outside() const {
    QVector<Element> out;
    const QRect back(QPoint(0, 0), background);
    for (Element e : kElements)
        if (!rect(e).isEmpty() && !back.contains(rect(e))) out << e;
    return out;
}

QString Arrangement::describe(Element e) const {
    const model::LayoutFit& f = placement.fit;
    const QRect r = rect(e);
    if (e == Element::Block)
        return QStringLiteral("Button block: x %1, y %2, %3 x %4, gap %5, %6")
            .arg(Number(f.ButtonsLeft, separator), Number(f.ButtonsTop, separator))
            .arg(r.width())
            .arg(r.height())
            .arg(f.Gap)
            .arg(placement.Orientation == 0 ? QStringLiteral("a column") : QStringLiteral("a row"));
    const bool text = e == Element::TextArea;
    // Taken from the fields and not from rect(), so fractions are shown, and crossed edges show as
    // a negative size: left 50 and right 40 give -10, where rect() has a width of 0.
    const float left = text ? f.TextLeft : f.CornerLeft;
    const float top = text ? f.TextTop : f.CornerTop;
    const float right = text ? f.TextRight : f.CornerRight;
    const float bottom = text ? f.TextBottom : f.CornerBottom;
    return QStringLiteral("%1: x %2, y %3, %4 x %5 (right %6, bottom %7)")
        .arg(ElementName(e), Number(left, separator), Number(top, separator),
             Number(right - left, separator), Number(bottom - top, separator),
             Number(right, separator), Number(bottom, separator));
}

model::MenuPlacement Moved(const model::MenuPlacement& p, Element e, unsigned edges, int dx,
                           int dy) {
    model::MenuPlacement out = p;
    model::LayoutFit& f = out.fit;
    switch (e) {
        case Element::Block:
            Assign(f.ButtonsLeft, f.ButtonsLeft + static_cast<float>(dx));
            Assign(f.ButtonsTop, f.ButtonsTop + static_cast<float>(dy));
            break;
        case Element::TextArea:
            MoveEdges(f.TextLeft, f.TextTop, f.TextRight, f.TextBottom, edges, dx, dy);
            break;
        case Element::CornerBox:
            MoveEdges(f.CornerLeft, f.CornerTop, f.CornerRight, f.CornerBottom, edges, dx, dy);
            break;
    }
    return out;
}

namespace {

// The shift along one axis of an element from `low` to `high` (exclusive)
// on a background `size` long, so that `keep` pixels of it stay on.
int KeptShift(int low, int high, int size, int shift) {
    // An element from 100 to 160 on a background of 640 keeps 8 pixels: least is 8 - 160 = -152
    // and most is 640 - 8 - 100 = 532. A shift of -200 is cut to -152, which leaves its right edge
    // at 8. A smaller element or background lowers `keep` to its own length.
    const int keep = std::min({kKeptOnBackground, high - low, size});
    const int least = keep - high;  // the right edge stays at `keep` or beyond
    const int most = size - keep - low;
    // Already out further than the rule allows: a move that brings it back is free.
    if (shift < 0) return std::max(shift, std::min(0, least));
    // For an element from 700 to 760 on 640, most is -68. The max with 0 stops it from going
    // further right without forcing it back, while a shift of -30 passes the branch above
    // unchanged.
    return std::min(shift, std::max(0, most));
}

}  // namespace

QPoint Reachable(const Arrangement& a, Element e, int dx, int dy) {
    const QRect r = a.rect(e);
    if (r.isEmpty()) return {dx, dy};
    // The far edge is left plus width, because QRect::right() names the last pixel inside, one
    // less.
    return {KeptShift(r.left(), r.left() + r.width(), a.background.width(), dx),
            KeptShift(r.top(), r.top() + r.height(), a.background.height(), dy)};
}

model::MenuPlacement Placed(const model::MenuPlacement& p, Element e, float x, float y, float width,
                            float height) {
    model::MenuPlacement out = p;
    model::LayoutFit& f = out.fit;
    // At least one pixel, so that the far edge comes out beyond the near one.
    width = std::max(width, 1.0f);
    height = std::max(height, 1.0f);
    switch (e) {
        case Element::Block:
            Assign(f.ButtonsLeft, x);
            Assign(f.ButtonsTop, y);
            break;
        case Element::TextArea:
            Assign(f.TextLeft, static_cast<float>(model::RoundToInt16(x)));
            Assign(f.TextTop, static_cast<float>(model::RoundToInt16(y)));
            // Counted from TextLeft as just stored, so the width holds after rounding: x 10.4 and
            // width 100.5 give left 10 and a right edge of 110.5. The right edge is the one edge
            // of this area not rounded here.
            Assign(f.TextRight, static_cast<float>(f.TextLeft) + width);
            Assign(f.TextBottom, static_cast<float>(model::RoundToInt16(f.TextTop + height)));
            break;
        case Element::CornerBox:
            Assign(f.CornerLeft, x);
            Assign(f.CornerTop, static_cast<float>(model::RoundToInt16(y)));
            // Both side edges keep their fractions here, so this one starts from x itself; only
            // top and bottom are rounded.
            Assign(f.CornerRight, x + width);
            Assign(f.CornerBottom, static_cast<float>(model::RoundToInt16(f.CornerTop + height)));
            break;
    }
    return out;
}

namespace {

// Along one axis: the shift of `shift` that brings one of `from` (moved by
// it) nearest to one of `to` within `reach`, and the lines met then.
int SnapAxis(const QVector<int>& from, const QVector<int>& to, int shift, int reach,
             QVector<int>& met) {
    // Starting one beyond the reach means that only a distance within it can win. With edges at
    // 100 and 160, a shift of 3, a line at 165 and a reach of 6, the edge at 163 is 2 away, so the
    // pull is 2 and the shift becomes 5. Between equal distances the first pair found wins.
    int best = reach + 1;
    int pull = 0;
    for (int f : from)
        for (int t : to)
            if (std::abs(t - (f + shift)) < std::abs(best)) {
                best = t - (f + shift);
                pull = best;
            }
    if (std::abs(best) > reach) return shift;
    // A second pass, because one pull can bring several edges onto lines at once, and each line is
    // to be listed once.
    for (int f : from)
        for (int t : to)
            if (f + shift + pull == t && !met.contains(t)) met << t;
    return shift + pull;
}

}  // namespace

Snapped Snap(const Arrangement& a, Element e, unsigned edges, QPoint travel, int reach) {
    const QRect r = a.rect(e);
    QVector<int> toX = {0, a.background.width() / 2, a.background.width()};
    QVector<int> toY = {0, a.background.height() / 2, a.background.height()};
    for (Element other : kElements) {
        const QRect o = a.rect(other);
        if (other == e || o.isEmpty()) continue;
        toX << o.left() << o.left() + o.width();
        toY << o.top() << o.top() + o.height();
    }
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    QVector<int> fromX, fromY;
    if (edges == kAll) {
        fromX = {r.left(), r.left() + r.width() / 2, right};
        fromY = {r.top(), r.top() + r.height() / 2, bottom};
    } else {
        // An axis without a dragged edge gets an empty list, and SnapAxis() then returns its
        // travel unchanged with no lines met.
        if (edges & kLeft) fromX << r.left();
        if (edges & kRight) fromX << right;
        if (edges & kTop) fromY << r.top();
        if (edges & kBottom) fromY << bottom;
    }
    Snapped out;
    out.travel = QPoint(SnapAxis(fromX, toX, travel.x(), reach, out.xs),
                        SnapAxis(fromY, toY, travel.y(), reach, out.ys));
    return out;
}

model::MenuPlacement WithGap(const model::MenuPlacement& p, int gap) {
    model::MenuPlacement out = p;
    // Clamped while still an int, before the narrowing could wrap a large value.
    out.fit.Gap = static_cast<std::int16_t>(std::clamp(gap, model::kGapMin, model::kGapMax));
    return out;
}

model::MenuPlacement WithOrientation(const model::MenuPlacement& p, int orientation) {
    model::MenuPlacement out = p;
    out.Orientation = orientation == 0 ? 0 : 1;
    return out;
}

}  // namespace preview
