#include "wizard/pages/get_file.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/listing.h"
#include "widgets/controls.h"
#include "widgets/host.h"
#include "widgets/screen_reader_label.h"
#include "wizard/controls/file_lists.h"

namespace wizard {

using namespace widgets;

namespace {

// The window's designed outer size, used as its client size.
constexpr float kWidthTwips = 5895;
constexpr float kHeightTwips = 5535;

// Grows `widget` to the left up to `left`; its right edge stays.
void WidenLeftTo(QWidget* widget, int left) {
    const QRect g = widget->geometry();
    widget->setGeometry(left, g.y(), g.x() + g.width() - left, g.height());
}

}  // namespace

GetFile::GetFile(Host& host, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      host_(host) {
    // The lists are made and moved through the load steps on one read of
    // each directory: with a hundred thousand files in the folder, that read
    // is most of what opening the dialog costs.
    const platform::ListingScope listOnce;
    const float twipp = host_.twipsPerPixel();
    setObjectName(QStringLiteral("GetFile"));
    setWindowTitle(QStringLiteral("File Location..."));
    setModal(true);
    // A dialog is a window of its own and does not take its owner's font.
    if (owner) setFont(owner->font());
    setFixedSize(TwipsToPixels(kWidthTwips, twipp), TwipsToPixels(kHeightTwips, twipp));

    // Created in the order of the keyboard focus.
    Text1 = MakeControl<QLineEdit>(this, QStringLiteral("Text1"), 120, 960, 2775, 315, twipp);
    Text1->setAccessibleName(QStringLiteral("File Name"));

    File1 = MakeControl<FileList>(this, QStringLiteral("File1"), 120, 1320, 2775, 3570, twipp,
                                  host_.drives());
    File1->setAccessibleName(QStringLiteral("Files"));

    Dir1 = MakeControl<DirList>(this, QStringLiteral("Dir1"), 3000, 1320, 2775, 3630, twipp,
                                host_.drives());
    Dir1->setAccessibleName(QStringLiteral("Directories"));
    // Highlighting a directory is not opening it: Enter is OK's.
    Dir1->setEnterOpens(false);

    Drive1 = MakeControl<DriveList>(this, QStringLiteral("Drive1"), 3000, 960, 2775, 315, twipp,
                                    host_.drives());
    widgets::LabelForScreenReaders(Drive1, QStringLiteral("Drives"));

    Command1 = MakeControl<QPushButton>(this, QStringLiteral("Command1"), 2760, 5040, 1455, 375,
                                        twipp, QStringLiteral("&OK"));
    Command1->setDefault(true);

    Command2 = MakeControl<QPushButton>(this, QStringLiteral("Command2"), 4320, 5040, 1455, 375,
                                        twipp, QStringLiteral("Cancel"));

    Label1 = MakeLabel(this, QStringLiteral("Label1"), QString(), 120, 120, 5535, 615, twipp);

    setTabOrder(Text1, File1);
    setTabOrder(File1, Dir1);
    setTabOrder(Dir1, Drive1);
    setTabOrder(Drive1, Command1);
    setTabOrder(Command1, Command2);

    connect(Drive1, &DriveList::changed, this, &GetFile::onDriveChange);
    connect(Dir1, &DirList::changed, this, [this] { File1->setPath(Dir1->path()); });
    connect(File1, &FileList::clicked, this, &GetFile::onFileClick);
    connect(File1, &FileList::doubleClicked, this, [this] {
        if (File1->fileNameIsText()) onOk();  // a refused name ends nothing
    });
    connect(Command1, &QPushButton::clicked, this, &GetFile::onOk);
    connect(Command2, &QPushButton::clicked, this, &GetFile::onCancel);

    // The load steps.
    if (owner) setWindowIcon(owner->windowIcon());
    Dir1->setPath(host_.programDirectory());
    // A fresh drive list shows the current drive: the dialog starts in its
    // current directory, not in the program's.
    Dir1->setPath(Drive1->drive());
    File1->setPath(Dir1->path());
    // Bottom edges aligned, with the heights the lists really have.
    File1->move(File1->x(), Dir1->y() + Dir1->height() - File1->height());
    const QSize screen = host_.screenSizeTwips();
    move(TwipsToPixels((screen.width() - kWidthTwips) / 2, twipp),
         TwipsToPixels((screen.height() - kHeightTwips) / 2, twipp));
}

void GetFile::prepare(Use use) {
    switch (use) {
        case Use::File:
            setWindowTitle(QStringLiteral("Open Document or Program..."));
            Label1->setText(
                QStringLiteral("Locate below the program or file you wish to open. Once you have "
                               "located the file, then click \"OK\"."));
            break;
        case Use::Directory:
            prepareForDirectory();
            break;
        case Use::SubMenu:
            prepareForSubMenu();
            break;
    }
}

void GetFile::prepareForDirectory() {
    setWindowTitle(QStringLiteral("Open Directory..."));
    Label1->setText(
        QStringLiteral("Locate below the directory you wish to open. Once you have "
                       "located the directory, then click \"OK\"."));
    Text1->hide();
    File1->hide();
    // Both lists take the whole width of the dialog.
    WidenLeftTo(Drive1, File1->x());
    WidenLeftTo(Dir1, File1->x());
}

void GetFile::prepareForSubMenu() {
    setWindowTitle(QStringLiteral("Open New Plinthar Menu..."));
    Label1->setText(QStringLiteral(
        "Locate below the sub-menu you wish to open. Once you have located the sub-menu, "
        "then click \"OK\". If the submenu does not yet exist then type the name of the "
        "submenu and click \"OK\""));
    // The author stays in the program's directory, where the menus lie.
    Drive1->hide();
    Dir1->hide();
    const QString programDir = host_.programDirectory();
    Drive1->setDrive(programDir.left(1));
    Dir1->setPath(programDir);
    // The file list and the name box take the whole width.
    const int fileLeft = File1->x();
    File1->resize(Drive1->x() + Drive1->width() - fileLeft, File1->height());
    Text1->resize(Dir1->x() + Dir1->width() - fileLeft, Text1->height());
    File1->setPattern(QStringLiteral("PLIN*.INI"));
}

int GetFile::listedFiles() const { return File1->listCount(); }

GetFile::Answer GetFile::showModal() {
    done_ = false;
    answer_ = Answer();
    exec();
    return answer_;
}

void GetFile::onDriveChange() {
    if (Dir1->setPath(Drive1->drive())) return;
    host_.messageBox(this, QStringLiteral("Device unavailable."),
                     QStringLiteral("Device didn't respond!"), MsgButtons::Ok, MsgIcon::Critical);
    // Back to C:, whose Change moves the lists to its current directory.
    Drive1->setDrive(QStringLiteral("C:\\"));
}

void GetFile::onFileClick() {
    if (File1->fileNameIsText()) {
        Text1->setText(File1->fileName());
        return;
    }
    host_.messageBox(this, UnusableNameMessage(File1->fileName()), kProgramTitle, MsgButtons::Ok,
                     MsgIcon::None);
}

void GetFile::onOk() {
    // Enter on a file can reach both the file list and the default button.
    if (done_) return;
    done_ = true;
    answer_ = {false, File1->path(), Text1->text()};
    accept();
}

void GetFile::onCancel() {
    if (done_) return;
    done_ = true;
    answer_ = Answer();
    QDialog::reject();
}

void GetFile::keyPressEvent(QKeyEvent* event) {
    // Escape does nothing: only OK, Cancel and the window frame end the dialog.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GetFile::closeEvent(QCloseEvent* event) {
    // Closed by the window frame: counts as Cancel, so the caller does not
    // act on the answer of an earlier use.
    if (!done_) {
        done_ = true;
        answer_ = Answer();
    }
    QDialog::closeEvent(event);
}

}  // namespace wizard
