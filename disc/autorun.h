#pragma once
// autorun.inf at a disc's root: what Windows starts, and the icon it shows,
// when the disc is put in.

#include <string>
#include <string_view>

namespace disc {

struct AutorunEntries {
    std::string open;          // the open= command of the [autorun] section, as written
    int openLine = 0;          // 0 when there is none
    std::string shellExecute;  // the shellexecute= document or program, as written
    int shellExecuteLine = 0;
    std::string icon;  // the icon= file, without a ",index"
    int iconLine = 0;
};

// Reads the [autorun] section (section and keys in any letter case; lines
// end in CR LF, LF or CR; blanks around "=" and at the ends ignored; ";"
// starts a comment line). The last of a repeated key counts, as Windows
// reads it.
AutorunEntries ReadAutorun(std::string_view bytes);

// The autorun.inf that starts `file` (a path from the CD's root, as a
// command writes it) with `arguments`: a program (model::IsProgramName) by
// open=, with its icon when it is an .exe; a document by shellexecute=, which
// opens it as a double click does, and no icon. Lines in CR LF.
std::string ComposeAutorun(std::string_view file, std::string_view arguments = {});

struct AutorunChoice {
    std::string bytes;    // the autorun.inf; empty when refused
    std::string problem;  // why it is refused, a sentence for the author
};

// The autorun.inf for `command` as the author gives it (--autorun): a file
// on the CD folder `root`, found as Windows finds it (regardless of case),
// and its arguments told apart as Windows reads a command line
// ("\SETUP\SETUP.EXE /S"). The file is written as the disc holds it.
// Refused: nothing, a web address, a drive of the user's, a folder, a file
// that is not on the disc, and a menu definition file (.ini), which Windows
// would only show as text.
AutorunChoice ChooseAutorun(const std::string& root, std::string_view command);

}  // namespace disc
