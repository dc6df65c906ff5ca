/*
 * Draws a menu button from up to three images and reports when the mouse enters or leaves. The
 * enter and leave events set a flag, ask for a repaint and emit the signal; paintEvent then picks
 * the image and hands it to PaintButtonFace, with the name kept as the button's text.
 */
#include "preview/menu_button.h"

#include <QPainter>

namespace preview {

MenuButton::MenuButton(const QImage& normal, const QImage& over, const QImage& down,
                       const QString& name, QWidget* parent)
    : QAbstractButton(parent), normal_(normal), over_(over), down_(down) {
    setText(name);
    setFocusPolicy(Qt::NoFocus);
}

QSize MenuButton::sizeHint() const { return size(); }

void MenuButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Pressed goes before hovered. A pressed button without a down image still shows the over
    // image while the mouse is on it.
    const QImage& shown = isDown() && !down_.isNull()     ? down_
                          : mouseOver_ && !over_.isNull() ? over_
                                                          : normal_;
    PaintButtonFace(p, rect(), shown, text());
}

void PaintButtonFace(QPainter& p, const QRect& r, const QImage& image, const QString& name) {
    if (!image.isNull()) {
        p.drawImage(r.topLeft(), image);
        return;
    }
    p.fillRect(r, QColor(220, 220, 220));
    p.save();
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // One pixel less each way, since the outline reaches that much beyond the rectangle's size.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, name);
    p.restore();
}

void MenuButton::enterEvent(QEnterEvent*) {
    mouseOver_ = true;
    update();
    emit hoverChanged(true);
}

void MenuButton::leaveEvent(QEvent*) {
    mouseOver_ = false;
    update();
    emit hoverChanged(false);
}

}  // namespace preview
