#pragma once
// Where the picture of a menu goes: never half written (and never over the
// menu's own files, which OwnFileProblem tells).

#include <QByteArray>
#include <QString>

namespace preview {

// Writes `bytes` as the whole of `out` with the platform's safe replace: a
// temporary file beside it takes its name once whole. Empty, or why not.
QString WriteSnapshotFile(const QString& out, const QByteArray& bytes);

}  // namespace preview
