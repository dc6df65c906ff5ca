#pragma once
// Burn...: the drives listed, the medium in the chosen one shown, and the
// checked folder's image burnt to it with progress and Cancel, read back
// and compared, the disc ejected when asked. The library serves one job at
// a time, so the listing and the looks at a medium run off the window's
// thread too.

#include <QCheckBox>
#include <QComboBox>

#include "preview/document/menu_document.h"
#include "preview/road/disc_options.h"
#include "preview/road/road_dialog.h"

namespace preview {

// Controls: those of DiscOptions and RoadDialog ("start" is Burn), the
// drive "drive" (editable: "stdio:PATH" burns to a file), "refreshDrives",
// "medium", "verify", "eject", "force".
class BurnDialog : public RoadDialog {
    Q_OBJECT
  public:
    BurnDialog(const MenuDocument& doc, QWidget* parent = nullptr);

    bool burnt() const { return burnt_; }
    // The medium's line for the drive chosen, once looked at.
    QString mediumText() const;

  signals:
    // A look at the drives or a medium has ended.
    void looked();

  protected:
    void startWork() override;

  private:
    void listDrives();
    void inspect();
    // Runs the look that waited for the job under way.
    void lookAgain();

    QString menuFile_;
    QString root_;
    DiscOptions* options_;
    QComboBox* drive_;
    QPushButton* refresh_;
    QLabel* medium_;
    QCheckBox* verify_;
    QCheckBox* eject_;
    QCheckBox* force_;
    bool burnt_ = false;
    bool inspectWaiting_ = false;
    bool mediumTakes_ = false;
};

}  // namespace preview
