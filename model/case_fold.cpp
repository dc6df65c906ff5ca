#include "model/case_fold.h"

#include "model/utf8.h"

namespace model {

namespace {

char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // Latin Extended-A pairs capital and small letter as even and odd code
    // points, except from U+0139 to U+0148 and from U+0179, which pair odd
    // and even.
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
    // Most names are ASCII.
    if (IsAscii(name)) return AsciiLower(name);
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8At(name, i, c);
        const char32_t lower = Lower(c);
        // An invalid byte decodes as U+FFFD, which has no small letter: it
        // is copied as it is, like every character that does not change.
        if (lower == c)
            out.append(name.substr(i, length));
        else
            out += EncodeUtf8(std::u32string_view(&lower, 1));
        i += length;
    }
    return out;
}

}  // namespace model
