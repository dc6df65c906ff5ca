/*
 * Draws a menu file into PNG bytes in memory, then sends them to a file or to standard output. The
 * steps run from reading the menu, through refusing a target that is one of the menu's own files,
 * to drawing and writing. The target is not opened until the drawing has succeeded, so a failed
 * drawing leaves an existing picture as it was.
 */
#include "preview/snapshot_command.h"

#include <QFile>
#include <cstdio>

#include "preview/document/own_files.h"
#include "preview/drawing/decoded_bitmaps.h"
#include "preview/drawing/menu_surface.h"
#include "preview/drawing/snapshot_file.h"
#include "widgets/program_arguments.h"

namespace preview {

namespace {

QString ProblemLine(const QString& problem) {
    return widgets::ProblemLine(QStringLiteral("plinthar-preview"), problem);
}

}  // namespace

int RunSnapshot(const QString& file, const QString& png, QTextStream& err) {
    const MenuDocument doc = LoadMenuDocument(file);
    if (!doc.ok()) {
        err << ProblemLine(doc.error);
        err.flush();
        return 2;
    }
    // Used for failures after the menu was read, hence status 1; an unreadable menu has returned 2
    // above.
    const auto fail = [&](const QString& why) {
        err << ProblemLine(QStringLiteral("cannot write %1: %2").arg(png, why));
        err.flush();
        return 1;
    };
    if (const QString why = OwnFileProblem(doc, png); !why.isEmpty()) return fail(why);
    QByteArray bytes;
    if (const QString why = SnapshotPng(doc, &bytes); !why.isEmpty()) return fail(why);
    // "-" is standard output, for a pipe.
    if (png == QLatin1String("-")) {
        QFile standardOutput;
        // QFile buffers, so a full count from write() does not prove delivery; a closed pipe or
        // full disk may show up only at flush().
        if (!standardOutput.open(stdout, QIODevice::WriteOnly) ||
            standardOutput.write(bytes) != bytes.size() || !standardOutput.flush())
            return fail(standardOutput.errorString());
        return 0;
    }
    if (const QString why = WriteSnapshotFile(png, bytes); !why.isEmpty()) return fail(why);
    return 0;
}

}  // namespace preview
