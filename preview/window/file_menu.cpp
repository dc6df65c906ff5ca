/*
 * Builds the File menu and runs its file dialog. Open and the recent entries all end in the same
 * `open` callback with a path, and a cancelled dialog calls nothing. The recent entries are made
 * anew by FillRecent each time the File menu is about to show, so they follow changes made to the
 * stored list elsewhere. Nothing here adds a file to that list.
 */
#include "preview/window/file_menu.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace preview {

namespace {

void FillRecent(QMenu* recent, QWidget* window, const std::function<void(QString)>& open) {
    // Deletes the old entries, which the menu owns, and their connections with them.
    recent->clear();
    const QStringList files = RecentMenus().files();
    for (qsizetype i = 0; i < files.size(); ++i) {
        // "&1 /path/plinthr.ini": a digit to choose it by the keyboard.
        const QString label = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(files[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // In the label the path is filled in last, so a "%1" within it stays as it is; "A&B" has
        // become "A&&B", which shows one "&" and makes no shortcut letter.
        QAction* item = recent->addAction(label);
        item->setObjectName(QStringLiteral("Recent(%1)").arg(i + 1));
        const QString& file = files[i];
        // The handler holds its own copy of the path, for `files` is gone when this function
        // returns.
        QObject::connect(item, &QAction::triggered, window, [open, file] { open(file); });
    }
    if (files.isEmpty())
        recent->addAction(QStringLiteral("No menus opened yet"))->setEnabled(false);
    recent->addSeparator();
    QAction* clear = recent->addAction(QStringLiteral("&Clear the List"));
    clear->setObjectName(QStringLiteral("ClearRecent"));
    clear->setEnabled(!files.isEmpty());
    // Empties the stored list only; the entries go when the File menu next opens.
    QObject::connect(clear, &QAction::triggered, window, [] { RecentMenus().clear(); });
}

}  // namespace

void AddFileMenu(QMenuBar* bar, QWidget* window, const std::function<void(QString)>& open,
                 const std::function<QString()>& folder) {
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QAction* openItem = file->addAction(QStringLiteral("&Open..."));
    openItem->setObjectName(QStringLiteral("OpenMenu"));
    openItem->setShortcut(QKeySequence::Open);
    // The shortcut works while the menu bar is closed too.
    window->addAction(openItem);
    // folder() is asked at each click, so the dialog starts from the folder that is current then.
    QObject::connect(openItem, &QAction::triggered, window, [window, open, folder] {
        if (const std::optional<QString> chosen = AskForMenuFile(window, folder())) open(*chosen);
    });
    QMenu* recent = file->addMenu(QStringLiteral("Open &Recent"));
    recent->setObjectName(QStringLiteral("RecentMenus"));
    // Tied to the File menu rather than the submenu, so the entries are in place before the
    // submenu can be opened.
    QObject::connect(file, &QMenu::aboutToShow, window,
                     [recent, window, open] { FillRecent(recent, window, open); });
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Quit"));
    quit->setObjectName(QStringLiteral("Quit"));
    quit->setShortcut(QKeySequence::Quit);
    window->addAction(quit);
    // close() goes through the window's closeEvent, which may still refuse.
    QObject::connect(quit, &QAction::triggered, window, &QWidget::close);
}

std::optional<QString> AskForMenuFile(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent, QStringLiteral("Open a Menu Definition File"), folder,
                       QStringLiteral("Menu Definition Files (*.ini);;All Files (*)"));
    dialog.setObjectName(QStringLiteral("OpenMenuFile"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The test for an empty selection guards constFirst(), which must not be called on an empty
    // list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace preview
