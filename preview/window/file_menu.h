#pragma once
// The preview's File menu: Open (Ctrl+O, a dialog for Menu Definition
// Files), the menus opened lately, and Quit. The list of recent menus is the
// preview's own small settings file; the wizard keeps nothing between runs,
// but a viewer that forgets what it showed is no help from a desktop menu.

#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace preview {

// The menus opened lately, the latest first, at most kMostRecent, each once
// (by its absolute path). Kept in the user's settings under the preview's
// name, so that every run of the preview sees them.
class RecentMenus {
  public:
    static constexpr int kMostRecent = 8;

    QStringList files() const;
    void remember(const QString& path);
    void clear();
};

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
