#include "preview/drawing/menu_button.h"

#include <QKeyEvent>
#include <QPainter>

namespace preview {

namespace {

// The keyboard's place: a dotted frame just inside the button, in the
// colours that show on any bitmap.
void DrawFocus(QPainter& p, const QRect& r) {
    const QRect inside = r.adjusted(1, 1, -2, -2);
    p.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    p.drawRect(inside);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(inside);
}

// Once the keyboard has moved the focus in the window, as a desktop shows
// its focus frames: a menu handled by the mouse looks as the player's.
bool FocusShown(const QWidget* w) {
    return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

}  // namespace

MenuButton::MenuButton(const QImage& normal, const QImage& over, const QImage& down,
                       const QString& name, QWidget* parent)
    : QAbstractButton(parent), normal_(normal), over_(over), down_(down) {
    setText(name);
    // Tab reaches the buttons, Space presses them (as any button) and so
    // does Enter, which a menu of buttons without a default one leaves free.
    setFocusPolicy(Qt::TabFocus);
}

void MenuButton::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        e->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void MenuButton::focusInEvent(QFocusEvent* e) {
    QAbstractButton::focusInEvent(e);
    // Tabbing onto a button is the keyboard's pointing at it; the focus the
    // window gives its first button shows nothing, as the player shows
    // nothing until the mouse moves.
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
        emit hoverChanged(true);
}

void MenuButton::focusOutEvent(QFocusEvent* e) {
    QAbstractButton::focusOutEvent(e);
    if (!mouseOver_) emit hoverChanged(false);
}

QSize MenuButton::sizeHint() const { return size(); }

void MenuButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage& shown = isDown() && !down_.isNull()     ? down_
                          : mouseOver_ && !over_.isNull() ? over_
                                                          : normal_;
    PaintButtonFace(p, rect(), shown, text());
    if (FocusShown(this)) DrawFocus(p, rect());
}

void PaintButtonFace(QPainter& p, const QRect& r, const QImage& image, const QString& name) {
    if (!image.isNull()) {
        p.drawImage(r.topLeft(), image);
        return;
    }
    p.fillRect(r, QColor(220, 220, 220));
    p.save();
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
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
