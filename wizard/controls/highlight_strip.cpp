#include "wizard/controls/highlight_strip.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "widgets/controls.h"

namespace wizard {

using namespace widgets;

namespace {

constexpr int kYellow = 255 + 256 * 255;
constexpr int kRed = 255;

// Halves to even, as every conversion to a whole number here.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

int ColourLevel(float value) {
    if (!std::isfinite(value)) return 0;
    return std::clamp(RoundHalfEven(value), 0, 255);
}

// A 24-bit colour (red + 256 green + 65536 blue) as a pixel of the surface.
QRgb ToRgb(int colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// The pixel `at` set in the surface and, where the strip keeps one, in the
// screen's copy `shown`: the text's pixel over the new ground, so that a
// repaint only copies it. The three images share their layout.
void PaintAt(QRgb* surface, QRgb* shown, const QRgb* text, qsizetype at, QRgb under) {
    surface[at] = under;
    if (!shown) return;
    const QRgb ink = text[at];
    if (qAlpha(ink) == 0) {  // no text there: the ground alone, as most pixels
        shown[at] = under;
        return;
    }
    const int keep = 255 - qAlpha(ink);
    shown[at] = qRgb(qRed(ink) + (qRed(under) * keep + 127) / 255,
                     qGreen(ink) + (qGreen(under) * keep + 127) / 255,
                     qBlue(ink) + (qBlue(under) * keep + 127) / 255);
}

}  // namespace

HighlightStrip::HighlightStrip(QWidget* frame, const QString& objectName, float left, float top,
                               float width, float height, float labelWidth, float labelHeight,
                               float twipp, const QString& labelText, bool boldLabel)
    : QWidget(frame),
      labelText_(labelText),
      bold_(boldLabel),
      labelWidth_(labelWidth),
      labelHeight_(labelHeight),
      twipp_(twipp) {
    setObjectName(objectName);
    setAccessibleName(labelText);
    PlaceInTwips(this, left, top, width, height, twipp);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the surface covers every pixel
}

void HighlightStrip::makeSurface() const {
    if (!surface_.isNull()) return;
    surface_ = QImage(size(), QImage::Format_RGB32);
    const_cast<HighlightStrip*>(this)->clearSurface();
}

const QImage& HighlightStrip::surface() const {
    makeSurface();
    return surface_;
}

int HighlightStrip::toPixels(float twips) const { return TwipsToPixels(twips, twipp_); }

int HighlightStrip::pixel(float x, float y) const { return pixelAt(toPixels(x), toPixels(y)); }

int HighlightStrip::pixelAt(int px, int py) const {
    makeSurface();
    if (!surface_.valid(px, py)) return -1;
    // The surface is RGB32 throughout: one word per pixel, read in place.
    const QRgb c = reinterpret_cast<const QRgb*>(surface_.constScanLine(py))[px];
    return qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c);
}

void HighlightStrip::setPixel(float x, float y, int colour) {
    const int px = toPixels(x);
    const int py = toPixels(y);
    if (!surface_.valid(px, py)) return;
    paintPixelAt(px, py, colour);
    update(px, py, 1, 1);
}

void HighlightStrip::paintPixel(float x, float y, int colour) {
    paintPixelAt(toPixels(x), toPixels(y), colour);
}

void HighlightStrip::paintPixelAt(int px, int py, int colour) {
    makeSurface();
    if (!surface_.valid(px, py)) return;
    const qsizetype at = py * (surface_.bytesPerLine() / 4) + px;
    PaintAt(reinterpret_cast<QRgb*>(surface_.bits()),
            shown_.isNull() ? nullptr : reinterpret_cast<QRgb*>(shown_.bits()),
            reinterpret_cast<const QRgb*>(text_.constBits()), at, ToRgb(colour));
}

void HighlightStrip::sweepColumn(int px, int pxAhead, const std::vector<int>& rows, int colour,
                                 int ahead) {
    makeSurface();
    QRgb* surface = reinterpret_cast<QRgb*>(surface_.bits());
    QRgb* shown = shown_.isNull() ? nullptr : reinterpret_cast<QRgb*>(shown_.bits());
    const QRgb* text = reinterpret_cast<const QRgb*>(text_.constBits());
    const qsizetype stride = surface_.bytesPerLine() / 4;
    const int w = surface_.width();
    const int h = surface_.height();
    const bool inside = px >= 0 && px < w;
    const bool aheadInside = pxAhead >= 0 && pxAhead < w;
    const QRgb under = ToRgb(colour);
    const QRgb line = ToRgb(ahead);
    for (const int py : rows) {
        if (py < 0 || py >= h) continue;  // outside the strip: reads -1, takes no paint
        const qsizetype row = py * stride;
        if (inside && (surface[row + px] & 0xFFFFFF) != 0)
            PaintAt(surface, shown, text, row + px, under);
        if (aheadInside && (surface[row + pxAhead] & 0xFFFFFF) != 0)
            PaintAt(surface, shown, text, row + pxAhead, line);
    }
}

void HighlightStrip::markColumns(float x, float width) {
    const int left = TwipsToPixels(x, twipp_);
    const int right = TwipsToPixels(x + width, twipp_);
    if (dueRight_ < dueLeft_) {
        dueLeft_ = left;
        dueRight_ = right;
        return;
    }
    dueLeft_ = std::min(dueLeft_, left);
    dueRight_ = std::max(dueRight_, right);
}

void HighlightStrip::showDue() {
    if (dueRight_ < dueLeft_) return;
    const QRect due(dueLeft_, 0, dueRight_ - dueLeft_ + 1, height());
    dueLeft_ = 0;
    dueRight_ = -1;
    repaint(due);
}

void HighlightStrip::clearSurface() {
    if (surface_.isNull()) surface_ = QImage(size(), QImage::Format_RGB32);
    // The face colour, and over it the page's own background as the page
    // draws it behind the strip: some styles shade a frame's inside, and an
    // unswept strip must not be told apart from the page.
    const QPalette colours = stripPalette();
    surface_.fill(colours.color(QPalette::Window));
    QWidget* page = parentWidget();
    if (page && colours == palette())
        page->render(&surface_, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);

    // The text's own pixels read as the text's colour, so the sweep leaves
    // them alone; under its smooth edges the surface keeps the background,
    // which the sweep colours.
    const QImage mask = drawText(1.0);
    const QRgb ink = colours.color(QPalette::ButtonText).rgb();
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb* text = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* under = reinterpret_cast<QRgb*>(surface_.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            if (qAlpha(text[x]) == 255) under[x] = ink;
    }
    // The text as shown is drawn at the screen's own pixels, so that it stays
    // sharp where the platform scales the window.
    const qreal ratio = devicePixelRatioF();
    text_ = ratio == 1.0 ? mask : drawText(ratio);
    mask_ = ratio == 1.0 ? QImage() : mask;
    shown_ = QImage();
    if (ratio == 1.0) {
        shown_ = surface_.copy();
        QPainter p(&shown_);
        p.drawImage(0, 0, text_);
    }
    update();
}

// The sweep colours the strip's ground and passes over black, the text's
// colour: under a palette whose text is another colour (a dark one, with
// light text) the sweep would paint the text over and leave the ground, so
// the strip then keeps the style's standard ground and text, a pair that
// reads under the sweep's yellow.
QPalette HighlightStrip::stripPalette() const { return PaletteUnder(palette(), *style()); }

QPalette HighlightStrip::PaletteUnder(const QPalette& palette, const QStyle& style) {
    if ((palette.color(QPalette::ButtonText).rgb() & 0xFFFFFF) == 0) return palette;
    return style.standardPalette();
}

// The label's text, as smooth as any other label's, on a transparent ground,
// at `ratio` device pixels a pixel.
QImage HighlightStrip::drawText(qreal ratio) const {
    return LabelText(size(),
                     QSize(TwipsToPixels(labelWidth_, twipp_), TwipsToPixels(labelHeight_, twipp_)),
                     font(), bold_, stripPalette().color(QPalette::ButtonText), labelText_, ratio);
}

QImage HighlightStrip::LabelText(QSize size, QSize labelSize, QFont font, bool bold, QColor ink,
                                 const QString& text, qreal ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(QPoint(0, 0), labelSize), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               text);
    return image;
}

