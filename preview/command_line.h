#pragma once
// The preview's command line:
//   plinthar-preview [FILE]                       the menu in a window
//   plinthar-preview --check [FILE]               problems, one a line, then a summary
//   plinthar-preview --snapshot OUT.png [FILE]    the menu as a picture
// FILE is plinthr.ini of the working directory unless given.

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace preview {

inline const QString kDefaultMenuFile = QStringLiteral("plinthr.ini");

struct PreviewOptions {
    enum class Mode { Window, Check, Snapshot, Help, Version, Error };
    Mode mode = Mode::Window;
    QString file = kDefaultMenuFile;
    QString snapshot;  // the PNG to write
    QString text;      // what Help, Version and Error print
};

// `arguments` as the program was given them, its name first. Needs no
// QApplication, so that help and errors need no display.
PreviewOptions ParsePreviewOptions(const QStringList& arguments);

// The check on `file`: the problems to `out`, then the summary (both to
// `err` when the file itself cannot be read as a menu); the exit status.
int RunCheck(const QString& file, QTextStream& out, QTextStream& err);

// The menu of `file`, with its default text, written as a PNG (to standard
// output when `png` is "-"); the exit
// status: 0 written, 1 the picture could not be written, 2 the file cannot be
// read as a menu. Messages go to `err`.
int RunSnapshot(const QString& file, const QString& png, QTextStream& err);

// Help, version and command-line errors: the text to `out` (help, version)
// or `err` (an error: its line, then where the usage is); the exit status,
// 0 or 2.
int RunHelpOrError(const PreviewOptions& options, QTextStream& out, QTextStream& err);

}  // namespace preview
