/*
 * Checks a number's spelling by hand in one pass, then hands a tidied copy to from_chars, so that
 * the accepted forms are set here and not by the library or the locale.
 */
#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace model {

std::optional<float> ReadNumberText(std::string_view text) {
    std::string plain(text);
    std::size_t i = 0;
    if (!plain.empty() && (plain[0] == '-' || plain[0] == '+')) i = 1;
    bool digits = false;
    bool separator = false;
    for (std::size_t at = i; at < plain.size(); ++at) {
        if (plain[at] >= '0' && plain[at] <= '9') {
            digits = true;
        } else if ((plain[at] == '.' || plain[at] == ',') && !separator) {
            separator = true;
            // A comma becomes a point in the copy, the one separator from_chars reads.
            plain[at] = '.';
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    // from_chars takes neither a plus nor a separator without digits on both sides.
    const bool negative = plain[0] == '-';
    std::string_view digitsOnly = std::string_view(plain).substr(i);
    // The digit found above keeps this text from being empty, so back() and front() are valid.
    // "194." is read as "194", and "-,5" as "0.5" with its sign put back at the end.
    if (digitsOnly.back() == '.') digitsOnly.remove_suffix(1);
    const std::string number =
        digitsOnly.front() == '.' ? "0" + std::string(digitsOnly) : std::string(digitsOnly);
    float value = 0.0f;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value,
                                     std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

char SeparatorOf(std::string_view text) {
    const std::size_t at = text.find_first_of(".,");
    return at == std::string_view::npos ? 0 : text[at];
}

}  // namespace model
