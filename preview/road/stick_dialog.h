#pragma once
// Copy to USB Stick...: the removable drives listed with their capacity and
// file system; what the stick cannot hold refused before anything is
// copied; the folder copied with progress and Cancel, flushed, and read
// back to compare. autorun.inf is written only when asked: Windows starts
// no program from a stick's, it shows only its label and icon.

#include <QCheckBox>
#include <QComboBox>

#include "preview/document/menu_document.h"
#include "preview/road/disc_options.h"
#include "preview/road/road_dialog.h"

namespace preview {

// Controls: those of RoadDialog ("start" is Copy), the stick "stick"
// (editable: any folder), "chooseStick", "refreshSticks", "stickInfo",
// "windowsNote", "writeAutorun" with "autorun", "force".
class StickDialog : public RoadDialog {
    Q_OBJECT
  public:
    StickDialog(const MenuDocument& doc, QWidget* parent = nullptr);

    bool copied() const { return copied_; }
    // The file system whose rules the copy keeps, in place of the mount
    // table's type of the folder chosen (for a folder standing in for a stick).
    void setFileSystem(const QString& type) { fileSystem_ = type; }

  protected:
    void startWork() override;

  private:
    void listSticks();
    void describe();
    void chooseFolder();

    QString menuFile_;
    QString root_;
    QString caption_;
    QComboBox* stick_;
    QPushButton* choose_;
    QPushButton* refresh_;
    QLabel* info_;
    QCheckBox* writeAutorun_;
    AutorunBox* autorun_;
    QCheckBox* force_;
    QString fileSystem_;
    std::uint64_t fileBytes_ = 0;
    bool copied_ = false;
};

}  // namespace preview
