#pragma once
// Reads a Menu Definition File that was edited by hand: what an editor on
// another system does to the file is undone and named, line by line, so
// that the author sees the menu and learns what the player would trip over.
// The strict reader stays the judge of a file as the wizard writes it.

#include <string>
#include <string_view>
#include <vector>

#include "model/menu_definition_parse.h"

namespace model {

struct HandEditFinding {
    int line = 0;      // 1-based
    std::string text;  // "ends in LF; the player needs CR LF"
    // "line 14: ends in LF; the player needs CR LF"
    std::string message() const;
};

struct LenientParseResult {
    MenuParseResult parsed;                 // as the strict reader reads the file once undone
    std::vector<HandEditFinding> findings;  // in line order; empty for a proper file
};

// Undoes, and names: line ends of LF or CR alone, or none at the end; a
// byte-order mark; spaces or tabs after a number, a flag or a fixed value;
// "true" and "false" in any letter case; one empty line too few or too many
// at the end; UTF-8 where Windows-1252 belongs. Anything else stays the
// strict reader's fault, with its line. A proper file gives what the strict
// reader gives, and no finding.
LenientParseResult ParseHandEditedMenuDefinition(std::string_view bytes);

}  // namespace model
