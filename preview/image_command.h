#pragma once
// The disc image command: the check, then the image of the whole CD folder.

#include <QTextStream>

#include "preview/command_line.h"

namespace preview {

// Checks the menu `options.file` and its CD folder; with no problem (or
// with --force) writes the image `options.image`. Problems and notes go to
// `out` as the check prints them; progress (for an image over 50 MB),
// refusals and failures to `err`. The exit status: 0 written, 1 refused or
// not written, 2 the file cannot be read as a menu.
int RunImage(const PreviewOptions& options, QTextStream& out, QTextStream& err);

}  // namespace preview
