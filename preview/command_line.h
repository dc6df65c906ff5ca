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
    enum class Mode { Window, Check, Snapshot, Help, Error };
    Mode mode = Mode::Window;
    QString file = kDefaultMenuFile;
    QString snapshot;  // the PNG to write
    QString error;     // what is wrong with the command line
    QString usage;     // the help text
};

// `arguments` as QCoreApplication::arguments() gives them, program first.
PreviewOptions ParsePreviewOptions(const QStringList& arguments);

// Whether a command line runs without a window (and so without a display):
// everything but the preview itself.
bool RunsWithoutWindow(int argc, char** argv);

// The check on `file`: the problems to `out`, then the summary; the exit status.
int RunCheck(const QString& file, QTextStream& out);

// The menu of `file`, with its default text, written as a PNG; the exit
// status: 0 written, 1 the picture could not be written, 2 the file cannot be
// read as a menu. Messages go to `err`.
int RunSnapshot(const QString& file, const QString& png, QTextStream& err);

// Help and command-line errors: the exit status, with the text written to
// `out` (help) or `err` (an error, then the usage).
int RunHelpOrError(const PreviewOptions& options, QTextStream& out, QTextStream& err);

}  // namespace preview
