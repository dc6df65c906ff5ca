#pragma once
// Windows-1252, the code page the menu player reads its definition files in.

#include <string>
#include <string_view>

namespace model {

// The byte that holds `c` in Windows-1252, or -1 when the code page has no
// such character. The five unassigned bytes 81, 8D, 8F, 90 and 9D stand for
// U+0081, U+008D, U+008F, U+0090 and U+009D, as in the system's own table.
int Windows1252Byte(char32_t c);

struct Windows1252Text {
    std::string bytes;
    bool replaced = false;  // some character became "?"
};

// Converts UTF-8 to Windows-1252, one byte a character. A character the code
// page cannot hold, and an invalid UTF-8 sequence, becomes "?".
Windows1252Text ToWindows1252(std::string_view utf8);

// Converts Windows-1252 to UTF-8, one character a byte; the exact inverse of
// ToWindows1252 for every byte string.
std::string FromWindows1252(std::string_view bytes);

}  // namespace model
