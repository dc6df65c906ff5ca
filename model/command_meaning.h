#pragma once
// What the menu player does with a button's command: the command's form,
// and the program and its arguments told apart as a Windows command line
// is. Shared by the wizard and the preview; the file system is asked
// through a callback, so that the rule stays a text rule.

#include <functional>
#include <string>
#include <string_view>

namespace model {

enum class CommandKind {
    Exit,        // empty: the button only closes the menu
    WebAddress,  // "http..." or "www...": opened in the browser
    SubMenu,     // a name ending in ".ini" without a directory: another menu beside this one
    OnCd,        // "\...": a path from the CD's root
    OnDrive,     // "C:\...", "E:\...": a drive of the end user's machine, never looked up here
    FromCdRoot,  // any other text: a program run from the player's directory, the CD's root
};

struct CommandMeaning {
    CommandKind kind = CommandKind::Exit;
    std::string program;     // the program or document, without quotes; the whole text otherwise
    std::string arguments;   // what follows it, the separating blanks removed
    char drive = 0;          // OnDrive: the drive's letter, upper case
    bool directory = false;  // the program ends in "\": it names a directory to open
};

// Whether the text `candidate` (an OnCd or FromCdRoot program, as the
// command writes it) names a file that exists on the CD.
using CdFileExists = std::function<bool(std::string_view candidate)>;

// The meaning of `command`. The program is, as Windows finds it: the text
// between a leading pair of quotes; else, for a text with blanks, the
// shortest leading part, cut at a blank, that names an existing file
// (Windows tries "C:\Program.exe" before "C:\Program Files\App\app.exe");
// else the shortest such part that ends in a program's extension (what Windows
// would run, were it there: "\GONE.EXE /S" is "\GONE.EXE" with "/S"); else
// the whole text. `exists` is asked about parts of OnCd and FromCdRoot
// commands only: a drive of the end user's is never looked up.
CommandMeaning ClassifyCommand(std::string_view command, const CdFileExists& exists);

// Whether Windows runs the file `name` itself (.exe, .com, .bat, .cmd in any
// letter case) rather than opening it, a document, with the program its
// type belongs to.
bool IsProgramName(std::string_view name);

}  // namespace model
