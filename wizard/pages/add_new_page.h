#pragma once
// Page 8, "Buttons - Add New": the count of buttons so far and whether
// another one follows. The page turn fills in both as it shows the page.

#include <QObject>

class QCheckBox;
class QLabel;
class QWidget;

namespace wizard {

class AddNewPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(8)), Check1 checked.
    AddNewPage(QWidget* frame, float twipp);

    // Whether another button follows.
    bool anotherFollows() const;
    void setAnotherFollows(bool follows);
    // The last button the menu can hold: no other may follow.
    void closeAtLast();
    // The count of buttons so far.
    void showTotal(int buttons);

  private:
    QLabel* Total = nullptr;  // Label1(31)
    QCheckBox* Check1 = nullptr;
};

}  // namespace wizard
