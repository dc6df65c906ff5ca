/*
 * Two labels and a check box are built into the frame, and the check box itself holds the answer,
 * so no separate flag can disagree with it.
 */
#include "wizard/pages/add_new_page.h"

#include <QCheckBox>
#include <QLabel>

#include "widgets/controls.h"
#include "widgets/wrapped_buttons.h"

namespace wizard {

using namespace widgets;

AddNewPage::AddNewPage(QWidget* frame, float twipp) : QObject(frame) {
    Total = MakeLabel(frame, QStringLiteral("Label1(31)"), QString(), 120, 360, 3855, 495, twipp);
    MakeLabel(frame, QStringLiteral("Label1(13)"),
              QStringLiteral("Is this your last button for this menu, or would you "
                             "like to add another button after this one?"),
              120, 840, 3855, 495, twipp);
    Check1 =
        MakeControl<WrappedCheckBox>(frame, QStringLiteral("Check1"), 120, 1560, 3735, 255, twipp,
                                     QStringLiteral("Yes, I would like to add another button."));
    Check1->setChecked(true);
}

bool AddNewPage::anotherFollows() const { return Check1->isChecked(); }

void AddNewPage::setAnotherFollows(bool follows) { Check1->setChecked(follows); }

// Disabling alone would leave the check in place and anotherFollows() would still return true, so
// the check is cleared as well. A later setAnotherFollows() changes the check but not the disabled
// state.
void AddNewPage::closeAtLast() {
    Check1->setChecked(false);
    Check1->setEnabled(false);
}

void AddNewPage::showTotal(int buttons) {
    Total->setText(
        QStringLiteral("You now have a total of %1 of buttons on this menu.").arg(buttons));
}

}  // namespace wizard
