/*
 * Turns free UTF-8 text into the two labels of a disc. Both functions decode to code points first,
 * so filtering and cutting go by character, not by byte. The ISO label maps every character to one
 * ASCII byte; the Joliet label keeps the characters and falls back to the ISO rule, applied to the
 * same raw text.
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
        if (b == '_' && (label.empty() || label.back() == '_')) continue;
        label += b;
    }
    // The cut can leave a "_" last, so trimming follows it: 31 letters, a blank and a letter end
    // as the 31 letters.
    if (label.size() > kIsoLabelLength) label.resize(kIsoLabelLength);
    while (!label.empty() && label.back() == '_') label.pop_back();
    return label.empty() ? "CD" : label;
}

std::string JolietLabel(std::string_view text) {
    std::u32string kept;
    for (char32_t c : model::DecodeUtf8(text))
        if (c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != U'\uFFFD') kept += c;
    const auto space = [](char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\u3000'; };
    while (!kept.empty() && space(kept.back())) kept.pop_back();
    std::size_t start = 0;
    while (start < kept.size() && space(kept[start])) ++start;
    std::u32string label;
    std::size_t units = 0;
    for (char32_t c : kept.substr(start)) {
        // Beyond U+FFFF a character takes a surrogate pair: after 15 letters it would make 17
        // units, so it is dropped whole.
        units += c > 0xFFFF ? 2 : 1;
        if (units > kJolietLabelLength) break;
        label += c;
    }
    while (!label.empty() && space(label.back())) label.pop_back();
    return label.empty() ? VolumeLabel(text) : model::EncodeUtf8(label);
}

}  // namespace disc
