#pragma once
// Where a Menu Definition File puts its elements (the gap and the button
// block on lines 5 to 8, the corner box on 9 to 12, the text area on 21 to
// 24), read from the file's bytes and written back into them so that only
// the lines whose value changed are touched. A file arranged by hand keeps
// its own spelling of every other number and every other byte.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "model/layout_fit.h"
#include "model/menu_lines.h"

namespace model {

struct MenuPlacement {
    LayoutFit fit;                 // GapReduced is always false: a file does not say
    std::int16_t Orientation = 0;  // 0 a column, 1 a row

    bool operator==(const MenuPlacement&) const = default;
};

// The number on line `line` (1-based) of a file's bytes, in any spelling
// ReadNumberText reads. Nothing when the file has no such line ended by
// CR LF or the line holds no such number.
std::optional<float> NumberOnLine(std::string_view bytes, int line);

// The decimal separator the file's numbers show ("." or ","), the first
// found on the lines that may hold a fraction; "." when none shows one.
std::string DecimalSeparatorOf(std::string_view bytes);

// The placement lines read. Values are taken as written; a whole-number
// field whose line holds a fraction is rounded, halves to even. Nothing when
// a placement line is missing or not a number.
std::optional<MenuPlacement> ReadPlacement(std::string_view bytes);

// `bytes` with the placement lines set to `placement`: a line whose value
// already reads as the new one is left as it is, any other is written in
// the composer's form with the file's own decimal separator. Nothing when
// ReadPlacement refuses the bytes.
std::optional<std::string> WritePlacement(std::string_view bytes, const MenuPlacement& placement);

// `composed` with each of `lines` taken from `read` where both hold the same
// number there: a value the author did not change keeps the text it was read
// with ("11.0", "8,25"). Every other byte of `composed` stays.
std::string KeepNumbersAsRead(std::string composed, std::string_view read,
                              std::initializer_list<int> lines);

}  // namespace model
