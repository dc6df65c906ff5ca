#pragma once
// A bitmap of the CD read for showing: its pixels, or why it cannot be shown.

#include <QSize>
#include <QString>
#include <memory>

#include "disc/cd_path.h"

class QImage;

namespace preview {

struct BitmapFile {
    QString name;  // as the menu file names it
    QString path;  // native, where it was looked for
    bool found = false;
    // The pixels, decoded for showing (preview/drawing/decoded_bitmaps.h);
    // null when missing or unreadable, or only measured. Held by pointer so
    // that what only measures needs no Qt Gui.
    std::shared_ptr<const QImage> image;
    QSize size;       // from the header; valid whenever there is no problem
    QString problem;  // "is missing", "cannot be read as a bitmap" ...; empty when shown

    bool ok() const { return problem.isEmpty(); }
};

// The bitmap `name`, found as `found` (disc::ResolveOnCd), its size read from
// the file's header and its pixels left alone: what a check needs, which
// shows nothing, and what decoding starts from.
BitmapFile MeasureBitmapFile(const QString& name, const disc::CdEntry& found);

}  // namespace preview
