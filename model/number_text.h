#pragma once
// The one reading of a number line of a Menu Definition File. The composer
// writes each number in one form (FormatNumber), but the player converts
// the line's text as a number, so every spelling of the same decimal value
// stands for it: "194.0", "0194", "+194", "194." and ".5" among them. A
// value the author typed that way keeps its spelling when the menu is
// written again (KeepNumbersAsRead), and nothing else refuses it.

#include <optional>
#include <string_view>

namespace model {

// [+-]? digits* ([.,] digits*)? with one digit at least; the separator, when
// shown, is either "." or ",". Nothing for any other text (spaces, an
// exponent, a second separator), or a value a float cannot hold.
std::optional<float> ReadNumberText(std::string_view text);

// The separator `text` shows, or 0 when it shows none.
char SeparatorOf(std::string_view text);

}  // namespace model
