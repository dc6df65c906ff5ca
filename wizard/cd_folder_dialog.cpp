/*
 * Lets the author pick the CD folder and keeps the latest picks in the program's settings.
 * ChooseCdFolder reads those picks for its starting place, side bar and history, runs a
 * CdFolderDialog, and puts the canonical path of the result at the head of the stored list. Both
 * the dialog's acceptance and Enter in the name box go through makeTypedFolder, so that a typed
 * path is on disk before the toolkit checks it.
 */
#include "wizard/cd_folder_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

#include "widgets/host.h"
#include "widgets/program_settings.h"

namespace wizard {

namespace {

const QString kRecentKey = QStringLiteral("recent/cdFolders");

// The program's own settings file.
struct Settings : widgets::ProgramSettings {
    Settings() : widgets::ProgramSettings(QStringLiteral("plinthar-setup")) {}
};

const QString kExplanation = QStringLiteral(
    "The CD folder holds everything that goes on the CD: the menu player, its bitmaps and "
    "the programs its buttons start. The wizard writes the menu there (drive D: in the "
    "wizard). Choose one, or type the path of a new folder to make it.");

// The toolkit's dialog, which refuses a folder that does not exist: one
// typed that way is made first, once the author agrees. Enter in the name
// box is seen before the toolkit's own handlers, which would refuse it more
// than once.
class CdFolderDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    // The name box is looked up by the toolkit's internal object name. When none is found no
    // filter is installed, and accept() alone offers to make the folder.
    void watchNameBox() {
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->installEventFilter(this);
    }

    // A refusal or a failed mkpath skips the base class, so the dialog stays open with the typed
    // text.
    void accept() override {
        if (makeTypedFolder()) QFileDialog::accept();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Returning true swallows the key. When the folder has just been made the key goes on,
            // and accept() then finds the folder there and does not ask twice.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !makeTypedFolder()) return true;
        }
        return QFileDialog::eventFilter(watched, event);
    }

  private:
    // Whether the folder typed exists now (or nothing new was typed).
    bool makeTypedFolder() {
        const QStringList typed = selectedFiles();
        // An existing file passes here as well: there is nothing to make, and the base class
        // judges it.
        if (typed.isEmpty() || QFileInfo::exists(typed.constFirst())) return true;
        const QString folder = QDir::cleanPath(typed.constFirst());
        const QString shown = QDir::toNativeSeparators(folder);
        if (QMessageBox::question(
                this, windowTitle(),
                QStringLiteral("The folder %1 does not exist. Make it?").arg(shown)) !=
            QMessageBox::Yes)
            return false;
        // mkpath makes missing parents too: for /a/b/c with only /a present, both b and c.
        if (!QDir().mkpath(folder)) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("The folder %1 cannot be made.").arg(shown));
            return false;
        }
        return true;
    }
};

// The explanation above the dialog's own controls, across their columns.
void AddExplanation(QFileDialog& dialog) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    // Without a grid layout the dialog simply opens without the explanation.
    if (!grid) return;
    auto* text = new QLabel(kExplanation, &dialog);
    text->setObjectName(QStringLiteral("CdFolderExplanation"));
    text->setWordWrap(true);
    grid->addWidget(text, grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

// Vanished folders are left out of the answer but not of the settings, so one on an unmounted disc
// is offered again once it is back.
QStringList RecentCdFolders::folders() const {
    QStringList kept;
    for (const QString& folder : Settings().value(kRecentKey).toStringList())
        if (QFileInfo(folder).isDir()) kept << folder;
    return kept;
}

void RecentCdFolders::remember(const QString& folder) {
    QStringList list = Settings().value(kRecentKey).toStringList();
    // Entries are compared as exact text, hence the canonical path from ChooseCdFolder.
    // Remembering B in A, B, C gives B, A, C.
    list.removeAll(folder);
    list.prepend(folder);
    while (list.size() > kMostRecent) list.removeLast();
    Settings settings;
    if (settings.readyToWrite()) settings.setValue(kRecentKey, list);
}

std::optional<QString> ChooseCdFolder(QWidget* parent, const QString& start) {
    RecentCdFolders recent;
    const QStringList folders = recent.folders();
    const QString from = !start.isEmpty()     ? start
                         : !folders.isEmpty() ? folders.constFirst()
                                              : QDir::homePath();
    CdFolderDialog dialog(parent,
                          widgets::kProgramTitle + QStringLiteral(" - Choose the CD Folder"), from);
    dialog.setObjectName(QStringLiteral("ChooseCdFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    // The toolkit's own widgets are needed: a native dialog has no layout or name box for the
    // calls below to reach.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Open"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("CD &folder:"));
    // The folders chosen lately, in the side bar and in the list of where
    // the dialog has looked.
    QList<QUrl> places{QUrl::fromLocalFile(QDir::homePath())};
    for (const QString& folder : folders) places << QUrl::fromLocalFile(folder);
    dialog.setSidebarUrls(places);
    dialog.setHistory(folders);
    AddExplanation(dialog);
    dialog.watchNameBox();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = QFileInfo(dialog.selectedFiles().constFirst()).canonicalFilePath();
    // The canonical path is empty when the folder has gone since it was accepted; that counts as a
    // cancel.
    if (chosen.isEmpty()) return std::nullopt;
    recent.remember(chosen);
    return chosen;
}

}  // namespace wizard
