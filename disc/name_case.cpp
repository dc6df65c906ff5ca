#include "disc/name_case.h"

#include "model/utf8.h"

namespace disc {

namespace {

char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // Latin Extended-A pairs upper and lower case as even and odd code points,
    // except for the stretch from U+0139 to U+0148 and from U+0179, which pair
    // odd and even.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

}  // namespace

std::string FoldCase(std::string_view name) {
    // Only valid UTF-8 is mapped, so that an invalid byte is never merged
    // with the replacement character of another.
    const std::u32string decoded = model::DecodeUtf8(name);
    if (decoded.find(U'\uFFFD') != std::u32string::npos) return model::AsciiLower(name);
    std::u32string folded;
    folded.reserve(decoded.size());
    for (char32_t c : decoded) folded.push_back(Lower(c));
    return model::EncodeUtf8(folded);
}

}  // namespace disc
