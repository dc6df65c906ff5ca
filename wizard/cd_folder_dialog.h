#pragma once
// The folder dialog of --choose-folder (the desktop entry's start): which
// folder is the CD being made. It says what a CD folder is, takes a typed
// path (and makes the folder when it does not exist yet), and offers the CD
// folders chosen lately, the one thing the wizard keeps between runs.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace wizard {

// The CD folders chosen in the dialog lately, newest first, those that still
// exist; in ~/.config/plinthar-graphic/plinthar-setup.ini.
class RecentCdFolders {
  public:
    static constexpr int kMostRecent = 8;

    QStringList folders() const;
    void remember(const QString& folder);
};

// The dialog, "ChooseCdFolder", starting in `start`, else the folder chosen
// last, else the home directory. The folder chosen, canonical, and
// remembered; nothing when the author cancels.
std::optional<QString> ChooseCdFolder(QWidget* parent, const QString& start);

}  // namespace wizard
