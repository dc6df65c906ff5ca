#pragma once
// Bitmap files put together byte by byte, for the headers that Qt never
// writes (the 12-byte core header, V4 and V5, top-down rows) and for broken
// ones.

#include <cstdint>
#include <string>

namespace wizard::testing {

struct BitmapLayout {
    std::uint32_t headerSize = 40;  // 12, 40, 108 or 124
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: rows stored top-down (not for the core header)
    // 32 bits with colour masks in the header (V4 and V5 only); else 24 bits.
    bool bitFields = false;
    // Without pixels only the headers are written: a file whose header
    // promises pixels that are not there, and the way to give sizes no test
    // file should hold.
    bool pixels = true;
};

inline std::string BitmapBytes(const BitmapLayout& l) {
    std::string b;
    const auto put16 = [&b](std::uint32_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    const auto put32 = [&put16](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    const std::uint32_t bits = l.bitFields ? 32 : 24;
    const std::uint32_t columns = static_cast<std::uint32_t>(l.width < 0 ? -l.width : l.width);
    const std::uint32_t rows = static_cast<std::uint32_t>(l.height < 0 ? -l.height : l.height);
    const std::uint32_t rowBytes = (columns * bits / 8 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = l.pixels ? rowBytes * rows : 0;
    const std::uint32_t offset = 14 + l.headerSize;

    b += "BM";
    put32(offset + pixelBytes);
    put32(0);
    put32(offset);
    put32(l.headerSize);
    if (l.headerSize == 12) {
        put16(static_cast<std::uint32_t>(l.width));
        put16(static_cast<std::uint32_t>(l.height));
        put16(1);
        put16(bits);
    } else {
        put32(static_cast<std::uint32_t>(l.width));
        put32(static_cast<std::uint32_t>(l.height));
        put16(1);
        put16(bits);
        put32(l.bitFields ? 3 : 0);  // compression: bit fields, or none
        put32(pixelBytes);
        put32(2835);  // 72 dots per inch, as pixels per metre
        put32(2835);
        put32(0);  // colours used
        put32(0);  // colours important
        if (l.headerSize >= 108) {
            // Masks red, green, blue, alpha; then the colour space, sRGB.
            put32(l.bitFields ? 0x00FF0000u : 0);
            put32(l.bitFields ? 0x0000FF00u : 0);
            put32(l.bitFields ? 0x000000FFu : 0);
            put32(l.bitFields ? 0xFF000000u : 0);
            put32(0x73524742u);
            while (b.size() < 14 + 108) b.push_back('\0');  // end points and gamma
        }
        if (l.headerSize >= 124) {
            put32(4);                                       // rendering intent: images
            while (b.size() < 14 + 124) b.push_back('\0');  // no profile
        }
    }
    // Rows of a colour that is not black, so that a decoder has something to show.
    for (std::uint32_t i = 0; i < pixelBytes; ++i) b.push_back(static_cast<char>(0x40 + i % 3));
    return b;
}

}  // namespace wizard::testing
