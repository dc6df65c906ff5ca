#pragma once
// The label a disc shows in the file manager: ISO 9660 holds 32 upper-case
// letters, digits and "_"; Joliet shows the first 16 of them.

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

}  // namespace disc
