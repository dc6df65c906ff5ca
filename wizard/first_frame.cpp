/*
 * Draws the wizard's window through the window's QStyle while no child widgets exist.
 * PaintFirstFrame runs the parts in turn, and each turns its box from twips into window pixels.
 * Banner, labels, group box and buttons take a ControlLook from LookOf, enter their own
 * coordinates with BeginControl, and leave them with painter.restore(). The lines and the strip
 * are drawn straight in window coordinates. Boxes, captions and button flags come from the layout
 * tables that Form1 also builds its widgets from, so the two stay in step when a table changes.
 */
#include "wizard/first_frame.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "widgets/controls.h"
#include "wizard/controls/highlight_strip.h"
#include "wizard/pages/welcome_page.h"
#include "wizard/window_layout.h"

namespace wizard {

using namespace widgets;

namespace {

// What a control of `className` would take from the window it stands in:
// the palette and font of its kind, its colour group as the window's state
// gives it, and the style option's state.
struct ControlLook {
    QPalette palette;
    QFont font;
    QStyle::State state;
};

// Takes the palette and font registered for the class name, as no widget is there to ask.
ControlLook LookOf(const char* className, const QWidget& window, bool enabled, bool focused) {
    ControlLook look{QApplication::palette(className), QApplication::font(className),
                     QStyle::State_None};
    const bool active = window.isActiveWindow();
    // Disabled wins over everything else. A window not yet visible counts as active for its
    // colours, so an enabled control gets Inactive only in a visible window that lacks the
    // activation. State_Active below follows isActiveWindow() alone: a hidden, inactive window
    // gives Active colours without that flag.
    look.palette.setCurrentColorGroup(!enabled                        ? QPalette::Disabled
                                      : !window.isVisible() || active ? QPalette::Active
                                                                      : QPalette::Inactive);
    if (enabled) look.state |= QStyle::State_Enabled;
    if (focused) look.state |= QStyle::State_HasFocus;
    // The style may show focus differently when it came by keyboard; the window carries that mark,
    // and only the focused control passes it on.
    if (focused && window.testAttribute(Qt::WA_KeyboardFocusChange))
        look.state |= QStyle::State_KeyboardFocusChange;
    if (active) look.state |= QStyle::State_Active;
    return look;
}

// Fills what the option would otherwise take from a widget. It assigns the state outright, so
// callers add flags such as State_Sunken or State_Raised afterwards. The rectangle starts at 0,0
// because BeginControl has moved the painter.
void InitOption(QStyleOption& option, const ControlLook& look, QSize size) {
    option.state = look.state;
    option.direction = Qt::LeftToRight;
    option.rect = QRect(QPoint(0, 0), size);
    option.palette = look.palette;
    option.fontMetrics = QFontMetrics(look.font);
}

// The painter as a control's own paint event begins it: at the control's
// place, in its font, with its foreground colour.
void BeginControl(QPainter& painter, const QRect& place, const ControlLook& look,
                  QPalette::ColorRole foreground) {
    // Each caller must pair this with painter.restore(), or the offset and clip carry over to the
    // next control.
    painter.save();
    painter.translate(place.topLeft());
    // Set after the translation, since the clip is in the control's own coordinates; intersecting
    // keeps the clip the paint event already has.
    painter.setClipRect(QRect(QPoint(0, 0), place.size()), Qt::IntersectClip);
    painter.setFont(look.font);
    // Looked up in the palette's current colour group, the one LookOf chose.
    painter.setPen(look.palette.color(foreground));
}

void PaintBanner(QPainter& painter, const QWidget& window, float twipp, const QPixmap& banner) {
    const layout::TwipsBox& b = layout::kBanner;
    const QRect place = TwipsRect(b.left, b.top, b.width, b.height, twipp);
    const ControlLook look = LookOf("QLabel", window, true, false);
    BeginControl(painter, place, look, QPalette::WindowText);
    QStyleOptionFrame frame;
    InitOption(frame, look, place.size());
    frame.frameShape = QFrame::WinPanel;
    frame.lineWidth = layout::kBannerBorder;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    QStyle* style = window.style();
    style->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, nullptr);
    const QRect inside = frame.rect.adjusted(layout::kBannerBorder, layout::kBannerBorder,
                                             -layout::kBannerBorder, -layout::kBannerBorder);
    // Form1 leaves the picture unscaled when its width is within 2 pixels of this space, so
    // centring shares out the difference. With a border of 2, a place 47 x 354 leaves 43 x 350
    // inside.
    style->drawItemPixmap(&painter, inside, Qt::AlignCenter, banner);
    painter.restore();
}

void PaintLabel(QPainter& painter, const QWidget& window, const QPoint& frameAt, float twipp,
                const welcome::Label& label) {
    const layout::TwipsBox& b = label.box;
    // The label's box is relative to the page's frame, so the frame's corner is added.
    const QRect place = TwipsRect(b.left, b.top, b.width, b.height, twipp).translated(frameAt);
    ControlLook look = LookOf("QLabel", window, true, false);
    // Must come before BeginControl, which hands the font to the painter.
    look.font.setBold(label.bold);
    BeginControl(painter, place, look, QPalette::WindowText);
    window.style()->drawItemText(
        &painter, QRect(QPoint(0, 0), place.size()),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextForceLeftToRight, look.palette,
        true, QString::fromUtf8(label.text), QPalette::WindowText);
    painter.restore();
}

void PaintLine(QPainter& painter, const QRect& place, QColor colour) {
    painter.fillRect(place, colour);
}

void PaintStrip(QPainter& painter, const QWidget& window, const QPoint& frameAt, float twipp) {
    using namespace welcome;
    const QRect place =
        TwipsRect(kStrip.left, kStrip.top, kStrip.width, kStrip.height, twipp).translated(frameAt);
    const QPalette own = QApplication::palette();
    const QPalette colours = HighlightStrip::PaletteUnder(own, *window.style());
    // Under a palette of its own the strip stands on that palette's face.
    if (colours != own) painter.fillRect(place, colours.color(QPalette::Window));
    const QImage text = HighlightStrip::LabelText(
        place.size(),
        QSize(TwipsToPixels(kStripLabelWidth, twipp), TwipsToPixels(kStripLabelHeight, twipp)),
        QApplication::font(), false, colours.color(QPalette::ButtonText), QLatin1String(kStripText),
        painter.device()->devicePixelRatioF());
    painter.drawImage(place.topLeft(), text);
}

void PaintPage(QPainter& painter, const QWidget& window, float twipp) {
    const layout::TwipsBox& f = layout::kFrame;
    const QRect place = TwipsRect(f.left, f.top, f.width, f.height, twipp);
    const ControlLook look = LookOf("QGroupBox", window, true, false);
    BeginControl(painter, place, look, QPalette::WindowText);
    QStyleOptionGroupBox box;
    InitOption(box, look, place.size());
    box.text = QStringLiteral("Welcome");
    box.lineWidth = 1;
    box.midLineWidth = 0;
    box.textAlignment = Qt::AlignLeft;
    box.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    QStyle* style = window.style();
    // The style reads the option to answer this, so it comes after the other fields. QColor(QRgb)
    // ignores the alpha bits.
    box.textColor = QColor(QRgb(style->styleHint(QStyle::SH_GroupBox_TextLabelColor, &box)));
    style->drawComplexControl(QStyle::CC_GroupBox, &box, &painter, nullptr);
    // Restored before the page's contents, which add the frame's corner themselves. With the frame
    // at 60,10 they would otherwise land a further 60,10 away.
    painter.restore();

    using namespace welcome;
    const QPoint at = place.topLeft();
    PaintLabel(painter, window, at, twipp, kGreeting);
    PaintStrip(painter, window, at, twipp);
    PaintLine(painter,
              LineWidget::PixelRect(kRuleLeft, kRuleShadowY, kRuleRight, kRuleShadowY, twipp)
                  .translated(at),
              ShadowColor());
    PaintLine(painter,
              LineWidget::PixelRect(kRuleLeft, kRuleHighlightY, kRuleRight, kRuleHighlightY, twipp)
                  .translated(at),
              HighlightColor());
    for (const Label& note : kNotes) PaintLabel(painter, window, at, twipp, note);
}

void PaintButton(QPainter& painter, const QWidget& window, float twipp, int i) {
    const layout::TwipsBox& b = layout::kButtons[i];
    const QRect place = TwipsRect(b.left, b.top, b.width, b.height, twipp);
    // The Welcome page: Back disabled, Next with the focus once the window
    // is active; a focused button that takes Enter is the default one.
    const bool enabled = i != 0;
    // In an inactive window Next is drawn without focus, and so without the default button's mark
    // below.
    const bool focused = i == 1 && window.isActiveWindow();
    const ControlLook look = LookOf("QPushButton", window, enabled, focused);
    BeginControl(painter, place, look, QPalette::ButtonText);
    QStyleOptionButton button;
    InitOption(button, look, place.size());
    button.features = QStyleOptionButton::None;
    if (layout::kButtonAutoDefault[i]) button.features |= QStyleOptionButton::AutoDefaultButton;
    if (focused && layout::kButtonAutoDefault[i])
        button.features |= QStyleOptionButton::DefaultButton;
    button.state |= QStyle::State_Raised;
    button.text = QString::fromLatin1(layout::kButtonCaptions[i]);
    const int icon = window.style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, nullptr);
    button.iconSize = QSize(icon, icon);
    window.style()->drawControl(QStyle::CE_PushButton, &button, &painter, nullptr);
    painter.restore();
}

}  // namespace

void PaintFirstFrame(QPainter& painter, const QWidget& window, float twipp, const QPixmap& banner) {
    PaintBanner(painter, window, twipp, banner);
    PaintPage(painter, window, twipp);
    // This rule belongs to the window, not the page: it uses layout's constants, while PaintPage
    // uses the like-named ones from welcome, offset by the frame.
    PaintLine(painter,
              LineWidget::PixelRect(layout::kRuleLeft, layout::kRuleShadowY, layout::kRuleRight,
                                    layout::kRuleShadowY, twipp),
              ShadowColor());
    PaintLine(painter,
              LineWidget::PixelRect(layout::kRuleLeft, layout::kRuleHighlightY, layout::kRuleRight,
                                    layout::kRuleHighlightY, twipp),
              HighlightColor());
    for (int i = 0; i < layout::kButtonCount; ++i) PaintButton(painter, window, twipp, i);
}

}  // namespace wizard
