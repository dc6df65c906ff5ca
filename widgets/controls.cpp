/*
 * Converts positions in twips to whole pixels and builds the labels, lines and rectangles placed
 * by them. Lengths and corners alike pass through TwipsToPixels, so the same twips value and ratio
 * land on the same pixel. The two painted widgets fix their geometry when built, fill their whole
 * area from a stored colour and let mouse events through to what lies beneath.
 */
#include "widgets/controls.h"

#include <QApplication>
#include <QPainter>
#include <cmath>

namespace widgets {

// Halves round away from zero; `twipp` must not be zero. 1000 twips at 15 give 66.67, so 67.
int TwipsToPixels(float twips, float twipp) { return static_cast<int>(std::lround(twips / twipp)); }

// Size is rounded apart from position, so the far edge can be a pixel off its own rounding: at 15,
// left 100 and width 100 end at 7 + 7 = 14, though 200 alone gives 13.
QRect TwipsRect(float left, float top, float width, float height, float twipp) {
    return QRect(TwipsToPixels(left, twipp), TwipsToPixels(top, twipp), TwipsToPixels(width, twipp),
                 TwipsToPixels(height, twipp));
}

void PlaceInTwips(QWidget* widget, float left, float top, float width, float height, float twipp) {
    widget->setGeometry(TwipsRect(left, top, width, height, twipp));
}

QColor SystemColor(QPalette::ColorRole role) { return QApplication::palette().color(role); }

QLabel* MakeLabel(QWidget* parent, const QString& objectName, const QString& text, float left,
                  float top, float width, float height, float twipp) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps text that looks like markup from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    PlaceInTwips(label, left, top, width, height, twipp);
    return label;
}

// The ends may come in either order, and both end pixels count: at 15, x from 150 to 450 covers
// pixels 10 to 30, 21 wide.
QRect LineWidget::PixelRect(float x1, float y1, float x2, float y2, float twipp) {
    const int px1 = TwipsToPixels(std::min(x1, x2), twipp);
    const int px2 = TwipsToPixels(std::max(x1, x2), twipp);
    const int py1 = TwipsToPixels(std::min(y1, y2), twipp);
    const int py2 = TwipsToPixels(std::max(y1, y2), twipp);
    return QRect(px1, py1, std::max(1, px2 - px1 + 1), std::max(1, py2 - py1 + 1));
}

LineWidget::LineWidget(QWidget* parent, const QString& objectName, float x1, float y1, float x2,
                       float y2, float twipp, QColor color)
    : QWidget(parent), color_(color) {
    setObjectName(objectName);
    setGeometry(PixelRect(x1, y1, x2, y2, twipp));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), color_);
}

ShapeWidget::ShapeWidget(QWidget* parent, const QString& objectName, float left, float top,
                         float width, float height, float twipp, QColor fill,
                         std::optional<QColor> border)
    : QWidget(parent), fill_(fill), border_(border) {
    setObjectName(objectName);
    PlaceInTwips(this, left, top, width, height, twipp);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setFillColor(QColor fill) {
    fill_ = fill;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    if (border_) {
        p.setPen(*border_);
        // A one-pixel pen draws one pixel beyond the rectangle's size, so without the shrink the
        // right and bottom edges would be clipped.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace widgets
