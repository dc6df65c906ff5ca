#pragma once
// Page 10, "Menu - Default Text": what the menu shows while no button's
// description is shown.

#include <QObject>

#include "wizard/wizard_namespace.h"

class QPlainTextEdit;
class QWidget;

namespace wizard {

class DefaultTextPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(10)).
    DefaultTextPage(QWidget* frame, float twipp);

    QPlainTextEdit* Text7 = nullptr;  // the default text, lines as LF
};

}  // namespace wizard
