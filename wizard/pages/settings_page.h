#pragma once
// Page 9, "Buttons - Settings": orientation, gap and the three-button preview.

#include <QObject>

class QLabel;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace widgets {
class ShapeWidget;
}  // namespace widgets

namespace wizard {

class SettingsPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(9)), in `twipp` twips a
    // pixel. Nothing is selected yet: start-up selects Option4(0), whose Click
    // lays out the preview.
    SettingsPage(QWidget* frame, float twipp);

    // Places Label3(1) and Label3(2) after Label3(0) by the orientation and
    // the gap, hiding a sample that sticks out of the preview area.
    void ArrangePreview();

    // Option4(0). The menu's orientation: the page holds it, nothing else.
    bool verticalSelected() const;
    void setVertical(bool vertical);
    int gap() const;  // HScroll1's value
    void setGap(int gap);

    // A control's place in twips inside the page frame. The preview computes
    // in twips; the widgets stand at the nearest pixel.
    struct Box {
        float Left = 0.0f;
        float Top = 0.0f;
        float Width = 0.0f;
        float Height = 0.0f;
    };
    Box sampleBox(int index) const { return samples_[index]; }  // Label3(index)

  private:
    QRadioButton* Option4[2] = {};
    QScrollBar* HScroll1 = nullptr;
    widgets::ShapeWidget* Shape3 = nullptr;  // Shape3(0), the preview area
    QLabel* Label3[3] = {};                  // the sample buttons

    void placeSample(int index);

    float twipp_;
    Box samples_[3];
    Box area_;  // Shape3(0)
};

}  // namespace wizard
