#pragma once
// Reads a bitmap's pixel size from the first bytes of its file, without
// decoding it. Knows the file header followed by the 12-byte core header and
// the 40-, 52-, 56-, 64-, 108- and 124-byte information headers. The header
// is checked against the file's size, so that a header alone, or one that
// promises more pixels than the file holds, is not taken for a bitmap.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace model {

// Enough bytes for every header the reader knows.
inline constexpr std::size_t kBitmapHeadBytes = 14 + 124;

struct BitmapSize32 {
    std::int32_t width = 0;
    std::int32_t height = 0;  // always positive: a top-down bitmap is measured by its rows
};

enum class BitmapProblem {
    NotABitmap,      // no "BM" signature, an unknown header, or values no reader accepts
    EmptyFile,       // no bytes at all
    Truncated,       // the file ends inside its headers
    EmptyImage,      // zero width or height
    TooLarge,        // wider or taller than 32767 pixels
    BadCompression,  // a compression that does not fit the bit depth
    PixelsMissing,   // the pixel data the header announces lies beyond the file's end
};

// The size, or why the file cannot be measured as a bitmap. `head` is the
// start of the file (any length; kBitmapHeadBytes are enough), `fileSize` the
// whole file's size in bytes (never less than head.size()).
std::variant<BitmapSize32, BitmapProblem> ReadBitmapSize(std::string_view head,
                                                         std::uint64_t fileSize);

// A sentence for the author, e.g. "is not a bitmap that can be read".
std::string DescribeBitmapProblem(BitmapProblem problem);

}  // namespace model
