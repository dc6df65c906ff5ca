#include "model/bitmap_header.h"

#include <algorithm>

namespace model {
namespace {

std::uint32_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

std::int32_t S32(std::string_view b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

bool KnownBitCount(std::uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Whether a reader decodes `compression` at `bits` per pixel: run lengths
// exist for 8 and 4 bits only, bit fields for 16 and 32.
bool CompressionFits(std::uint32_t compression, std::uint32_t bits) {
    switch (compression) {
        case 0:
            return true;
        case 1:
            return bits == 8;
        case 2:
            return bits == 4;
        case 3:
        case 6:
            return bits == 16 || bits == 32;
        default:
            return false;
    }
}

}  // namespace

std::variant<BitmapSize32, BitmapProblem> ReadBitmapSize(std::string_view head,
                                                         std::uint64_t fileSize) {
    constexpr std::size_t kFileHeader = 14;
    if (head.empty()) return BitmapProblem::EmptyFile;
    if (head.size() < 2) return BitmapProblem::Truncated;
    if (head[0] != 'B' || head[1] != 'M') return BitmapProblem::NotABitmap;
    if (head.size() < kFileHeader + 4) return BitmapProblem::Truncated;

    const std::uint32_t pixelOffset = U32(head, 10);
    const std::uint32_t infoSize = U32(head, kFileHeader);
    const std::size_t info = kFileHeader;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;  // bytes of pixel data, as the header gives them

    if (infoSize == 12) {
        // The core header: 16-bit unsigned sizes, always bottom-up, never compressed.
        if (head.size() < info + 12) return BitmapProblem::Truncated;
        width = U16(head, info + 4);
        height = U16(head, info + 6);
        planes = U16(head, info + 8);
        bits = U16(head, info + 10);
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64 ||
               infoSize == 108 || infoSize == 124) {
        // The whole header must be there, not only the fields read here: a
        // file that ends inside it is no bitmap any reader will open.
        if (head.size() < info + infoSize) return BitmapProblem::Truncated;
        width = S32(head, info + 4);
        height = S32(head, info + 8);
        planes = U16(head, info + 12);
        bits = U16(head, info + 14);
        compression = U32(head, info + 16);
        imageSize = U32(head, info + 20);
        // Top-down rows are stored with a negative height; such bitmaps are
        // never compressed with run lengths.
        if (height < 0) {
            if (compression == 1 || compression == 2) return BitmapProblem::NotABitmap;
            height = -height;
        }
        // 0 none, 1/2 run lengths, 3 bit fields, 6 alpha bit fields. 4 and 5
        // embed another image format, which bitmap readers do not take.
        if (compression > 6 || compression == 4 || compression == 5)
            return BitmapProblem::NotABitmap;
    } else {
        return BitmapProblem::NotABitmap;
    }

    if (planes != 1 || !KnownBitCount(bits)) return BitmapProblem::NotABitmap;
    if (width < 0) return BitmapProblem::NotABitmap;
    if (width == 0 || height == 0) return BitmapProblem::EmptyImage;
    if (width > 32767 || height > 32767) return BitmapProblem::TooLarge;
    if (!CompressionFits(compression, bits)) return BitmapProblem::BadCompression;

    // The pixels must lie inside the file. Rows of uncompressed pixels are
    // padded to four bytes; run lengths take the bytes the header counts.
    // At most 32767 rows of 131068 bytes: no overflow.
    const bool runLengths = compression == 1 || compression == 2;
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t pixelBytes =
        runLengths ? imageSize : rowBytes * static_cast<std::uint64_t>(height);
    const std::uint64_t size = std::max<std::uint64_t>(fileSize, head.size());
    if (pixelOffset > size || pixelBytes > size - pixelOffset) return BitmapProblem::PixelsMissing;

    return BitmapSize32{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

std::string DescribeBitmapProblem(BitmapProblem problem) {
    switch (problem) {
        case BitmapProblem::NotABitmap:
            return "cannot be read as a bitmap";
        case BitmapProblem::EmptyFile:
            return "cannot be read as a bitmap: the file is empty";
        case BitmapProblem::Truncated:
            return "cannot be read as a bitmap: the file ends inside its header";
        case BitmapProblem::EmptyImage:
            return "cannot be read as a bitmap: its width or height is zero";
        case BitmapProblem::TooLarge:
            return "is wider or taller than 32767 pixels, more than a menu can place";
        case BitmapProblem::BadCompression:
            return "cannot be read as a bitmap: its compression cannot be used with its number "
                   "of bits per pixel";
        case BitmapProblem::PixelsMissing:
            return "cannot be read as a bitmap: the file is shorter than the pixels its header "
                   "announces";
    }
    return "cannot be read as a bitmap";
}

}  // namespace model
