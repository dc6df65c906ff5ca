// Measures arbitrary bytes as a bitmap file: the bytes are the whole file,
// and are passed as libFuzzer holds them, so AddressSanitizer sees any read
// past the end.

#include <cstdint>
#include <string_view>
#include <variant>

#include "fuzz_input.h"
#include "model/bitmap_header.h"

namespace {

using model::BitmapProblem;
using model::BitmapSize32;

std::int64_t S32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

std::int64_t U16(std::string_view b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

std::uint64_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint64_t>(U16(b, at)) | static_cast<std::uint64_t>(U16(b, at + 2))
                                                        << 16;
}

bool Refused(const std::variant<BitmapSize32, BitmapProblem>& r, BitmapProblem p) {
    return std::holds_alternative<BitmapProblem>(r) && std::get<BitmapProblem>(r) == p;
}

bool Same(const std::variant<BitmapSize32, BitmapProblem>& a,
          const std::variant<BitmapSize32, BitmapProblem>& b) {
    if (a.index() != b.index()) return false;
    if (const auto* s = std::get_if<BitmapSize32>(&a)) {
        const auto& t = std::get<BitmapSize32>(b);
        return s->width == t.width && s->height == t.height;
    }
    return std::get<BitmapProblem>(a) == std::get<BitmapProblem>(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto result = model::ReadBitmapSize(bytes, size);

    if (const auto* got = std::get_if<BitmapSize32>(&result)) {
        FUZZ_CHECK(got->width >= 1 && got->width <= 32767);
        FUZZ_CHECK(got->height >= 1 && got->height <= 32767);
        // Only a file that starts like a bitmap and holds its whole
        // information header is measured, and the size is the one the header
        // gives (a negative height is a top-down bitmap).
        FUZZ_CHECK(bytes.size() >= 14 + 12 && bytes.substr(0, 2) == "BM");
        const std::int64_t infoSize = S32(bytes, 14);
        FUZZ_CHECK(infoSize >= 12 && bytes.size() >= static_cast<std::size_t>(14 + infoSize));
        std::int64_t bits = 0;
        std::uint64_t compression = 0;
        if (infoSize == 12) {
            FUZZ_CHECK(got->width == U16(bytes, 18) && got->height == U16(bytes, 20));
            bits = U16(bytes, 24);
        } else {
            FUZZ_CHECK(got->width == S32(bytes, 18));
            const std::int64_t h = S32(bytes, 22);
            FUZZ_CHECK(got->height == (h < 0 ? -h : h));
            bits = U16(bytes, 28);
            compression = U32(bytes, 30);
        }
        // The compression is one a reader decodes at that depth.
        FUZZ_CHECK(compression == 0 || (compression == 1 && bits == 8) ||
                   (compression == 2 && bits == 4) ||
                   ((compression == 3 || compression == 6) && (bits == 16 || bits == 32)));
        // The pixels lie inside the file.
        const std::uint64_t offset = U32(bytes, 10);
        std::uint64_t pixels = 0;
        if (compression == 1 || compression == 2) {
            pixels = U32(bytes, 34);
        } else {
            const std::uint64_t rowBits = static_cast<std::uint64_t>(got->width) * bits;
            pixels = (rowBits + 31) / 32 * 4 * static_cast<std::uint64_t>(got->height);
        }
        FUZZ_CHECK(offset + pixels <= size);
    } else {
        FUZZ_CHECK(!model::DescribeBitmapProblem(std::get<BitmapProblem>(result)).empty());
    }

    // The head and the file's size are enough: the bytes after the head change nothing.
    if (bytes.size() > model::kBitmapHeadBytes)
        FUZZ_CHECK(
            Same(result, model::ReadBitmapSize(bytes.substr(0, model::kBitmapHeadBytes), size)));

    // More bytes after the same headers turn only missing pixels into a
    // bitmap; every other verdict stays. No header announces more than 2^40
    // bytes of pixels.
    const auto longer = model::ReadBitmapSize(bytes, std::uint64_t{1} << 40);
    if (Refused(result, BitmapProblem::PixelsMissing))
        FUZZ_CHECK(std::holds_alternative<BitmapSize32>(longer));
    else
        FUZZ_CHECK(Same(longer, result));

    // Once the headers are complete, a longer file gives the same answer: a
    // verdict other than "truncated" or "pixels missing" never depends on
    // bytes not yet read.
    if (!bytes.empty()) {
        const auto shorter = model::ReadBitmapSize(bytes.substr(0, bytes.size() - 1), size - 1);
        const bool cutShort = Refused(shorter, BitmapProblem::Truncated) ||
                              Refused(shorter, BitmapProblem::EmptyFile) ||
                              Refused(shorter, BitmapProblem::PixelsMissing);
        if (!cutShort) FUZZ_CHECK(Same(shorter, result));
    }
    return 0;
}
