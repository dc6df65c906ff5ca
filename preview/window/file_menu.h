#pragma once
// The preview's File menu: Open (Ctrl+O, a dialog for Menu Definition
// Files), the menus opened lately, and Quit. The list of recent menus is the
// preview's own small settings file (widgets/recent_menus.h), which the
// wizard's Finish adds to: a viewer that forgets what it showed is no help
// from a desktop menu.

#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "widgets/recent_menus.h"

namespace preview {

using widgets::RecentMenus;

// The File menu in `bar`, for `window`: Open (its dialog starting in
// `folder()`) and a recent menu call `open` with the file chosen; Quit
// closes `window`. The recent list is read each time the menu opens. Its
// controls: "FileMenu", "OpenMenu", "RecentMenus" with "Recent(1)"...
// and "ClearRecent", "Quit".
void AddFileMenu(QMenuBar* bar, QWidget* window, const std::function<void(QString)>& open,
                 const std::function<QString()>& folder);

// The dialog of File > Open, "OpenMenuFile", starting in `folder`, showing
// Menu Definition Files (*.ini). Nothing when cancelled.
std::optional<QString> AskForMenuFile(QWidget* parent, const QString& folder);

}  // namespace preview
