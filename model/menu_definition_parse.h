#pragma once
// Reads a Menu Definition File back into the values it was composed from:
// the inverse of ComposeMenuDefinition. Strict, so that whatever it accepts
// composes back to the very same bytes (but for a number spelt otherwise
// than the composer writes it, "194.0" for "194", which the player reads
// alike and KeepNumbersAsRead keeps), and every refusal names the line,
// what belongs there and what was found.

#include <optional>
#include <string>
#include <string_view>

#include "model/layout_fit.h"
#include "model/menu_definition.h"
#include "model/menu_limits.h"
#include "model/menu_model.h"

namespace model {

struct ParsedMenuDefinition {
    // Texts UTF-8, line breaks CR LF. BackgroundDir and every ImageDir are
    // empty (the file holds names only), IniName is empty, and Gap is the
    // file's gap (the one the fitting left), as in `fit`.
    MenuSetup menu;
    LayoutFit fit;                 // GapReduced is false: the file does not say
    ProgramIdentity program;       // title and version found on line 1
    std::string decimalSeparator;  // "." or "," as found ("." when the file shows none)
};

struct MenuParseError {
    int line = 0;          // 1-based; 0 when the fault is the file as a whole
    std::string expected;  // UTF-8, e.g. "an integer from 0 to 4"
    std::string found;     // UTF-8, the line's text (shortened) or a description
    // "Line 4: expected an integer from 0 to 4, found "7"."
    std::string message() const;
};

struct MenuParseResult {
    std::optional<ParsedMenuDefinition> menu;
    MenuParseError error;  // meaningful only when !ok()
    bool ok() const { return menu.has_value(); }
};

// Why a menu of `buttons` buttons is refused, naming the line where the
// first button too many begins; empty when it has no more than kMaxButtons.
std::string TooManyButtonsProblem(std::size_t buttons);

// How the file's texts are written: Windows-1252, as the player reads them,
// or UTF-8, which only a file edited by hand holds.
enum class TextEncoding { Windows1252, Utf8 };

// Any bytes: never throws, never reads out of bounds. The first fault, in
// line order, is reported; the title line and the line count are checked
// before the values. A wrong line count says how many lines the buttons
// found need, and which block is short or long.
MenuParseResult ParseMenuDefinition(std::string_view bytes,
                                    TextEncoding encoding = TextEncoding::Windows1252);

}  // namespace model
