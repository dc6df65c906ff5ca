#pragma once
// The check for scripts that build a CD image: every problem of a menu and
// of the sub-menus it leads to, without a window.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "disc/disc_kind.h"

namespace preview {

struct CheckReport {
    QStringList problems;  // one line each, "plinthr.ini: button 2 bitmap "x.bmp" is missing"
    // Not counted: what cannot be checked here, "plinthr.ini: button 1 on the
    // user's drive C:, not checked: ...".
    QStringList notes;
    QString summary;
    // 0 no problem, 1 some problem, 2 the file itself cannot be read as a menu.
    int exitCode = 0;
};

struct CheckOptions {
    disc::DiscKind disc = disc::DiscKind::Cd80;
    std::vector<std::string> excluded;  // native paths that are no part of the disc
    bool autorunAdded = false;          // the image adds an autorun.inf of its own
};

// Checks the menu file `path`, then each sub-menu it names, in turn, each
// once: a loop of sub-menus is followed no further. Problems: a bitmap the
// file names that is missing or not a readable bitmap; a button outside the
// background; a command whose program on the CD does not exist; a sub-menu
// that is missing or does not parse. Web addresses are not fetched, and a
// command on one of the user's drives becomes a note.
// Then the whole CD folder, the folder of `path`, by the disc's rules.
CheckReport CheckMenu(const QString& path, const CheckOptions& options = {});

// The problems, one a line, then the notes, each line "note: ...".
QString FindingLines(const CheckReport& report);

}  // namespace preview
