#pragma once
// The preview's picture of a menu: --snapshot, drawn by the toolkit without a
// display.

#include <QString>
#include <QTextStream>

namespace preview {

// The menu of `file`, with its default text, written as a PNG (to standard
// output when `png` is "-"); the exit status: 0 written, 1 the picture could
// not be written, 2 the file cannot be read as a menu. Messages go to `err`.
int RunSnapshot(const QString& file, const QString& png, QTextStream& err);

}  // namespace preview
