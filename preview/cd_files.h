#pragma once
// Files on the CD as the menu player finds them. The player runs on a system
// whose names ignore letter case, so a name matches exactly or, failing
// that, regardless of case.

#include <QString>

namespace preview {

struct FoundPath {
    QString path;        // native; where the name would be when not found
    bool found = false;  // an entry (file or directory) of that name exists
};

// Resolves `relative` ("SETUP\SETUP.EXE"; "\" or "/" separate names, empty
// names and "." are skipped) under the native directory `root`, one name at
// a time. ".." goes up one name but never above `root`, as on the disc,
// whose root has no parent: the path stays inside `root`.
FoundPath FindOnDisk(const QString& root, const QString& relative);

// A native path under `root` as the disc names it: "\SETUP\SETUP.EXE", or
// `drive` ("C:") before it for a drive's path; the path itself when it lies
// outside `root`.
QString OnDiscForm(const QString& native, const QString& root, const QString& drive = {});

}  // namespace preview
