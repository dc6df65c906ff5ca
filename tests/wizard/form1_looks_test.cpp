// Every page as it is drawn at the screen's resolution (the test suite runs
// these at 96, 120 and 144 dots per inch): no text cut off, no two controls
// over one another unless the design lays them so, and no control on the
// border of its frame.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <memory>

#include "support/list_border.h"
#include "support/named.h"
#include "support/wizard_fixture.h"
#include "widgets/app_font.h"
#include "widgets/controls.h"
#include "widgets/support/frame_parts.h"
#include "widgets/wrapped_buttons.h"
#include "wizard/controls/highlight_strip.h"

using test_support::Indexed;
using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

QString Plain(QString text) { return text.remove(QChar('&')); }

std::string Name(const QWidget* w) { return w->objectName().toStdString(); }

// A control that shows something: drawn shapes and lines are the page's
// picture, not controls.
bool IsControl(const QWidget* w) {
    return !dynamic_cast<const ShapeWidget*>(w) && !dynamic_cast<const LineWidget*>(w) &&
           !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// What the text of `w` needs beyond the room it has, if anything.
std::string Clipped(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || qobject_cast<const HighlightStrip*>(w->parentWidget()))
            return {};
        const QRect room = label->contentsRect();
        const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QRect needs = fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                            flags | Qt::AlignLeft | Qt::AlignTop, label->text());
        if (needs.width() > room.width() || needs.height() > room.height())
            return "needs " + std::to_string(needs.width()) + "x" + std::to_string(needs.height()) +
                   " in " + std::to_string(room.width()) + "x" + std::to_string(room.height());
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        int room = button->width();
        int height = button->height();
        if (qobject_cast<const QPushButton*>(w)) {
            room -= 6;  // the button's frame
        } else {
            QStyleOptionButton option;
            option.initFrom(button);
            const bool radio = button->inherits("QRadioButton");
            room -= button->style()->pixelMetric(
                        radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                        &option, button) +
                    button->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                       : QStyle::PM_CheckBoxLabelSpacing,
                                                 &option, button);
        }
        const bool wraps =
            dynamic_cast<const WrappedRadioButton*>(w) || dynamic_cast<const WrappedCheckBox*>(w);
        const QRect needs = fm.boundingRect(
            QRect(0, 0, room, 100000),
            (wraps ? Qt::TextWordWrap : Qt::TextSingleLine) | Qt::AlignLeft, Plain(button->text()));
        // A wrapped caption starts at the top when it is taller than its
        // control; its last line's descent may reach the bottom edge.
        const int descent = wraps ? fm.descent() : 0;
        if (needs.width() > room || needs.height() - descent > height)
            return "needs " + std::to_string(needs.width()) + "x" + std::to_string(needs.height()) +
                   " in " + std::to_string(room) + "x" + std::to_string(height);
        return {};
    }
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)) {
        if (w->height() < fm.height() + 2) return "a line of text does not fit its height";
        return {};
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
        if (fm.horizontalAdvance(frame->title()) + 12 > frame->width()) return "caption cut";
    }
    return {};
}

// The pages in the program's own font, as the wizard sets it before it
// builds them.
class Looks : public WizardFixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        saved_ = QApplication::font();
        SetApplicationFont();
        keeper_ = std::make_unique<ApplicationFontKeeper>();
    }
    void TearDown() override {
        keeper_.reset();
        QApplication::setFont(saved_);
    }

  private:
    QFont saved_;
    std::unique_ptr<ApplicationFontKeeper> keeper_;
};

// Where the text of a label stands inside the page, or the control itself.
QRect Drawn(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        const QRect room = label->contentsRect();
        const int flags =
            (label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine) | int(label->alignment());
        return w->fontMetrics()
            .boundingRect(room, flags, label->text())
            .intersected(room)
            .translated(label->pos());
    }
    return w->geometry();
}

TEST_P(Looks, NothingClippedNothingOverlappingNothingOnABorder) {
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    host.twipp = static_cast<float>(1440.0 / dpi);
    Start();
    ShowActive();
    const int page = GetParam();
    WalkTo(page);
    SCOPED_TRACE("page " + std::to_string(page) + " at " + std::to_string(qRound(dpi)) + " dpi");

    QList<QWidget*> shown;
    for (QWidget* w : Named<QGroupBox>(*form, Indexed("StageF", page))->findChildren<QWidget*>())
        if (w->isVisible() && IsControl(w)) shown << w;
    for (QWidget* w :
         {static_cast<QWidget*>(Named<QGroupBox>(*form, Indexed("StageF", page))),
          static_cast<QWidget*>(Named<QPushButton>(*form, QStringLiteral("Command1(0)"))),
          static_cast<QWidget*>(Named<QPushButton>(*form, QStringLiteral("Command1(1)"))),
          static_cast<QWidget*>(Named<QPushButton>(*form, QStringLiteral("Command2")))})
        shown << w;

    // In the wizard's own font whatever a desktop theme set meanwhile.
    const QString family = QFontInfo(QApplication::font()).family();
    for (QWidget* w : shown) {
        EXPECT_EQ(Clipped(w), "") << Name(w);
        EXPECT_EQ(QFontInfo(w->font()).family(), family) << Name(w);
    }

    for (QWidget* a : shown) {
        for (QWidget* b : shown) {
            if (a >= b || a->parentWidget() != b->parentWidget()) continue;
            // The design's controls share an edge of up to 15 twips, which
            // is a pixel at most: a shared border line, not an overlap.
            EXPECT_FALSE(
                Drawn(a).adjusted(1, 1, -1, -1).intersects(Drawn(b).adjusted(1, 1, -1, -1)))
                << Name(a) << " and " << Name(b) << " overlap";
        }
    }

    // Inside a frame, clear of its border line and of its caption.
    for (QWidget* w : shown) {
        auto* frame = qobject_cast<QGroupBox*>(w->parentWidget());
        if (!frame) continue;
        const QRect drawn = Drawn(w);
        const auto [border, caption] = widgets::testing::PartsOf(frame);
        const QRect inside = border.adjusted(2, 2, -2, -2);
        EXPECT_TRUE(inside.contains(drawn)) << Name(w) << " on the border of " << Name(frame);
        EXPECT_FALSE(caption.intersects(drawn))
            << Name(w) << " under the caption of " << Name(frame);
    }
}

TEST_P(Looks, EveryListHasItsWholeBorder) {
    Start();
    ShowActive();
    const int page = GetParam();
    WalkTo(page);
    SCOPED_TRACE("page " + std::to_string(page) + " at device pixel ratio " +
                 std::to_string(form->devicePixelRatioF()));
    for (auto* list : test_support::Named<QWidget>(*form, test_support::Indexed("StageF", page))
                          ->findChildren<QAbstractScrollArea*>()) {
        if (!list->isVisible() || list->frameShape() == QFrame::NoFrame) continue;
        EXPECT_TRUE(BottomBorderDrawn(list)) << Name(list);
        list->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(BottomBorderDrawn(list)) << Name(list) << " with the focus";
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, Looks, ::testing::Range(0, 13));

}  // namespace
}  // namespace wizard::testing
