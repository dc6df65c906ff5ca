#pragma once
// Page 7, "Button - Termination": whether the menu stays up or exits when
// the user clicks the button shown.

#include <QObject>

class QRadioButton;
class QWidget;

namespace wizard {

class TerminationPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(7)), "remain up"
    // selected.
    TerminationPage(QWidget* frame, float twipp);

    // Whether the menu exits when the button is clicked.
    bool exits() const;
    void setExits(bool exits);

  private:
    QRadioButton* Option3[2] = {};  // remain up, exit
};

}  // namespace wizard
