/*
 * Maps each decoded character to one label character and collapses runs of "_" while appending, so
 * the label is plain ASCII and its size counts characters.
 */
#include "disc/volume_label.h"

#include "model/utf8.h"

namespace disc {

namespace {

// The base letters of U+00C0 to U+00FF; "_" where there is none.
constexpr std::string_view kLatin1Base =
    "AAAAAAACEEEEIIIIDNOOOOO_OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO_OUUUUYTY";

char BaseLetter(char32_t c) {
    if (c >= U'a' && c <= U'z') return static_cast<char>(c - 0x20);
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return static_cast<char>(c);
    if (c >= 0xC0 && c <= 0xFF) return kLatin1Base[c - 0xC0];
    return '_';
}

}  // namespace

std::string VolumeLabel(std::string_view text) {
    std::string label;
    for (char32_t c : model::DecodeUtf8(text)) {
        const char b = BaseLetter(c);
        // The blank, dash and blank of "Été - 2" add a single "_", giving "ETE_2".
        if (b == '_' && (label.empty() || label.back() == '_')) continue;
        label += b;
    }
    // Cut first, trim second: the cut may leave a "_" at the end.
    if (label.size() > kIsoLabelLength) label.resize(kIsoLabelLength);
    while (!label.empty() && label.back() == '_') label.pop_back();
    return label.empty() ? "CD" : label;
}

}  // namespace disc
