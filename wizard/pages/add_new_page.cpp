#include "wizard/pages/add_new_page.h"

#include <QLabel>

#include "widgets/controls.h"
#include "widgets/wrapped_buttons.h"

namespace wizard {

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

}  // namespace wizard
