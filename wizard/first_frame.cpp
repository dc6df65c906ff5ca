#include "wizard/first_frame.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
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

ControlLook LookOf(const char* className, const QWidget& window, bool enabled, bool focused) {
    ControlLook look{QApplication::palette(className), QApplication::font(className),
                     QStyle::State_None};
    const bool active = window.isActiveWindow();
    look.palette.setCurrentColorGroup(!enabled                        ? QPalette::Disabled
                                      : !window.isVisible() || active ? QPalette::Active
                                                                      : QPalette::Inactive);
    if (enabled) look.state |= QStyle::State_Enabled;
    if (focused) look.state |= QStyle::State_HasFocus;
    if (focused && window.testAttribute(Qt::WA_KeyboardFocusChange))
        look.state |= QStyle::State_KeyboardFocusChange;
    if (active) look.state |= QStyle::State_Active;
    return look;
}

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
    painter.save();
    painter.translate(place.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), place.size()), Qt::IntersectClip);
    painter.setFont(look.font);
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
    style->drawItemPixmap(&painter, inside, Qt::AlignCenter, banner);
    painter.restore();
}

constexpr int kLabelFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextForceLeftToRight;

const welcome::Label* const kLabels[] = {&welcome::kGreeting, &welcome::kNotes[0],
                                         &welcome::kNotes[1]};

QRect LabelPlace(const welcome::Label& label, float twipp) {
    const layout::TwipsBox& b = label.box;
    return TwipsRect(b.left, b.top, b.width, b.height, twipp);
}

// The labels drawn ahead in blocks: the greeting, and the note under its
// heading, whose text may reach into the note's first row as it is drawn
// under the note's own.
struct Block {
    int first;
    int last;
};
constexpr Block kBlocks[] = {{0, 0}, {1, 2}};

QRect BlockPlace(const Block& block, float twipp) {
    QRect place;
    for (int i = block.first; i <= block.last; ++i) place |= LabelPlace(*kLabels[i], twipp);
    return place;
}

void DrawLabelText(QPainter& painter, const QRect& place, const QString& text) {
    painter.save();
    painter.translate(place.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), place.size()), Qt::IntersectClip);
    painter.drawText(QRect(QPoint(0, 0), place.size()), kLabelFlags, text);
    painter.restore();
}

// A block drawn ahead, where the window's face and the labels' ink are the
// ones it was drawn with.
bool PaintAhead(QPainter& painter, const QWidget& window, const QPoint& frameAt, float twipp,
                std::size_t block, FirstFrameLabels* ahead) {
    if (!ahead) return false;
    const QPalette& face = window.palette();
    const ControlLook look = LookOf("QLabel", window, true, false);
    if (look.palette.color(QPalette::WindowText) != ahead->ink() ||
        face.color(QPalette::Window) != ahead->ground() ||
        face.brush(QPalette::Window).style() != Qt::SolidPattern)
        return false;
    const std::vector<QImage>& images = ahead->images();
    if (images.size() <= block ||
        images[block].devicePixelRatio() != painter.device()->devicePixelRatioF())
        return false;
    painter.drawImage(BlockPlace(kBlocks[block], twipp).translated(frameAt).topLeft(),
                      images[block]);
    return true;
}

