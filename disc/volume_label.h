#pragma once
// The labels of a disc: ISO 9660 holds 32 upper-case letters, digits and
// "_"; Joliet, which Windows shows, holds 16 UTF-16 units of any text.

#include <string>
#include <string_view>

namespace disc {

inline constexpr std::size_t kIsoLabelLength = 32;
inline constexpr std::size_t kJolietLabelLength = 16;

// `text` (UTF-8, a caption or a label given) made valid: letters with
// accents lose them, letters go to upper case, every run of other
// characters becomes one "_", none at the ends; at most 32 characters.
// "CD" when nothing is left.
std::string VolumeLabel(std::string_view text);

// `text` as Joliet holds it and Windows shows it: as typed, without control
// characters or spaces at the ends, cut to 16 UTF-16 units at a whole
// character. VolumeLabel(text) when nothing is left.
std::string JolietLabel(std::string_view text);

}  // namespace disc
