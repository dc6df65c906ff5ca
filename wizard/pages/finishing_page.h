#pragma once
// Page 12, "Finishing and Saving": the name of the Menu Definition File, the
// Finish button and the note on placing the elements later. The window wires
// the name check and Finish, which read every page.

#include <QObject>

#include "wizard/wizard_namespace.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace wizard {

class HighlightStrip;

class FinishingPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(12)).
    FinishingPage(QWidget* frame, float twipp);

    QLineEdit* Text9 = nullptr;        // the INI file name
    QPushButton* Command7 = nullptr;   // "&Finish"
    HighlightStrip* HLBack = nullptr;  // HLBack(1), which the window's sweep paints
};

}  // namespace wizard
