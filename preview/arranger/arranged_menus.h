#pragma once
// Every menu arranged in one window, a menu and its sub-menus, by file:
// each keeps its own steps while the window goes from one to another, and
// each is saved on its own.

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "preview/arranger/arranged_menu.h"

class QWidget;

namespace preview {

class ArrangedMenus {
  public:
    // The menu of `doc`'s file, opened on first use; nothing, and the
    // reason in `why`, when it cannot be arranged.
    ArrangedMenu* open(const MenuDocument& doc, QString* why);

    // The file names of the menus with steps not saved, in the order of their paths.
    QStringList unsaved() const;

    // Whether the window may close: when a menu is not saved, the author is
    // asked ("UnsavedChanges": Save, Discard or Cancel); Save saves each
    // and stays open when one fails.
    bool mayClose(QWidget* parent);

    // Lets the menu of `path` go, to be read again from its file: when it
    // has steps not saved, the author is asked first ("ReloadDiscards");
    // false when the author keeps them.
    bool forget(const QString& path, QWidget* parent);

  private:
    std::map<QString, std::unique_ptr<ArrangedMenu>> menus_;
};

}  // namespace preview
