#pragma once
// autorun.inf at a disc's root: what Windows starts, and the icon it shows,
// when the disc is put in.

#include <string>
#include <string_view>

namespace disc {

struct AutorunEntries {
    std::string open;  // the open= command of the [autorun] section, as written
    int openLine = 0;  // 0 when there is none
    std::string icon;  // the icon= file, without a ",index"
    int iconLine = 0;
};

// Reads the [autorun] section (section and keys in any letter case; lines
// end in CR LF, LF or CR; blanks around "=" and at the ends ignored; ";"
// starts a comment line). The last of a repeated key counts, as Windows
// reads it.
AutorunEntries ReadAutorun(std::string_view bytes);

// The autorun.inf that starts `program` (a path from the CD's root, as a
// command writes it) and shows its icon: lines in CR LF.
std::string ComposeAutorun(std::string_view program);

}  // namespace disc