void HighlightStrip::composeInto(QPainter& painter, const QRect& rect) const {
    makeSurface();
    if (!shown_.isNull()) {
        painter.drawImage(rect, shown_, rect);
        return;
    }
    // Scaled by the platform, the text's own pixels are larger than the
    // text drawn over them: they show the colour of their column, which is
    // what lies under the text there.
    QImage ground = surface_.copy(rect);
    const QRgb* top = reinterpret_cast<const QRgb*>(surface_.constScanLine(0));
    for (int y = 0; y < ground.height(); ++y) {
        const QRgb* own = reinterpret_cast<const QRgb*>(mask_.constScanLine(rect.y() + y));
        QRgb* line = reinterpret_cast<QRgb*>(ground.scanLine(y));
        for (int x = 0; x < ground.width(); ++x)
            if (qAlpha(own[rect.x() + x]) == 255) line[x] = top[rect.x() + x];
    }
    painter.drawImage(rect.topLeft(), ground);
    const qreal ratio = text_.devicePixelRatio();
    painter.drawImage(
        QRectF(rect), text_,
        QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio));
}

QImage HighlightStrip::shown() const {
    makeSurface();
    if (!shown_.isNull()) return shown_.copy();
    QImage image(size(), QImage::Format_RGB32);
    QPainter p(&image);
    composeInto(p, image.rect());
    return image;
}

