#pragma once
// The copy command: the check, then the whole CD folder copied to a USB
// stick (or any folder), flushed and read back.

#include <QString>
#include <QTextStream>

#include "disc/stick_copy.h"
#include "preview/check/image_command.h"

namespace preview {

struct CopyCommand {
    ImageRequest image;     // the menu, --autorun and --force; its `image` and `label` are not used
    QString target;         // the folder that receives the copy
    bool progress = false;  // show the progress (standard error is a terminal)
};

// The menu read and checked as the image command does it (the stick's
// room is the copy's to judge, not the disc's), and the copy asked of the
// stick the target lies on.
struct PreparedCopy {
    int status = -1;  // 0 or more: the command ends with it, told on `err`
    QString cdFolder;
    bool ownAutorun = false;  // the folder holds an autorun.inf, which is copied
    disc::StickCopyRequest request;
};
PreparedCopy PrepareCopy(const CopyCommand& command, QTextStream& out, QTextStream& err);

// One line for each reason of a result that is not Copied, on `err`; the
// summary of one that is on `out`. The exit status: 0 copied and read back
// the same, 1 otherwise.
int TellCopy(const disc::StickCopyResult& result, const QString& target, QTextStream& out,
             QTextStream& err);

// PrepareCopy, then the copy. A signal while it runs ends it as any
// failure does: what was copied is removed again. The exit status: 0
// copied, 1 refused, cancelled or failed, 2 the file cannot be read as a
// menu.
int RunCopyTo(const CopyCommand& command, QTextStream& out, QTextStream& err);

}  // namespace preview
