#pragma once
// Make Disc Image...: the label, the program autorun starts, the disc kind
// and the output file; the same check and refusals as --image, then the
// image written with progress and Cancel (which leaves neither the image
// nor a temporary).

#include <QCheckBox>
#include <QLineEdit>

#include "preview/document/menu_document.h"
#include "preview/road/disc_options.h"
#include "preview/road/road_dialog.h"

namespace preview {

// Controls: those of DiscOptions and RoadDialog ("start" is Make Image),
// "output" with "chooseOutput", "force".
class ImageDialog : public RoadDialog {
    Q_OBJECT
  public:
    ImageDialog(const MenuDocument& doc, QWidget* parent = nullptr);

    // Whether the last image was written (for the window and the tests).
    bool written() const { return written_; }

  protected:
    void startWork() override;

  private:
    void chooseOutput();

    QString menuFile_;
    QString root_;
    DiscOptions* options_;
    QLineEdit* output_;
    QPushButton* chooseOutput_;
    QCheckBox* force_;
    bool written_ = false;
};

// The image's name when none is chosen: beside the CD folder, named for it.
QString DefaultImageFile(const QString& cdFolder);

}  // namespace preview
