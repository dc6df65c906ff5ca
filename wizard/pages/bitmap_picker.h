#pragma once
// The name box, file list, drive list and directory list of the background
// and images pages: one block, the same on both pages but for its place and
// names. Choosing a drive lists its directory, choosing a directory lists its
// bitmaps, and clicking a bitmap puts its name into the box.

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace widgets {
class Host;
}  // namespace widgets

namespace wizard {

// What the file lists show: the player's bitmaps.
inline constexpr const char* kBitmapPattern = "*.bmp";

class DirList;
class DriveList;
class FileList;

class BitmapPicker : public QObject {
    Q_OBJECT
  public:
    // The objectNames of the four controls.
    struct Names {
        const char* text;
        const char* files;
        const char* drive;
        const char* dir;
    };
    // Builds the block into `frame` at `top` twips. `boxName` is the name
    // box's accessible name; `window` is the wizard window, over which the
    // messages stand. `sameStart` lends its listing to the file list (see
    // FileList).
    BitmapPicker(QWidget* frame, float top, const Names& names, const QString& boxName, float twipp,
                 widgets::Host& host, QWidget* window, const FileList* sameStart = nullptr);

    // The lists on `folder`, the box empty.
    void start(const QString& folder);
    // The first bitmap listed, when there is one.
    void proposeFirst();
    // Start-up's choice of the bitmap at `row`: a name the box cannot take
    // stays silent, as the author has asked for nothing yet. The page may be
    // built after the window is shown.
    void propose(int row);

    QLineEdit* text = nullptr;
    FileList* files = nullptr;
    DriveList* drive = nullptr;
    DirList* dir = nullptr;

  private:
    void onDriveChange();
    void onDirectoryOpenFailed(const QString& path);

    widgets::Host& host_;
    QWidget* window_;
    // The drive the directory list shows, which a drive that cannot be read
    // puts the drive list back on.
    QString shownDrive_;
    bool restoringDrive_ = false;
    bool proposing_ = false;
};

}  // namespace wizard
