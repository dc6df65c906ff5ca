/*
 * Keeps the arranged menus in a map by the path of their file, and asks the author before steps
 * not saved are lost. open() fills the map, and forget() drops an entry so that the next open()
 * reads the file again; unsaved() and mayClose() go through the map and judge each menu by its
 * modified().
 */
#include "preview/arranger/arranged_menus.h"

#include <QMessageBox>

namespace preview {

// A menu already in the map is returned without a look at its file, and `why` stays untouched. The
// pointer is good until forget() erases the entry. A failed opening leaves no entry, so the next
// call tries again.
ArrangedMenu* ArrangedMenus::open(const MenuDocument& doc, QString* why) {
    auto found = menus_.find(doc.path);
    if (found != menus_.end()) return found->second.get();
    std::unique_ptr<ArrangedMenu> menu = ArrangedMenu::Open(doc, why);
    if (!menu) return nullptr;
    return menus_.emplace(doc.path, std::move(menu)).first->second.get();
}

bool ArrangedMenus::forget(const QString& path, QWidget* parent) {
    auto found = menus_.find(path);
    if (found == menus_.end()) return true;
    if (found->second->modified()) {
        QMessageBox box(QMessageBox::Question, parent ? parent->windowTitle() : QString(),
                        QStringLiteral("The arrangement of %1 has steps not saved. Read the "
                                       "file again and lose them?")
                            .arg(found->second->document().fileName),
                        QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setObjectName(QStringLiteral("ReloadDiscards"));
        box.setDefaultButton(QMessageBox::Cancel);
        // Escape counts as Cancel, so only a chosen Discard gets past this line.
        if (box.exec() != QMessageBox::Discard) return false;
    }
    menus_.erase(found);
    return true;
}

QStringList ArrangedMenus::unsaved() const {
    QStringList names;
    for (const auto& [path, menu] : menus_)
        if (menu->modified()) names << menu->document().fileName;
    return names;
}

bool ArrangedMenus::mayClose(QWidget* parent) {
    const QStringList names = unsaved();
    if (names.isEmpty()) return true;
    QMessageBox box(QMessageBox::Question, parent ? parent->windowTitle() : QString(),
                    QStringLiteral("The arrangement of %1 has changed. Save the changes?")
                        .arg(names.join(QStringLiteral(", "))),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("UnsavedChanges"));
    box.setDefaultButton(QMessageBox::Save);
    const int answer = box.exec();
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Discard) return true;
    // Stops at the first failure; the menus saved before it are clean by then and are skipped next
    // time.
    for (const auto& [path, menu] : menus_) {
        if (!menu->modified()) continue;
        const QString failed = menu->save().error;
        if (failed.isEmpty()) continue;
        QMessageBox::critical(
            parent, parent ? parent->windowTitle() : QString(),
            QStringLiteral("%1 could not be saved.\n%2").arg(menu->document().fileName, failed));
        return false;
    }
    return true;
}

}  // namespace preview
