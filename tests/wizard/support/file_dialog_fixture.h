#pragma once
// Drives for the file location dialog and its callers, over temporary
// directories, and a way to act on the dialog while it is shown modally.
//
//   C:  <tmp>/c           (holds TOOLS\X.EXE)
//   D:  <tmp>/cd          the program's directory, the current drive;
//                         its current directory is D:\SETUP
//   E:  <tmp>/no-medium   missing: not ready

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/drive_table.h"
#include "platform/temp_dir.h"
#include "wizard/pages/get_file.h"
#include "wizard/support/scripted_host.h"

namespace wizard::testing {

class FileDialogFixture : public ::testing::Test {
  protected:
    FileDialogFixture() {
        tmp.Write("c/TOOLS/X.EXE", "x");
        tmp.Write("cd/SETUP/SETUP.EXE", "setup");
        tmp.Write("cd/SETUP/README.TXT", "readme");
        tmp.Write("cd/AUTORUN.INF", "[autorun]");
        drives = std::make_unique<platform::DriveTable>(
            std::vector<platform::Drive>{
                {'C', tmp.path() / "c"}, {'D', tmp.path() / "cd"}, {'E', tmp.path() / "no-medium"}},
            'D', tmp.path() / "cd" / "SETUP");
        host.driveTable = drives.get();
        host.programDir = QStringLiteral("D:\\");
    }

    platform_test::TempDir tmp;
    std::unique_ptr<platform::DriveTable> drives;
    ScriptedHost host;
};

// Runs `act` on the next file location dialog once it is shown modally. The
// act must end the dialog (OK, Cancel, close); one left open fails the test
// and is cancelled, so a fault cannot hang the run.
class DialogDriver : public QObject {
  public:
    explicit DialogDriver(std::function<void(GetFile&)> act) : act_(std::move(act)) {
        QTimer::singleShot(0, this, [this] { poll(); });
    }

  private:
    void poll() {
        auto* dialog = qobject_cast<GetFile*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (++tries_ > 400) {
                ADD_FAILURE() << "no file location dialog was shown";
                deleteLater();
                return;
            }
            QTimer::singleShot(5, this, [this] { poll(); });
            return;
        }
        act_(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog->done(QDialog::Rejected);
        }
        deleteLater();
    }

    std::function<void(GetFile&)> act_;
    int tries_ = 0;
};

inline void OnNextDialog(std::function<void(GetFile&)> act) { new DialogDriver(std::move(act)); }

}  // namespace wizard::testing
