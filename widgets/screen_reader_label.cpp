#include "widgets/screen_reader_label.h"

#include <QLabel>

namespace widgets {

void LabelForScreenReaders(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    // The toolkit finds a control's captions among its siblings.
    auto* caption = new QLabel(name, control->parentWidget());
    caption->setObjectName(control->objectName() + QStringLiteral("Caption"));
    caption->setBuddy(control);
    caption->hide();
}

}  // namespace widgets
