#include "widgets/app_style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

namespace widgets {

namespace {

// Room left between a frame's caption and the broken border line.
constexpr int kCaptionGap = 2;
// How far the caption stands in from the frame's left edge.
constexpr int kCaptionIndent = 6;

void DrawFocusOutline(QPainter* painter, const QRect& rect, const QPalette& palette) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(palette.color(QPalette::Highlight), 1));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

}  // namespace

AppStyle::AppStyle() : QProxyStyle() {}

namespace {

// The chevron of a menu bar or tool bar too narrow for its items, drawn
// here: the platform style's own is a file that the image plugins are all
// loaded to read, at the start of every window with a menu bar.
QIcon ExtensionIcon(Qt::Orientation orientation, const QColor& colour) {
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour, size / 10.0));
        const qreal u = size / 16.0;
        for (qreal at : {4.0, 8.5}) {
            const QPolygonF chevron =
                orientation == Qt::Horizontal
                    ? QPolygonF{{at * u, 4 * u}, {(at + 3.5) * u, 8 * u}, {at * u, 12 * u}}
                    : QPolygonF{{4 * u, at * u}, {8 * u, (at + 3.5) * u}, {12 * u, at * u}};
            p.drawPolyline(chevron);
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                             const QWidget* widget) const {
    const QPalette palette = widget ? widget->palette() : QApplication::palette();
    if (icon == SP_ToolBarHorizontalExtensionButton)
        return ExtensionIcon(Qt::Horizontal, palette.color(QPalette::ButtonText));
    if (icon == SP_ToolBarVerticalExtensionButton)
        return ExtensionIcon(Qt::Vertical, palette.color(QPalette::ButtonText));
    return QProxyStyle::standardIcon(icon, option, widget);
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
    // A drop-down list opens under its box, as many rows as the box asks
    // for, not as a column over it.
    if (hint == SH_ComboBox_Popup) return 0;
    // Plain words on a box's buttons, as on the wizard's own.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                               SubControl subControl, const QWidget* widget) const {
    if (control != CC_GroupBox)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (!box || box->text.isEmpty()) return rect;
    const QRect label = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
    switch (subControl) {
        case SC_GroupBoxLabel:
        case SC_GroupBoxCheckBox:
            // Indented, so that the border line runs on both sides of it.
            return rect.translated(kCaptionIndent, 0);
        case SC_GroupBoxFrame:
            // The border runs through the middle of the caption: the
            // controls' places, measured from the frame's top, then lie
            // below the line as designed.
            rect.setTop(label.center().y());
            return rect;
        default:
            return rect;
    }
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
    if (control == CC_GroupBox) {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (box && !box->text.isEmpty() && (box->subControls & SC_GroupBoxFrame)) {
            // The border first, broken where the caption stands; then the
            // caption alone.
            const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget)
                                    .adjusted(-kCaptionGap, 0, kCaptionGap, 0);
            // An etched line, as the pages' rules are drawn: the shadow
            // colour with the highlight colour one pixel inside it.
            const QRect frame = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
            painter->save();
            painter->setClipRegion(QRegion(box->rect).subtracted(QRegion(label)));
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setBrush(Qt::NoBrush);
            painter->setPen(box->palette.color(QPalette::Dark));
            painter->drawRect(frame.adjusted(0, 0, -2, -2));
            painter->setPen(box->palette.color(QPalette::Light));
            painter->drawRect(frame.adjusted(1, 1, -1, -1));
            painter->restore();

            QStyleOptionGroupBox captionOnly = *box;
            captionOnly.subControls &= ~SC_GroupBoxFrame;
            QProxyStyle::drawComplexControl(control, &captionOnly, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ScrollBar && (option->state & State_HasFocus))
        DrawFocusOutline(painter, option->rect, option->palette);
}

void AppStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    // A list shows that it has the focus even when no row is current, and a
    // multi-line box by more than its caret, which blinks and may stand at
    // the end of a text scrolled away.
    if (element == CE_ShapedFrame && (option->state & State_HasFocus) &&
        qobject_cast<const QAbstractScrollArea*>(widget))
        DrawFocusOutline(painter, option->rect, option->palette);
}

void AppStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (qobject_cast<QScrollBar*>(widget)) widget->installEventFilter(this);
}

void AppStyle::unpolish(QWidget* widget) {
    if (qobject_cast<QScrollBar*>(widget)) widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool AppStyle::eventFilter(QObject* watched, QEvent* event) {
    // Scroll bars laid out in a stack share their edges with the next bar
    // and the button at their end, which are drawn over them: the bar with
    // the focus comes to the top, so its whole focus mark shows.
    if (event->type() == QEvent::FocusIn)
        if (auto* bar = qobject_cast<QScrollBar*>(watched)) bar->raise();
    return QProxyStyle::eventFilter(watched, event);
}

void SetApplicationStyle() { QApplication::setStyle(new AppStyle()); }

void PreferWholePixelScaling() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

}  // namespace widgets
