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
    const QImage& shown = isDown() && !down_.isNull()     ? down_
                          : mouseOver_ && !over_.isNull() ? over_
                                                          : normal_;
    if (!shown.isNull()) {
        p.drawImage(0, 0, shown);
        return;
    }
    p.fillRect(rect(), QColor(220, 220, 220));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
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
