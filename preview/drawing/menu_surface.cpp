#include "preview/drawing/menu_surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "preview/drawing/decoded_bitmaps.h"
#include "preview/drawing/menu_button.h"
#include "widgets/line_breaks.h"

namespace preview {

CloseBox::CloseBox(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Close"));
    setToolTip(QStringLiteral("Close"));
}

void PaintCloseBox(QPainter& p, const QRect& box, bool pressed) {
    const QRect r = box.adjusted(0, 0, -1, -1);
    p.fillRect(box, QColor(192, 192, 192));
    // Raised: light top and left edges, dark bottom and right; sunken when pressed.
    const QColor light = pressed ? QColor(64, 64, 64) : Qt::white;
    const QColor dark = pressed ? Qt::white : QColor(64, 64, 64);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // The cross: a square centred in the box, two pixels in from its shorter side.
    const int side = std::max(2, std::min(box.width(), box.height()) - 6);
    const QRect cross(box.topLeft() + QPoint((box.width() - side) / 2, (box.height() - side) / 2) +
                          QPoint(pressed, pressed),
                      QSize(side, side));
    p.save();
    p.setPen(QPen(Qt::black, 1.5));
    p.setRenderHint(QPainter::Antialiasing);
    p.drawLine(QLineF(cross.topLeft(), cross.bottomRight() + QPointF(1, 1)));
    p.drawLine(
        QLineF(QPointF(cross.right() + 1, cross.top()), QPointF(cross.left(), cross.bottom() + 1)));
    p.restore();
}

namespace {

// The player's display has 96 dots per inch: a size in points is that many
// pixels there, whatever this desktop's font resolution is. Pixels follow
// only the window's device pixel ratio, as the bitmaps do.
int PlayerPixels(double points) { return std::max(1, qRound(points * 96.0 / 72.0)); }

}  // namespace

QFont AccessoryTextFont(const model::TextFormat& format) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")});
    font.setPixelSize(PlayerPixels(format.FontSize));
    // Nothing taken over from the desktop's font (the window's own font is
    // narrowed at other resolutions).
    font.setStretch(QFont::Unstretched);
    font.setBold(format.Bold);
    font.setItalic(format.Italic);
    font.setUnderline(format.Underline);
    return font;
}

void CloseBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintCloseBox(p, rect(), pressed_);
}

void CloseBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    update();
}

void CloseBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    update();
    if (rect().contains(e->position().toPoint())) emit clicked();
}

MenuSurface::MenuSurface(const MenuDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setObjectName(QStringLiteral("Menu"));
    setFixedSize(doc_.size);
    // The names drawn in place of missing bitmaps: the player's system font,
    // not this desktop's, so the menu looks the same on every desktop.
    QFont names(QStringLiteral("MS Sans Serif"));
    names.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("sans-serif")});
    names.setPixelSize(PlayerPixels(8.25));
    names.setStretch(QFont::Unstretched);
    setFont(names);
    const model::MenuSetup& menu = doc_.definition->menu;

    // The text area lies under the buttons, as the player draws its label first.
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("AccessoryText"));
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    text_->setGeometry(doc_.textArea);
    text_->setFont(AccessoryTextFont(menu.Format));
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText,
                     QColor(menu.Format.Red, menu.Format.Green, menu.Format.Blue));
    text_->setPalette(palette);
    text_->setText(widgets::ToBoxText(menu.DefaultText));

    for (const MenuButtonDocument& b : doc_.buttons) {
        auto* button =
            new MenuButton(Pixels(b.normal), Pixels(b.over), Pixels(b.down), b.normal.name, this);
        button->setObjectName(QStringLiteral("Button(%1)").arg(b.number));
        // A screen reader says what the author wrote for the button: its
        // description, on one line; its number where it has none.
        const QString description = widgets::ToBoxText(b.entry.Description).simplified();
        button->setAccessibleName(description.isEmpty() ? QStringLiteral("Button %1").arg(b.number)
                                                        : description);
        button->setAccessibleDescription(QStringLiteral("Button %1").arg(b.number));
        button->setGeometry(b.rect);
        const int number = b.number;
        connect(button, &MenuButton::clicked, this, [this, number] { emit buttonClicked(number); });
        connect(button, &MenuButton::hoverChanged, this,
                [this, number](bool over) { showDescription(number, over); });
    }

    auto* close = new CloseBox(this);
    close->setObjectName(QStringLiteral("CloseBox"));
    close->setGeometry(doc_.cornerBox);
    connect(close, &CloseBox::clicked, this, &MenuSurface::closeClicked);
}

void MenuSurface::showDescription(int number, bool over) {
    if (over) {
        hovered_ = number;
    } else if (hovered_ == number) {
        hovered_ = 0;
    } else {
        return;  // another button has taken over already
    }
    const model::MenuSetup& menu = doc_.definition->menu;
    text_->setText(widgets::ToBoxText(
        hovered_ ? menu.Buttons[static_cast<std::size_t>(hovered_ - 1)].Description
                 : menu.DefaultText));
}

void MenuSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (doc_.background.image) {
        p.drawImage(0, 0, *doc_.background.image);
        return;
    }
    PaintMissingBackground(p, rect(), doc_.background);
}

void PaintMissingBackground(QPainter& p, const QRect& area, const BitmapFile& background) {
    p.fillRect(area, QColor(128, 128, 128));
    p.setPen(Qt::white);
    p.drawText(area.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("The background bitmap \"%1\" %2.")
                   .arg(background.name, background.problem));
}

QImage RenderMenu(const MenuDocument& doc) {
    MenuSurface surface(doc);
    return surface.grab().toImage();
}

}  // namespace preview
