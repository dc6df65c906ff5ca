#include "model/bitmap_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

void Put16(std::string& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// File header plus an information header of `infoSize` bytes.
std::string Header(std::uint32_t infoSize, std::int32_t width, std::int32_t height,
                   std::uint32_t bits = 24, std::uint32_t compression = 0) {
    std::string b(14 + infoSize, '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, 14 + infoSize);
    Put32(b, 14, infoSize);
    if (infoSize == 12) {
        Put16(b, 18, static_cast<std::uint32_t>(width));
        Put16(b, 20, static_cast<std::uint32_t>(height));
        Put16(b, 22, 1);
        Put16(b, 24, bits);
    } else {
        Put32(b, 18, static_cast<std::uint32_t>(width));
        Put32(b, 22, static_cast<std::uint32_t>(height));
        Put16(b, 26, 1);
        Put16(b, 28, bits);
        Put32(b, 30, compression);
    }
    return b;
}

struct GoodCase {
    const char* name;
    std::string bytes;
    std::int32_t width;
    std::int32_t height;
};

TEST(BitmapHeader, MeasuresEveryHeaderKind) {
    const GoodCase cases[] = {
        {"core 12-byte", Header(12, 43, 350), 43, 350},
        {"info 40-byte", Header(40, 400, 300), 400, 300},
        {"top-down", Header(40, 400, -300), 400, 300},
        {"V4 108-byte", Header(108, 120, 40, 32, 3), 120, 40},
        {"V5 124-byte", Header(124, 640, 480, 32), 640, 480},
        {"8-bit run lengths", Header(40, 10, 20, 8, 1), 10, 20},
        {"largest allowed", Header(40, 32767, 32767), 32767, 32767},
    };
    for (const auto& c : cases) {
        const auto result = model::ReadBitmapSize(c.bytes);
        ASSERT_TRUE(std::holds_alternative<model::BitmapSize32>(result)) << c.name;
        EXPECT_EQ(std::get<model::BitmapSize32>(result).width, c.width) << c.name;
        EXPECT_EQ(std::get<model::BitmapSize32>(result).height, c.height) << c.name;
    }
}

struct BadCase {
    const char* name;
    std::string bytes;
    model::BitmapProblem problem;
};

TEST(BitmapHeader, RefusesWhatCannotBeMeasured) {
    const std::string full = Header(40, 100, 100);
    std::string unknownHeader = full;
    Put32(unknownHeader, 14, 20);
    std::string twoPlanes = full;
    Put16(twoPlanes, 26, 2);
    const BadCase cases[] = {
        {"zero bytes", "", model::BitmapProblem::EmptyFile},
        {"signature only", "BM", model::BitmapProblem::Truncated},
        {"truncated header", full.substr(0, 30), model::BitmapProblem::Truncated},
        // The size fields are all there, but the header they belong to is not.
        {"40-byte header cut after its compression",
         full.substr(0, 14 + 20), model::BitmapProblem::Truncated},
        {"40-byte header short of one byte", full.substr(0, full.size() - 1),
         model::BitmapProblem::Truncated},
        {"V5 header cut inside its colour masks", Header(124, 640, 480, 32).substr(0, 14 + 60),
         model::BitmapProblem::Truncated},
        {"not a bitmap", "\x89PNG\r\n\x1a\n0000000000000000000000", model::BitmapProblem::NotABitmap},
        {"unknown header size", unknownHeader, model::BitmapProblem::NotABitmap},
        {"two planes", twoPlanes, model::BitmapProblem::NotABitmap},
        {"odd bit count", Header(40, 10, 10, 7), model::BitmapProblem::NotABitmap},
        {"embedded jpeg", Header(40, 10, 10, 24, 4), model::BitmapProblem::NotABitmap},
        {"top-down run lengths", Header(40, 10, -10, 8, 1), model::BitmapProblem::NotABitmap},
        {"negative width", Header(40, -5, 10), model::BitmapProblem::NotABitmap},
        {"zero width", Header(40, 0, 10), model::BitmapProblem::EmptyImage},
        {"zero height", Header(12, 10, 0), model::BitmapProblem::EmptyImage},
        {"too wide", Header(40, 32768, 10), model::BitmapProblem::TooLarge},
        {"too tall top-down", Header(40, 10, -40000), model::BitmapProblem::TooLarge},
        {"most negative height", Header(40, 10, INT32_MIN), model::BitmapProblem::TooLarge},
    };
    for (const auto& c : cases) {
        const auto result = model::ReadBitmapSize(c.bytes);
        ASSERT_TRUE(std::holds_alternative<model::BitmapProblem>(result)) << c.name;
        EXPECT_EQ(std::get<model::BitmapProblem>(result), c.problem) << c.name;
    }
}

}  // namespace