void PaintLabels(QPainter& painter, const QWidget& window, const QPoint& frameAt, float twipp,
                 std::size_t block, FirstFrameLabels* ahead) {
    if (PaintAhead(painter, window, frameAt, twipp, block, ahead)) return;
    for (int i = kBlocks[block].first; i <= kBlocks[block].last; ++i) {
        const welcome::Label& label = *kLabels[i];
        const QRect place = LabelPlace(label, twipp).translated(frameAt);
        ControlLook look = LookOf("QLabel", window, true, false);
        look.font.setBold(label.bold);
        BeginControl(painter, place, look, QPalette::WindowText);
        window.style()->drawItemText(&painter, QRect(QPoint(0, 0), place.size()), kLabelFlags,
                                     look.palette, true, QString::fromUtf8(label.text),
                                     QPalette::WindowText);
        painter.restore();
    }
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

void PaintPage(QPainter& painter, const QWidget& window, float twipp, FirstFrameLabels* labels) {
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
    box.textColor = QColor(QRgb(style->styleHint(QStyle::SH_GroupBox_TextLabelColor, &box)));
    style->drawComplexControl(QStyle::CC_GroupBox, &box, &painter, nullptr);
    painter.restore();

    using namespace welcome;
    const QPoint at = place.topLeft();
    PaintLabels(painter, window, at, twipp, 0, labels);
    PaintStrip(painter, window, at, twipp);
    PaintLine(painter,
              LineWidget::PixelRect(kRuleLeft, kRuleShadowY, kRuleRight, kRuleShadowY, twipp)
                  .translated(at),
              ShadowColor());
    PaintLine(painter,
              LineWidget::PixelRect(kRuleLeft, kRuleHighlightY, kRuleRight, kRuleHighlightY, twipp)
                  .translated(at),
              HighlightColor());
    PaintLabels(painter, window, at, twipp, 1, labels);
}

void PaintButton(QPainter& painter, const QWidget& window, float twipp, int i) {
    const layout::TwipsBox& b = layout::kButtons[i];
    const QRect place = TwipsRect(b.left, b.top, b.width, b.height, twipp);
    // The Welcome page: Back disabled, Next with the focus once the window
    // is active; a focused button that takes Enter is the default one.
    const bool enabled = i != 0;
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

FirstFrameLabels::FirstFrameLabels(float twipp) {
    // What the labels would take from a window that is not shown yet. The
    // fonts are copies of their own, detached by a change, and end on the
    // thread: the font engines they come to hold are the thread's.
    const QPalette window = QApplication::palette();
    const QPalette label = QApplication::palette("QLabel");
    ground_ = window.color(QPalette::Active, QPalette::Window);
    ink_ = label.color(QPalette::Active, QPalette::WindowText);
    if (window.brush(QPalette::Active, QPalette::Window).style() != Qt::SolidPattern) return;
    const qreal ratio = qApp->devicePixelRatio();
    std::vector<QFont> fonts;
    for (const welcome::Label* l : kLabels) {
        QFont font = QApplication::font("QLabel");
        font.setBold(!l->bold);
        font.setBold(l->bold);
        fonts.push_back(font);
    }
    for (const Block& block : kBlocks) {
        QImage image(BlockPlace(block, twipp).size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        images_.push_back(image);
    }
    thread_ = std::thread([this, twipp, fonts = std::move(fonts)]() mutable {
        for (std::size_t b = 0; b < images_.size(); ++b) {
            QImage& image = images_[b];
            image.fill(ground_);
            QPainter p(&image);
            p.setPen(QPen(QBrush(ink_), 1.0));
            const QPoint origin = BlockPlace(kBlocks[b], twipp).topLeft();
            for (int i = kBlocks[b].first; i <= kBlocks[b].last; ++i) {
                p.setFont(fonts[static_cast<std::size_t>(i)]);
                DrawLabelText(p, LabelPlace(*kLabels[i], twipp).translated(-origin),
                              QString::fromUtf8(kLabels[i]->text));
            }
        }
        fonts.clear();
    });
}

FirstFrameLabels::~FirstFrameLabels() {
    if (thread_.joinable()) thread_.join();
}

const std::vector<QImage>& FirstFrameLabels::images() {
    if (thread_.joinable()) thread_.join();
    return images_;
}

void PaintFirstFrame(QPainter& painter, const QWidget& window, float twipp, const QPixmap& banner,
                     FirstFrameLabels* labels) {
    PaintBanner(painter, window, twipp, banner);
    PaintPage(painter, window, twipp, labels);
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
