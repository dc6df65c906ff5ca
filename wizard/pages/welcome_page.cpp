/*
 * Builds the page once, in its constructor, from the texts and twip boxes of the welcome
 * namespace, and keeps a pointer to the strip alone, since nothing here touches the labels or the
 * rule again.
 */
#include "wizard/pages/welcome_page.h"

#include <QFont>
#include <QLabel>

#include "widgets/controls.h"
#include "wizard/controls/highlight_strip.h"

namespace wizard {

using namespace widgets;

namespace {

QLabel* MakeWelcomeLabel(QWidget* frame, const welcome::Label& label, float twipp) {
    const layout::TwipsBox& b = label.box;
    QLabel* made = MakeLabel(frame, QLatin1String(label.name), QString::fromUtf8(label.text),
                             b.left, b.top, b.width, b.height, twipp);
    // The label's font is changed through a copy that is then set back, so weight alone differs
    // and the family and size stay as made.
    if (label.bold) {
        QFont bold = made->font();
        bold.setBold(true);
        made->setFont(bold);
    }
    return made;
}

}  // namespace

WelcomePage::WelcomePage(QWidget* frame, float twipp) : QObject(frame) {
    using namespace welcome;
    MakeWelcomeLabel(frame, kGreeting, twipp);
    HLBack = new HighlightStrip(frame, QStringLiteral("HLBack(0)"), kStrip.left, kStrip.top,
                                kStrip.width, kStrip.height, kStripLabelWidth, kStripLabelHeight,
                                twipp, QLatin1String(kStripText), false);
    // At 15 twips a pixel the highlight at 2895 falls one pixel below this shadow at 2880, which
    // gives the etched look.
    new LineWidget(frame, QStringLiteral("Line1(8)"), kRuleLeft, kRuleShadowY, kRuleRight,
                   kRuleShadowY, twipp, ShadowColor());
    new LineWidget(frame, QStringLiteral("Line1(9)"), kRuleLeft, kRuleHighlightY, kRuleRight,
                   kRuleHighlightY, twipp, HighlightColor());
    for (const Label& note : kNotes) MakeWelcomeLabel(frame, note, twipp);
}

}  // namespace wizard
