/*
 * Builds the explanation, caption and multi-line box for a button's description, and reads or
 * replaces the box's contents as plain text. The page does not know which button the text belongs
 * to, so the caller must fetch one description before setting the next.
 */
#include "wizard/pages/description_page.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "widgets/controls.h"
#include "wizard/pages/entry_area.h"

namespace wizard {

using namespace widgets;

DescriptionPage::DescriptionPage(QWidget* frame, float twipp) : QObject(frame) {
    MakeLabel(
        frame, QStringLiteral("Label1(9)"),
        QStringLiteral("You can optionally display information to the User on what the button "
                       "will do. If you do not want to enter a description for this button, then "
                       "leave the Entry Area Blank."),
        120, 360, 3855, 855, twipp);
    QLabel* caption = MakeLabel(frame, QStringLiteral("Label1(10)"),
                                QStringLiteral("Button Description"), 120, 1440, 3855, 255, twipp);
    Text6 =
        MakeControl<QPlainTextEdit>(frame, QStringLiteral("Text6"), 120, 1680, 3855, 2415, twipp);
    // Shares its scrolling, wrapping and Tab behaviour with the default text page, so a change
    // there alters both.
    SetUpEntryArea(Text6);
    Text6->setAccessibleName(QStringLiteral("Button Description"));
    caption->setBuddy(Text6);  // a screen reader names the box by its caption
}

QString DescriptionPage::description() const { return Text6->toPlainText(); }

// An empty string clears the box, which stands for no description.
void DescriptionPage::setDescription(const QString& text) { Text6->setPlainText(text); }

}  // namespace wizard
