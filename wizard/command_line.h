#pragma once
// The wizard's command line: plinthar-setup [OPTIONS] [CD-FOLDER]. Read
// before the QApplication exists, so that --help, --version and a mistyped
// command answer without a display and without a window.

#include <QString>
#include <QStringList>

namespace wizard {

struct CommandLine {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    // What to print for Help, Version and Error (an Error's text is one line
    // naming the problem and one pointing to --help).
    QString text;

    // The CD folder that takes the place of the program's directory, native,
    // absolute and with links resolved; empty for the program's directory.
    QString cdFolder;
    // Ask for the CD folder in a folder dialog first (the desktop entry).
    bool chooseFolder = false;
    // Start with the answers of an existing Menu Definition File.
    bool edit = false;
    // The file to edit: a native absolute path, a bare name of a file in the
    // CD folder, or empty for the default name there.
    QString editFile;
};

// `arguments` as main received them, the program's name first; relative
// paths are taken from `workingDirectory`. Pure but for looking at the file
// system: which arguments name folders decides what they are.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingDirectory);

// The status main returns for an outcome that ends the program at once.
int ExitStatus(CommandLine::Outcome outcome);

}  // namespace wizard
