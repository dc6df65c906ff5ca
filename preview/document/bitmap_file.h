#pragma once
// A bitmap of the CD read for showing: its pixels, or why it cannot be shown.

#include <QImage>
#include <QSize>
#include <QString>

#include "disc/cd_path.h"

namespace preview {

struct BitmapFile {
    QString name;  // as the menu file names it
    QString path;  // native, where it was looked for
    bool found = false;
    QImage image;     // null when missing or unreadable, or only measured
    QSize size;       // from the header; valid whenever there is no problem
    QString problem;  // "is missing", "cannot be read as a bitmap" ...; empty when shown

    bool ok() const { return problem.isEmpty(); }
};

// Looks for `name` in the native directory `dir` (letter case aside when the
// exact name is absent) and decodes it as a Windows bitmap, whatever its
// name ends in: the player reads nothing else.
BitmapFile LoadBitmapFile(const QString& dir, const QString& name);

// As LoadBitmapFile for `name` found as `found` (disc::ResolveOnCd), but the
// size is read from the file's header and the pixels are left alone: what a
// check needs, which shows nothing.
BitmapFile MeasureBitmapFile(const QString& name, const disc::CdEntry& found);

}  // namespace preview
