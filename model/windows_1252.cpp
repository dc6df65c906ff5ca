#include "model/windows_1252.h"

#include "model/utf8.h"

namespace model {

namespace {

// The characters of bytes 80 to 9F; the rest of the page is Latin-1.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

int Windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c) return 0x80 + i;
    return -1;
}

Windows1252Text ToWindows1252(std::string_view utf8) {
    Windows1252Text out;
    const std::u32string chars = DecodeUtf8(utf8);
    out.bytes.reserve(chars.size());
    for (char32_t c : chars) {
        // U+FFFD here is either an invalid sequence or a typed replacement
        // character; neither exists in the code page.
        const int b = Windows1252Byte(c);
        if (b < 0) {
            out.bytes.push_back('?');
            out.replaced = true;
        } else {
            out.bytes.push_back(static_cast<char>(b));
        }
    }
    return out;
}

std::string FromWindows1252(std::string_view bytes) {
    // ASCII reads the same in both, and most of a menu file is ASCII.
    if (IsAscii(bytes)) return std::string(bytes);
    std::u32string chars;
    chars.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        chars.push_back(u >= 0x80 && u < 0xA0 ? kHighControls[u - 0x80] : char32_t{u});
    }
    return EncodeUtf8(chars);
}

}  // namespace model
