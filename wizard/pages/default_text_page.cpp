/*
 * Builds an explanation, a caption and a multi-line box in the given frame, and hands the box's
 * contents in and out as plain text. The box is the only store of the text, and an empty one means
 * that no default text is wanted.
 */
#include "wizard/pages/default_text_page.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "widgets/controls.h"
#include "wizard/pages/entry_area.h"

namespace wizard {

using namespace widgets;

DefaultTextPage::DefaultTextPage(QWidget* frame, float twipp) : QObject(frame) {
    MakeLabel(
        frame, QStringLiteral("Label1(18)"),
        QStringLiteral("You can optionally display general information to the User when button "
                       "descriptions are not being shown. This could include greetings, "
                       "thank-you's, and general information on your CD. If you do not want the "
                       "text to appear, then simply leave the Entry Area Blank."),
        120, 360, 3855, 1095, twipp);
    QLabel* caption = MakeLabel(frame, QStringLiteral("Label1(17)"), QStringLiteral("Default Text"),
                                120, 1560, 3855, 255, twipp);
    Text7 =
        MakeControl<QPlainTextEdit>(frame, QStringLiteral("Text7"), 120, 1800, 3855, 2415, twipp);
    // Tab has to leave the box as it leaves other controls, which a plain text edit does not do by
    // itself.
    SetUpEntryArea(Text7);
    Text7->setAccessibleName(QStringLiteral("Default Text"));
    caption->setBuddy(Text7);  // a screen reader names the box by its caption
}

QString DefaultTextPage::text() const { return Text7->toPlainText(); }

// Replacing the whole text also clears the box's undo history, so an author cannot undo back into
// the previous text.
void DefaultTextPage::setText(const QString& text) { Text7->setPlainText(text); }

}  // namespace wizard
