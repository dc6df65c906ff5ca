#pragma once
// What the menu player would do with a button's command on this CD: the
// command's form, where its target lies here, and whether it is there.

#include <QString>

namespace preview {

enum class CommandKind {
    Exit,        // empty: the button only closes the menu
    WebAddress,  // "http..." or "www...": opened in the browser, never fetched here
    SubMenu,     // a name ending in ".ini" without a directory: another menu beside this one
    OnCd,        // "\..." : from the CD's root, the directory that holds the menu file
    OnDriveC,    // "C:\...": from this machine's root, "/"
    OtherDrive,  // "E:\...": a drive this machine has no counterpart for
    Relative,    // any other text: run from the player's directory, the CD's root
};

struct CommandMeaning {
    CommandKind kind = CommandKind::Exit;
    QString command;     // as the file holds it
    QString nativePath;  // the target here (SubMenu, OnCd, OnDriveC, Relative)
    bool exists = false;
    bool directory = false;  // the command ends in "\": it opens a directory

    // A target on the CD or on C:, or a sub-menu, that is not there: the
    // player would fail. Relative commands may be found by the system and
    // other drives are not this machine's, so neither counts.
    bool missing() const;
};

// `cdRoot` is the native directory of the menu file.
CommandMeaning InterpretCommand(const QString& command, const QString& cdRoot);

// The status line for a click on button `number`: what the player would do,
// where that is here, whether it is there, and whether the menu would close.
QString DescribeClick(int number, const CommandMeaning& meaning, bool exitFlag);

}  // namespace preview
