#pragma once
// The menus opened or saved lately, which the preview's Open Recent lists.
// Kept in the preview's own settings file, so that a menu the wizard has
// just saved is there when the preview opens next.

#include <QString>
#include <QStringList>

namespace widgets {

// The latest first, at most kMostRecent, each once (by its absolute path),
// in ~/.config/plinthar-graphic/plinthar-preview.ini whichever program
// writes it.
class RecentMenus {
  public:
    static constexpr int kMostRecent = 8;

    QStringList files() const;
    void remember(const QString& path);
    void clear();
};

}  // namespace widgets
