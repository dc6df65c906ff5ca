#pragma once
// The preview's command line:
//   plinthar-preview [FILE]                       the menu in a window
//   plinthar-preview --check [--disc KIND] [FILE] problems, one a line, notes, then a summary
//   plinthar-preview --snapshot OUT.png [FILE]    the menu as a picture
//   plinthar-preview --image OUT.iso [--label LABEL] [--autorun PROGRAM]
//                    [--disc KIND] [--force] [FILE]  the disc image, after the check
//   plinthar-preview --arrange [FILE]             the window, arranging the menu
//   plinthar-preview --list-drives [--drive DRIVE] the drives and their media
//   plinthar-preview --burn [--drive DRIVE] [--no-verify] [--label LABEL]
//                    [--autorun PROGRAM] [--disc KIND] [--force] [FILE]  the disc burnt
//   plinthar-preview --copy-to DIR [--autorun PROGRAM] [--force] [FILE]  the CD on a stick
// FILE is a menu file or a CD folder (its plinthr.ini); plinthr.ini of the
// CD folder unless given (DefaultMenuFile).

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "disc/disc_kind.h"
#include "model/menu_limits.h"
#include "preview/check/burn_command.h"
#include "preview/check/copy_command.h"
#include "preview/check/image_command.h"

namespace preview {

inline const QString kDefaultMenuFile =
    QString::fromUtf8(model::kDefaultDefinitionName.data(),
                      static_cast<qsizetype>(model::kDefaultDefinitionName.size()));

struct PreviewOptions {
    enum class Mode {
        Window,
        Check,
        Snapshot,
        Image,
        Burn,
        ListDrives,
        CopyTo,
        Help,
        Version,
        Error
    };
    Mode mode = Mode::Window;
    QString file = kDefaultMenuFile;
    bool fileGiven = false;  // else DefaultMenuFile() is meant
    QString snapshot;        // the PNG to write
    disc::DiscKind disc = disc::DiscKind::Cd80;
    QString image;         // the disc image to write
    QString label;         // its label as given; empty: the menu's caption
    QString autorun;       // the program an added autorun.inf starts; empty: none
    bool force = false;    // write the image whatever the check finds
    bool arrange = false;  // the window opens arranging
    QString drive;         // the burn's drive; empty: the only one
    bool verify = true;    // the burnt disc read back and compared
    QString copyTo;        // the folder (a stick's) that receives the CD folder
    QString text;          // what Help, Version and Error print
};

// The image command's part of `options`.
inline ImageRequest ImageRequestOf(const PreviewOptions& options) {
    return {options.file,    options.image, options.label,
            options.autorun, options.disc,  options.force};
}

// The burn command's part of `options`; `progress` whether it is shown.
inline BurnCommand BurnCommandOf(const PreviewOptions& options, bool progress) {
    return {ImageRequestOf(options), options.drive, options.verify, progress};
}

// The copy command's part of `options`; `progress` whether it is shown.
inline CopyCommand CopyCommandOf(const PreviewOptions& options, bool progress) {
    return {ImageRequestOf(options), options.copyTo, progress};
}

// `arguments` as the program was given them, its name first. Needs no
// QApplication, so that help and errors need no display.
PreviewOptions ParsePreviewOptions(const QStringList& arguments);

// The menu file meant when none is given: plinthr.ini of the CD folder that
// the wizard also takes without one (platform::DefaultCdFolder), relative
// when that is the working directory.
QString DefaultMenuFile();

// The menu file `options` name: FILE as given, the plinthr.ini of a CD
// folder given, or DefaultMenuFile().
QString MenuFile(const PreviewOptions& options);

// The check on `file` for a disc of `kind`: the problems to `out`, then the
// notes, then the summary (all to `err` when the file itself cannot be read
// as a menu); the exit status.
int RunCheck(const QString& file, QTextStream& out, QTextStream& err,
             disc::DiscKind kind = disc::DiscKind::Cd80);

// Help, version and command-line errors: the text to `out` (help, version)
// or `err` (an error: its line, then where the usage is); the exit status,
// 0 or 2.
int RunHelpOrError(const PreviewOptions& options, QTextStream& out, QTextStream& err);

}  // namespace preview
