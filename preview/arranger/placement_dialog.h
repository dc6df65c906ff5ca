#pragma once
// "Position and Size": the selected element's exact numbers, typed in the
// file's own decimal separator (either one is read). The block takes its
// position and the gap, its size following its buttons; an area takes its
// position and size.

#include <QDialog>

#include "preview/arranger/arrangement.h"

class QLineEdit;
class QPushButton;

namespace preview {

// Controls: "PositionAndSize" with the fields "PlaceX", "PlaceY",
// "PlaceWidth", "PlaceHeight" and "PlaceGap" (the block's only), and OK.
class PlacementDialog : public QDialog {
    Q_OBJECT
  public:
    PlacementDialog(const Arrangement& a, Element e, QWidget* parent);

    // The placement as typed, once accepted.
    model::MenuPlacement placement() const;

  private:
    QLineEdit* field(const QString& name, float value, bool editable);
    void check();

    const Arrangement& arrangement_;
    Element element_;
    QLineEdit* x_ = nullptr;
    QLineEdit* y_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* gap_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace preview
