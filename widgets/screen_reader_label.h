#pragma once
// Names for controls that a screen reader would otherwise name by their
// value alone.

#include <QString>

class QWidget;

namespace widgets {

// Names `control` `name` and gives it an unseen caption of that text as its
// buddy. On Linux the toolkit names a drop-down list by the entry shown and
// leaves what the list is for to the caption that labels it: a list that
// stands without a caption of its own gets one that is not drawn.
void LabelForScreenReaders(QWidget* control, const QString& name);

}  // namespace widgets
