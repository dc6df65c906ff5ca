#pragma once
// Where the picture of a menu goes: never half written (and never over the
// menu's own files, which OwnFileProblem tells).

#include <QByteArray>
#include <QString>

#include "preview/document/menu_document.h"

namespace preview {

// Writes `bytes` as the whole of `out` with the platform's safe replace: a
// temporary file beside it takes its name once whole. Empty, or why not.
QString WriteSnapshotFile(const QString& out, const QByteArray& bytes);

// The menu drawn as a PNG into `png`; empty, or why not.
QString SnapshotPng(const MenuDocument& doc, QByteArray* png);

// What --snapshot writes, to the file `out`: never one of the menu's own
// files. Empty, or why not.
QString SaveSnapshot(const MenuDocument& doc, const QString& out);

}  // namespace preview
