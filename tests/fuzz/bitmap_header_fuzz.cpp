// Measures arbitrary bytes as a bitmap. The bytes are passed as libFuzzer
// holds them, so AddressSanitizer sees any read past the end.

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
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

std::int64_t U16(std::string_view b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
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
    const auto result = model::ReadBitmapSize(bytes);

    if (const auto* got = std::get_if<BitmapSize32>(&result)) {
        FUZZ_CHECK(got->width >= 1 && got->width <= 32767);
        FUZZ_CHECK(got->height >= 1 && got->height <= 32767);
        // Only a file that starts like a bitmap and holds its whole
        // information header is measured, and the size is the one the header
        // gives (a negative height is a top-down bitmap).
        FUZZ_CHECK(bytes.size() >= 14 + 12 && bytes.substr(0, 2) == "BM");
        const std::int64_t infoSize = S32(bytes, 14);
        FUZZ_CHECK(infoSize >= 12 && bytes.size() >= static_cast<std::size_t>(14 + infoSize));
        if (infoSize == 12) {
            FUZZ_CHECK(got->width == U16(bytes, 18) && got->height == U16(bytes, 20));
        } else {
            FUZZ_CHECK(got->width == S32(bytes, 18));
            const std::int64_t h = S32(bytes, 22);
            FUZZ_CHECK(got->height == (h < 0 ? -h : h));
        }
    } else {
        FUZZ_CHECK(!model::DescribeBitmapProblem(std::get<BitmapProblem>(result)).empty());
    }

    // The head is enough: what follows it changes nothing.
    if (bytes.size() > model::kBitmapHeadBytes)
        FUZZ_CHECK(Same(result, model::ReadBitmapSize(bytes.substr(0, model::kBitmapHeadBytes))));

    // Once the headers are complete, a longer file gives the same answer: a
    // verdict other than "truncated" never depends on bytes not yet read.
    if (!bytes.empty()) {
        const auto shorter = model::ReadBitmapSize(bytes.substr(0, bytes.size() - 1));
        const bool cutShort = std::holds_alternative<BitmapProblem>(shorter) &&
                              (std::get<BitmapProblem>(shorter) == BitmapProblem::Truncated ||
                               std::get<BitmapProblem>(shorter) == BitmapProblem::EmptyFile);
        if (!cutShort)
            FUZZ_CHECK(Same(shorter, result));
    }
    return 0;
}
