#pragma once
// Files on the CD as the menu player finds them. The player runs on a system
// whose names ignore letter case, so a name matches exactly or, failing
// that, the single entry that differs only in case (model/player_names).

#include <QString>

namespace preview {

struct FoundPath {
    QString path;        // native; where the name would be when not found
    bool found = false;  // an entry (file or directory) of that name exists
};

// Resolves `relative` ("SETUP\SETUP.EXE"; "\" or "/" separate names, empty
// names are skipped) under the native directory `root`, one name at a time.
FoundPath FindOnDisk(const QString& root, const QString& relative);

}  // namespace preview
