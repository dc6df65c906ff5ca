#pragma once
// A menu's bitmaps decoded for showing: the document the window and the
// picture draw, the pixels read as the player reads them.

#include <QImage>
#include <QString>

#include "preview/document/bitmap_file.h"
#include "preview/document/menu_document.h"

namespace preview {

// Looks for `name` in the native directory `dir` (letter case aside when the
// exact name is absent) and decodes it as a Windows bitmap, whatever its
// name ends in: the player reads nothing else.
BitmapFile LoadBitmapFile(const QString& dir, const QString& name);

// The document of `path` with its bitmaps decoded, each name once.
MenuDocument LoadMenuDocument(const QString& path);

// The pixels of `b`: a null image when it has none.
const QImage& Pixels(const BitmapFile& b);

}  // namespace preview
