#pragma once
// The files a menu is made of, which nothing the preview writes may replace:
// a picture, a disc image.

#include <QString>

#include "preview/document/menu_document.h"

namespace preview {

// Why `out` cannot be written: it is the definition file of `doc` or one of
// the bitmaps the menu shows, under any name. Empty when it can.
QString OwnFileProblem(const MenuDocument& doc, const QString& out);

}  // namespace preview
