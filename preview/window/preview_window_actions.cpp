// The preview window's road in from the desktop: the start page, a CD
// folder opened, the sample copied and opened, the picture exported, and a
// button's document or web address opened for real.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

#include "preview/drawing/snapshot_file.h"
#include "preview/window/button_try.h"
#include "preview/window/file_menu.h"
#include "preview/window/preview_window.h"
#include "preview/window/sample_menu.h"
#include "preview/window/start_page.h"
#include "widgets/announcement.h"
#include "widgets/program_arguments.h"

namespace preview {

namespace {

// The file openFolder looks for in a picked folder. Nothing checks for it beforehand: when it is
// absent, openFile still runs and startPage gives the reason.
const QString kMenuFile = QStringLiteral("plinthr.ini");

// Inserts the item before `before`, or at the end of the menu when that is null, as the Check
// menu's items are added. The menu owns the action; the caller connects it.
QAction* AddItem(QMenu* menu, QAction* before, QWidget* window, const QString& name,
                 const QString& text, const QKeySequence& key) {
    auto* action = new QAction(text, menu);
    action->setObjectName(name);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // The key works while the menu bar is closed too.
        window->addAction(action);
    }
    menu->insertAction(before, action);
    return action;
}

// A folder the author picks, starting at `from`; empty when cancelled.
QString AskForFolder(QWidget* parent, const QString& name, const QString& title,
                     const QString& from) {
    QFileDialog dialog(parent, title, from);
    dialog.setObjectName(name);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Qt's own dialog, so that it is a widget of this program which can be found by its object
    // name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// Blocks until the message is dismissed, so callers return to an unchanged window afterwards.
void Tell(QWidget* parent, const QString& name, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setObjectName(name);
    box.exec();
}

}  // namespace

// Needs the File menu already filled: "FileMenu" and "RecentMenus" are looked up by name and used
// without a null test, so the constructor calls AddFileMenu first. It must also run before the
// constructor's showCurrent, whose contentChanged sets for the first time whether the export and
// check items are enabled.
void PreviewWindow::addWindowActions() {
    QMenu* file = menuBar_->findChild<QMenu*>(QStringLiteral("FileMenu"));
    // After Open, before the recent menus.
    QAction* recent = file->findChild<QMenu*>(QStringLiteral("RecentMenus"))->menuAction();
    connect(AddItem(file, recent, this, QStringLiteral("OpenCdFolder"),
                    QStringLiteral("Open a CD &Folder..."),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)),
            &QAction::triggered, this, &PreviewWindow::openFolder);
    // Inserted before the same action as the item above, so it lands after that one: folder,
    // sample, recent menus.
    QAction* sample = AddItem(file, recent, this, QStringLiteral("OpenSample"),
                              QStringLiteral("Open S&ample..."), {});
    sample->setEnabled(!SampleFolder().isEmpty());
    connect(sample, &QAction::triggered, this, &PreviewWindow::openSample);
    // Before Quit, after what ArrangeMenus adds.
    QAction* quit = file->findChild<QAction*>(QStringLiteral("Quit"));
    const QList<QAction*> items = file->actions();
    const qsizetype at = items.indexOf(quit);
    // Goes in front of the item that precedes Quit, so that those two stay together: with Quit at
    // index 7, the new item is put before item 6. If Quit comes first, it goes right before Quit;
    // if there is no Quit, `at` is -1, `quit` is null and the item ends up last.
    QAction* exportItem = AddItem(
        file, at > 0 ? items[at - 1] : quit, this, QStringLiteral("ExportPicture"),
        QStringLiteral("&Export Picture..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connect(exportItem, &QAction::triggered, this, &PreviewWindow::exportPicture);
    connect(this, &PreviewWindow::contentChanged, exportItem,
            [this, exportItem] { exportItem->setEnabled(current().ok()); });

    QMenu* check = menuBar_->addMenu(QStringLiteral("&Check"));
    check->setObjectName(QStringLiteral("CheckMenu"));
    QAction* run = AddItem(check, nullptr, this, QStringLiteral("CheckFolder"),
                           QStringLiteral("&Check the CD Folder"), QKeySequence(Qt::Key_F7));
    run->setToolTip(QStringLiteral("Check the menu and its CD folder as --check does (F7)"));
    connect(run, &QAction::triggered, this, &PreviewWindow::checkFolder);
    // Asks for `readable` where the export asks for ok(): checking a menu does not require that it
    // can be shown.
    connect(this, &PreviewWindow::contentChanged, run,
            [this, run] { run->setEnabled(!current().path.isEmpty() && current().readable); });
    QAction* hide =
        AddItem(check, nullptr, this, QStringLiteral("HideFindings"),
                QStringLiteral("&Hide the Findings"), QKeySequence(Qt::SHIFT | Qt::Key_F7));
    connect(hide, &QAction::triggered, this, &PreviewWindow::hideFindings);
}

// Called by showCurrent for a document that is not ok(). An empty path gives the page without a
// reason, a path with no file gives it with one, and a file that exists gives null, on which
// showCurrent shows the error instead. For /cd/plinthr.ini missing, the page says "There is no
// plinthr.ini in /cd."
QWidget* PreviewWindow::startPage(const MenuDocument& doc) {
    // A file that is there but cannot be shown is an error, with its line.
    if (!doc.path.isEmpty() && QFileInfo::exists(doc.path)) return nullptr;
    const QFileInfo asked(doc.path);
    const QString why =
        doc.path.isEmpty()
            ? QString()
            : QStringLiteral("There is no %1 in %2.")
                  .arg(asked.fileName(), QDir::toNativeSeparators(asked.absolutePath()));
    auto* page = new StartPage(why, this);
    // Sized here because showCurrent takes the page's size() as the room to lay out; the larger of
    // hint and kSize counts in each direction.
    page->resize(page->sizeHint().expandedTo(StartPage::kSize));
    // As File > Open, in the folder asked for.
    connect(page, &StartPage::openMenuRequested, this,
            [this] { findChild<QAction*>(QStringLiteral("OpenMenu"))->trigger(); });
    connect(page, &StartPage::openFolderRequested, this, &PreviewWindow::openFolder);
    connect(page, &StartPage::openSampleRequested, this, &PreviewWindow::openSample);
    connect(page, &StartPage::recentChosen, this, &PreviewWindow::openFile);
    return page;
}

// Cancelling leaves the menu shown and the history as they are; a choice replaces the whole
// history through openFile.
void PreviewWindow::openFolder() {
    const QString folder = AskForFolder(
        this, QStringLiteral("OpenCdFolderDialog"), QStringLiteral("Open a CD Folder"),
        current().directory.isEmpty() ? widgets::WorkingDirectory() : current().directory);
    if (!folder.isEmpty()) openFile(QDir(folder).filePath(kMenuFile));
}

void PreviewWindow::openSample() {
    const QString sample = SampleFolder();
    // Tested again although the menu item is disabled without a sample, since the start page's
    // signal leads here too.
    if (sample.isEmpty()) return;
    const QString into =
        AskForFolder(this, QStringLiteral("SampleFolderDialog"),
                     QStringLiteral("Copy the Sample Menu Into"), QDir::homePath());
    if (into.isEmpty()) return;
    QString why;
    const QString menu = CopySample(sample, into, &why);
    if (menu.isEmpty()) {
        Tell(this, QStringLiteral("SampleFailed"), QStringLiteral("Open Sample"),
             QStringLiteral("The sample menu could not be copied: %1.").arg(why));
        return;
    }
    openFile(menu);
    // Set after openFile, because showCurrent writes its own status text and would replace this
    // one.
    status_->setText(QStringLiteral("The sample was copied to %1; its files are yours to change.")
                         .arg(QDir::toNativeSeparators(QFileInfo(menu).absolutePath())));
}

void PreviewWindow::exportPicture() {
    if (!current().ok()) return;
    // Beside the CD folder, not in it: a picture there would go on the disc.
    const QDir cd(current().directory);
    // For the folder /work/cd and plinthr.ini this gives /work/cd/../plinthr.png, which cleanPath
    // turns into /work/plinthr.png. Only the last suffix is dropped: menu.v2.ini becomes
    // menu.v2.png.
    const QString suggested =
        QDir(cd.absolutePath() + QStringLiteral("/.."))
            .absoluteFilePath(QFileInfo(current().fileName).completeBaseName() +
                              QStringLiteral(".png"));
    QFileDialog dialog(this, QStringLiteral("Export Picture"), QDir::cleanPath(suggested),
                       QStringLiteral("PNG Pictures (*.png)"));
    dialog.setObjectName(QStringLiteral("ExportPictureFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the name typed has no suffix of its own.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString out = dialog.selectedFiles().constFirst();
    // An empty string means the picture was written; otherwise it holds the reason shown to the
    // user.
    if (const QString why = SaveSnapshot(current(), out); !why.isEmpty()) {
        Tell(this, QStringLiteral("ExportFailed"), QStringLiteral("Export Picture"),
             QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(out), why));
        return;
    }
    status_->setText(QStringLiteral("The picture of %1 was written to %2.")
                         .arg(current().fileName, QDir::toNativeSeparators(out)));
}

// Runs last in buttonClicked, once the status line already describes the click. A command with a
// desktop target is handed to try_; failing that, one for an existing file on the CD gets the
// words of ProgramOnWindows. Any other command adds nothing.
void PreviewWindow::tryForReal(const ButtonCommand& command) {
    const CommandKind kind = command.kind();
    QString said;
    if (const DesktopTarget target = DesktopTargetOf(command); !target.url.isEmpty())
        said = try_.open(this, current().path, target);
    else if ((kind == CommandKind::OnCd || kind == CommandKind::FromCdRoot) && command.exists)
        said = ProgramOnWindows(command);
    if (said.isEmpty()) return;
    // Appended, to keep the description of the click in view. Only the new words are announced, as
    // buttonClicked has announced the rest.
    status_->setText(status_->text() + QLatin1Char(' ') + said);
    widgets::Announce(*this, said);
}

}  // namespace preview
