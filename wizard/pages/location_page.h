#pragma once
// Page 2, "Menu - Location": a drawn monitor with five options on it, one for
// each place of the menu on the screen, and a label that names the place.

#include <QObject>

class QLabel;
class QRadioButton;
class QWidget;

namespace widgets {
class LineWidget;
class ShapeWidget;
}  // namespace widgets

namespace wizard {

class LocationPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(2)), "Middle of
    // Screen" selected.
    LocationPage(QWidget* frame, float twipp);

    // The menu's place: 0 the middle, then the four corners.
    int position() const;
    void setPosition(int position);

  private:
    widgets::ShapeWidget* Shape1 = nullptr;  // the screen
    widgets::ShapeWidget* Shape2[8] = {};    // the case and the stand
    widgets::LineWidget* Line2[10] = {};     // the case's lit and dark edges
    QRadioButton* Option1[5] = {};           // the middle, then the four corners
    QLabel* PosiLabel = nullptr;
};

}  // namespace wizard