bool HighlightStrip::isShownOnScreen() const {
    return isVisible() && !(window()->windowState() & Qt::WindowMinimized);
}

void HighlightStrip::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    composeInto(p, event->rect());
}

// Shown with its page, or the window restored from minimised (a spontaneous
// show).
void HighlightStrip::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Made here, before the first paint: making it renders the page behind
    // the strip, which is not for the middle of a paint.
    makeSurface();
    scheduleExposure();
}

// A new font or palette redraws the whole strip: the label is drawn again in
// it, and the strip counts as exposed.
void HighlightStrip::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange && event->type() != QEvent::PaletteChange) return;
    if (surface_.isNull()) return;  // made with the new font when first needed
    clearSurface();
    if (isVisible()) scheduleExposure();
}

// The exposure is delivered once the handler that showed the page has
// returned, as a repaint would be, so that the page turn's own arming of the
// sweep comes first and this one (1 ms) replaces it.
void HighlightStrip::scheduleExposure() {
    if (exposePending_) return;
    exposePending_ = true;
    QMetaObject::invokeMethod(this, &HighlightStrip::deliverExposure, Qt::QueuedConnection);
}

void HighlightStrip::deliverExposure() {
    exposePending_ = false;
    if (isShownOnScreen()) emit exposed();
}

HighlightSweep::HighlightSweep(std::array<HighlightStrip*, 2> strips, float twipp) : twipp_(twipp) {
    for (std::size_t i = 0; i < strips.size(); ++i) setStrip(i, strips[i]);
    timer1_.setSingleShot(true);
    connect(&timer1_, &QTimer::timeout, this, &HighlightSweep::onTimer1);
    columns_.setTimerType(Qt::PreciseTimer);
    columns_.setInterval(kColumnMilliseconds);
    connect(&columns_, &QTimer::timeout, this, &HighlightSweep::step);
}

void HighlightSweep::setStrip(std::size_t i, HighlightStrip* strip) {
    strips_.at(i) = strip;
    if (!strip) return;
    // The Paint of HLBack(i): back to a plain strip, and a sweep soon.
    // Which strip the sweep paints is HLTarget's choice, not this one.
    connect(strip, &HighlightStrip::exposed, this, [this, strip] {
        strip->clearSurface();
        arm(1);
    });
}

void HighlightSweep::arm(int milliseconds) {
    if (milliseconds <= 0) {
        interval_ = 0;
        timer1_.stop();
        return;
    }
    interval_ = milliseconds;
    // Timer1's handler is not entered again while its sweep runs, and the
    // sweep disarms at its end: an arming meanwhile leads to no sweep.
    if (sweeping_) return;
    timer1_.start(milliseconds);
}

void HighlightSweep::setManualColumns(bool manual, bool framed) {
    manualColumns_ = manual;
    framed_ = !manual || framed;
    if (manual) {
        columns_.stop();
        showRest();
    } else if (sweeping_) {
        columns_.start();
    }
}

