#pragma once
// A bitmap of the CD read for showing: its pixels, or why it cannot be shown.

#include <QImage>
#include <QString>

namespace preview {

struct BitmapFile {
    QString name;  // as the menu file names it
    QString path;  // native, where it was looked for
    bool found = false;
    QImage image;     // null when missing or unreadable
    QString problem;  // "is missing", "cannot be read as a bitmap" ...; empty when shown
};

// Looks for `name` in the native directory `dir` (letter case aside when the
// exact name is absent) and decodes it as a Windows bitmap, whatever its
// name ends in: the player reads nothing else.
BitmapFile LoadBitmapFile(const QString& dir, const QString& name);

}  // namespace preview
