/*
 * Fills a wizard frame with a question, two radio buttons and a note, and turns the pair into a
 * single yes or no. The constructor must run first, since exits and setExits work directly on the
 * buttons it stores. The answer lives only in their checked state.
 */
#include "wizard/pages/termination_page.h"

#include <QLabel>

#include "widgets/controls.h"
#include "widgets/wrapped_buttons.h"

namespace wizard {

using namespace widgets;

TerminationPage::TerminationPage(QWidget* frame, float twipp) : QObject(frame) {
    MakeLabel(frame, QStringLiteral("Label1(11)"),
              QStringLiteral("Would you like the Menu to exit when the User clicks "
                             "on this button, or would you like the menu to remain "
                             "up?"),
              120, 360, 3855, 615, twipp);
    Option3[0] = MakeControl<WrappedRadioButton>(
        frame, QStringLiteral("Option3(0)"), 240, 1200, 3735, 375, twipp,
        QStringLiteral("I would like the menu to remain up after the User clicks this button."));
    Option3[1] = MakeControl<WrappedRadioButton>(
        frame, QStringLiteral("Option3(1)"), 240, 1800, 3735, 375, twipp,
        QStringLiteral("I would like the menu to exit when the User clicks this button."));
    // Without this neither button would be checked, and exits would report true.
    Option3[0]->setChecked(true);
    MakeLabel(
        frame, QStringLiteral("Label1(12)"),
        QStringLiteral("Please Note: This does not affect the use of an Exit Button. To create an "
                       "Exit Button (that does not execute a command when clicked, but only exits "
                       "the menu), simply leave the command blank."),
        120, 2400, 3855, 855, twipp);
}

// Reads the first button alone: checked gives false, unchecked gives true.
bool TerminationPage::exits() const { return !Option3[0]->isChecked(); }

// Checks the wanted button instead of unchecking the other, because Qt ignores unchecking the
// current choice of an exclusive group.
void TerminationPage::setExits(bool exits) { Option3[exits ? 1 : 0]->setChecked(true); }

}  // namespace wizard