void HighlightSweep::onTimer1() {
    if (sweeping_) return;
    // The strip is fixed for the whole sweep; a later change of HLTarget is
    // for the next one.
    target_ = hlTarget_;
    sweeping_ = true;
    columnDone_ = false;
    emit started(target_);
    HighlightStrip* strip = (target_ == 0 || target_ == 1) ? strips_[target_].data() : nullptr;
    if (!strip) {
        endSweep();
        return;
    }
    colourWidth_ = strip->labelWidth();
    clock_.start();
    handSteps_ = 0;
    frameShown_ = -1;
    startPass();
    step();
    if (sweeping_ && !manualColumns_) columns_.start();
}

void HighlightSweep::startPass() {
    const HighlightStrip* strip = strips_[target_];
    passLeft_ = strip->labelLeft();
    x_ = RoundHalfEven(passLeft_);
    xLast_ = RoundHalfEven(passLeft_ + strip->labelWidth());
    xStep_ = std::max(1, RoundHalfEven(twipp_));
    // The rows from the label's top to its bottom, both included, in steps
    // of T, each as the pixel it reads.
    rows_.clear();
    const float t = twipp_;
    const float top = strip->labelTop();
    const float bottom = top + strip->labelHeight();
    if (t > 0.0f)
        for (float y = top; y <= bottom; y += t) rows_.push_back(strip->toPixels(y));
}

void HighlightSweep::step() {
    if (!sweeping_) return;
    // A handler that runs between two columns has a dialog open: the next
    // column waits until that handler has returned, and the screen shows
    // the columns painted so far meanwhile.
    if (QApplication::activeModalWidget()) {
        showRest();
        return;
    }
    HighlightStrip* strip = strips_[target_];
    if (!strip) {  // gone with its window
        endSweep();
        return;
    }
    if (columnDone_) {
        columnDone_ = false;
        // The first column is yellow, so pixel (0, 0) stays yellow until the
        // strip is cleared: then the pass begins again from the left edge.
        if (strip->pixel(0.0f, 0.0f) != kYellow)
            startPass();
        else
            x_ += xStep_;
    }
    if (x_ > xLast_) {
        endSweep();
        return;
    }
    // A strip no longer on screen (its page left, the window hidden or
    // minimised) ends the sweep before it is touched again.
    if (!strip->isShownOnScreen()) {
        endSweep();
        return;
    }
    paintColumn();
    columnDone_ = true;
    showFrame(strip);
}

// The column just painted reaches the screen with the frame it falls in:
// at once when it is the first of a new frame, with the first column of the
// next frame otherwise.
void HighlightSweep::showFrame(HighlightStrip* strip) {
    if (!framed_) {
        strip->showDue();
        return;
    }
    const qint64 now = manualColumns_ ? handSteps_++ * kColumnMilliseconds : clock_.elapsed();
    const qint64 frame = now / kFrameMilliseconds;
    if (frame == frameShown_) return;
    frameShown_ = frame;
    strip->showDue();
}

// What the last frame gathered, shown now: the sweep pauses or ends.
void HighlightSweep::showRest() {
    if (!sweeping_ || target_ < 0 || target_ > 1) return;
    if (HighlightStrip* strip = strips_[target_]) strip->showDue();
}

void HighlightSweep::paintColumn() {
    HighlightStrip* strip = strips_[target_];
    const float t = twipp_;
    if (!(t > 0.0f)) return;
    const float d = static_cast<float>(x_) - passLeft_;
    const int level = ColourLevel(255.0f - (43.0f / colourWidth_) * d);  // red and green
    const int blue = ColourLevel((212.0f / colourWidth_) * d);
    const int colour = level + 256 * level + 65536 * blue;

    const float x = static_cast<float>(x_);
    const float ahead = x + t;  // the red line, one pixel ahead
    // Each position in twips is turned into a pixel index once, as pixel()
    // and paintPixel() would turn it. Black is the label's text and stays;
    // every other pixel takes the column's colour, a red one left by the
    // line included.
    strip->sweepColumn(strip->toPixels(x), strip->toPixels(ahead), rows_, colour, kRed);
    // The column and the line ahead of it are shown together, with their
    // frame: asking for each pixel on its own cost more than painting them.
    strip->markColumns(x, t);
}

void HighlightSweep::endSweep() {
    showRest();
    sweeping_ = false;
    columnDone_ = false;
    columns_.stop();
    arm(0);
    emit finished();
}

}  // namespace wizard
