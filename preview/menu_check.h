#pragma once
// The check for scripts that build a CD image: every problem of a menu and
// of the sub-menus it leads to, without a window.

#include <QString>
#include <QStringList>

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

// Checks the menu file `path`, then each sub-menu it names, in turn, each
// once: a loop of sub-menus is followed no further. Problems: a bitmap the
// file names that is missing or not a readable bitmap; a button outside the
// background; a command whose program on the CD does not exist; a sub-menu
// that is missing or does not parse. Web addresses are not fetched, and a
// command on one of the user's drives becomes a note.
CheckReport CheckMenu(const QString& path);

}  // namespace preview
