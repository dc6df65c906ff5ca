#pragma once
// What the menu player would do with a button's command on this CD: the
// command's meaning, where its program lies here, and whether it is there.

#include <QString>

#include "disc/cd_lookups.h"
#include "model/command_meaning.h"

namespace preview {

using model::CommandKind;

struct ButtonCommand {
    model::CommandMeaning meaning;
    QString command;     // as the file holds it
    QString nativePath;  // the program here (SubMenu, OnCd, FromCdRoot)
    bool exists = false;
    // A program's path (not written as a directory) names a folder that is
    // there: Windows opens it in a window.
    bool folder = false;

    CommandKind kind() const { return meaning.kind; }
    QString program() const { return QString::fromStdString(meaning.program); }
    QString arguments() const { return QString::fromStdString(meaning.arguments); }
    // A program on the CD or a sub-menu that is not there: the player would
    // fail. A program run from the CD's root may be found by the system on
    // the user's machine, and drives are the user's, so neither counts.
    bool missing() const;
};

// `cdRoot` is the native directory of the menu file.
ButtonCommand LookUpCommand(const QString& command, const QString& cdRoot);
// The same through the lookups of a check, which resolves each path once for
// all the menus it reads.
ButtonCommand LookUpCommand(const QString& command, const QString& cdRoot,
                            disc::CdLookups& lookups);

// "on the user's drive C:, not checked: "C:\WINDOWS\NOTEPAD.EXE" with
// "readme.txt"": what the check notes for a command on a drive.
QString DriveNote(const ButtonCommand& c);

// The status line for a click on button `number`: what the player would do,
// where that is here, whether it is there, and whether the menu would close.
QString DescribeClick(int number, const ButtonCommand& c, bool exitFlag);

}  // namespace preview
