/*
 * Builds the four controls and chains them by signals: a new drive sets the directory list's path,
 * a new directory sets the file list's path, and a clicked file fills the name box. Setting a list
 * from code raises the same signals as the author's click, so two flags, restoringDrive_ and
 * proposing_, mark the changes made here. A drive that fails is reported and taken back.
 */
#include "wizard/pages/bitmap_picker.h"

#include <QLineEdit>

#include "platform/drive_table.h"
#include "widgets/controls.h"
#include "widgets/host.h"
#include "widgets/screen_reader_label.h"
#include "wizard/controls/file_lists.h"

namespace wizard {

using namespace widgets;

BitmapPicker::BitmapPicker(QWidget* frame, float top, const Names& names, const QString& boxName,
                           float twipp, Host& host, QWidget* window, const FileList* sameStart)
    : QObject(frame), host_(host), window_(window) {
    const platform::DriveTable& drives = host_.drives();
    text = MakeControl<QLineEdit>(frame, QLatin1String(names.text), 120, top, 1815, 285, twipp);
    text->setAccessibleName(boxName);
    // The list takes its pattern and partner at once, ahead of its parent.
    files = new FileList(drives, frame, QLatin1String(kBitmapPattern), sameStart);
    files->setObjectName(QLatin1String(names.files));
    files->setAccessibleName(QStringLiteral("Bitmaps"));
    PlaceInTwips(files, 120, top + 360, 1815, 2790, twipp);
    drive = MakeControl<DriveList>(frame, QLatin1String(names.drive), 2040, top, 1935, 315, twipp,
                                   drives);
    widgets::LabelForScreenReaders(drive, QStringLiteral("Drive"));
    // Starts 60 twips below the file list but is 60 shorter, so both end level: with top at 1080,
    // 1440 + 2790 and 1500 + 2730 are both 4230.
    dir = MakeControl<DirList>(frame, QLatin1String(names.dir), 2040, top + 420, 1935, 2730, twipp,
                               drives);
    dir->setAccessibleName(QStringLiteral("Directories"));

    // Read before any change can arrive, so that even the first failing drive has one to go back
    // to.
    shownDrive_ = drive->drive();
    connect(drive, &DriveList::changed, this, [this] { onDriveChange(); });
    connect(dir, &DirList::changed, this, [this] { files->setPath(dir->path()); });
    connect(dir, &DirList::openFailed, this, &BitmapPicker::onDirectoryOpenFailed);
    connect(files, &FileList::clicked, this, [this] {
        if (files->fileNameIsText()) {
            text->setText(files->fileName());
        } else if (!proposing_ && window_->isVisible()) {
            // The author's choice; start-up's proposal of such a name stays
            // silent and leaves the box as it is.
            host_.messageBox(window_, UnusableNameMessage(files->fileName()), kProgramTitle,
                             MsgButtons::Ok, MsgIcon::None);
        }
    });
}

void BitmapPicker::onDriveChange() {
    // Putting the list back on its previous drive raises its Change again;
    // the directory list then stays where it was.
    if (restoringDrive_) return;
    const QString chosen = drive->drive();
    if (dir->setPath(chosen)) {
        // Moves on only after setPath succeeded, which keeps it on the last drive that could be
        // listed.
        shownDrive_ = chosen;
        return;
    }
    // The empty test must come first, as at(0) needs a character. Only the wording of the message
    // depends on the result.
    const bool ready = !chosen.isEmpty() && host_.drives().isReady(chosen.at(0).toLatin1());
    const QString message =
        ready ? QStringLiteral("Drive %1 cannot be read.\rPlease choose another drive.").arg(chosen)
              : QStringLiteral("Drive %1 is not ready.\rInsert a disc or choose another drive.")
                    .arg(chosen);
    host_.messageBox(window_, message, kProgramTitle, MsgButtons::Ok, MsgIcon::None);
    // Must be set around setDrive, whose change signal would otherwise run this handler again and
    // send the directory list to shownDrive_.
    restoringDrive_ = true;
    drive->setDrive(shownDrive_);
    restoringDrive_ = false;
}

void BitmapPicker::onDirectoryOpenFailed(const QString& path) {
    host_.messageBox(window_,
                     QStringLiteral("The directory %1 cannot be opened.\rIt may have been removed, "
                                    "or you may not have permission to read it.")
                         .arg(path),
                     kProgramTitle, MsgButtons::Ok, MsgIcon::None);
}

void BitmapPicker::start(const QString& folder) {
    dir->setPath(folder);
    // Cleared last, so that nothing the relisting puts into the box remains.
    text->clear();
}

void BitmapPicker::proposeFirst() {
    if (files->listCount() > 0) propose(0);
}

void BitmapPicker::propose(int row) {
    // The flag covers just this call, as the click handler runs inside setListIndex; later clicks
    // by the author are answered with a message again.
    proposing_ = true;
    files->setListIndex(row);
    proposing_ = false;
}

}  // namespace wizard
