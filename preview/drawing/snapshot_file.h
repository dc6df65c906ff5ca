#pragma once
// Where the picture of a menu goes: never over the menu's own files, and
// never half written.

#include <QByteArray>
#include <QString>

#include "preview/document/menu_document.h"

namespace preview {

// Why `out` cannot take the picture of `doc`: it is the definition file or
// one of the bitmaps the menu shows, under any name. Empty when it can.
QString SnapshotTargetProblem(const MenuDocument& doc, const QString& out);

// Writes `bytes` as the whole of `out` with the platform's safe replace: a
// temporary file beside it takes its name once whole. Empty, or why not.
QString WriteSnapshotFile(const QString& out, const QByteArray& bytes);

}  // namespace preview
