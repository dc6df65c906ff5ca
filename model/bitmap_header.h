#pragma once
// Reads a bitmap's pixel size from the first bytes of its file, without
// decoding it. Knows the file header followed by the 12-byte core header and
// the 40-, 52-, 56-, 64-, 108- and 124-byte information headers.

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
    NotABitmap,     // no "BM" signature, an unknown header, or values no reader accepts
    EmptyFile,      // no bytes at all
    Truncated,      // the file ends inside its headers
    EmptyImage,     // zero width or height
    TooLarge,       // wider or taller than 32767 pixels
};

// The size, or why the bytes cannot be measured as a bitmap. `head` is the
// start of the file (any length; kBitmapHeadBytes are enough).
std::variant<BitmapSize32, BitmapProblem> ReadBitmapSize(std::string_view head);

// A sentence for the author, e.g. "is not a bitmap that can be read".
std::string DescribeBitmapProblem(BitmapProblem problem);

}  // namespace model
