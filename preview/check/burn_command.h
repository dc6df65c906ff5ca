#pragma once
// The burn commands: the drives listed, and the disc burnt after the check,
// read back and compared with its image.

#include <QString>
#include <QTextStream>

#include "preview/check/image_command.h"

namespace preview {

struct BurnCommand {
    ImageRequest image;  // the menu and the image's options; its `image` is not used
    QString drive;       // the drive's address; empty: the system's only drive
    bool verify = true;
    bool progress = false;  // show the progress (standard error is a terminal)
};

// Checks the menu and its CD folder as the image command does, looks at the
// medium in the drive, makes the image in the temporary folder and burns
// it, then reads it back. A signal (SIGINT, SIGTERM, SIGHUP) while the disc
// is written cancels the burn, says so, and then ends the program. The exit
// status: 0 burnt (and verified when asked), 1 refused, cancelled or failed,
// 2 the file cannot be read as a menu.
int RunBurn(const BurnCommand& command, QTextStream& out, QTextStream& err);

// The system's drives with their model and medium, one a line (only the
// medium of `drive` when given). 0, or 1 when they cannot be listed.
int RunListDrives(const QString& drive, QTextStream& out, QTextStream& err);

}  // namespace preview
