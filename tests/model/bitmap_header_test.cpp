/*
 * Builds bitmap headers in memory, byte by byte, and checks what the size reader makes of them: a
 * width and height, or the problem that made it refuse. Each case pairs the header bytes with a
 * file size stated as a number, so files of gigabytes can be posed without allocating their
 * pixels. The result is a variant, so the tests first check which alternative came back and then
 * its value. One table holds accepted files, one holds headers that are refused for their own
 * content, and the last holds headers at odds with their file size or bit count.
 */
#include "model/bitmap_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Low byte first, as bitmap files store numbers; bits above the sixteenth are dropped. The string
// must already reach `at + 1`, because indexing does not grow it.
void Put16(std::string& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
// The low half goes first, so the four bytes together are little-endian too: 1000 (0x3E8) becomes
// E8 03 00 00.
void Put32(std::string& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// File header plus an information header of `infoSize` bytes.
std::string Header(std::uint32_t infoSize, std::int32_t width, std::int32_t height,
                   std::uint32_t bits = 24, std::uint32_t compression = 0) {
    // Fields not written below stay zero, among them the byte count of the pixels at offset 34,
    // which the run-length cases fill in themselves.
    std::string b(14 + infoSize, '\0');
    b[0] = 'B';
    b[1] = 'M';
    // The pixels start right behind the headers, with no colour table between: at 54 for a 40-byte
    // header, at 26 for a 12-byte one.
    Put32(b, 10, 14 + infoSize);
    Put32(b, 14, infoSize);
    // The 12-byte header has 16-bit dimensions and no compression field, so `compression` is
    // ignored here. Writing the longer layout into it would run past the 26 bytes of the string.
    if (infoSize == 12) {
        Put16(b, 18, static_cast<std::uint32_t>(width));
        Put16(b, 20, static_cast<std::uint32_t>(height));
        Put16(b, 22, 1);
        Put16(b, 24, bits);
    } else {
        Put32(b, 18, static_cast<std::uint32_t>(width));
        // A negative height, which marks rows stored top-down, keeps its two's complement bits
        // through the cast.
        Put32(b, 22, static_cast<std::uint32_t>(height));
        Put16(b, 26, 1);
        Put16(b, 28, bits);
        Put32(b, 30, compression);
    }
    return b;
}

// Bytes of uncompressed pixels: rows padded to four bytes.
std::uint64_t PixelBytes(std::uint64_t width, std::uint64_t height, std::uint64_t bits) {
    // Bits are rounded up to whole 32-bit units before the rows are counted: 3 pixels of 24 bits
    // are 72 bits, so 3 units or 12 bytes a row, and 24 bytes for two rows.
    return (width * bits + 31) / 32 * 4 * height;
}

// The headers and, as its size, the file they start: `fileSize` bytes, or
// exactly as many as the header announces.
struct File {
    std::string head;
    // Kept apart from `head.size()`, since the pixels themselves are never built.
    std::uint64_t size;
};

File Whole(std::string head, std::uint64_t pixels) {
    // Taken before `head` is moved from, after which its length could no longer be relied on.
    const std::uint64_t size = head.size() + pixels;
    return {std::move(head), size};
}

struct GoodCase {
    const char* name;
    File file;
    // The expected size, with the height positive even where the header stores it negative.
    std::int32_t width;
    std::int32_t height;
};

TEST(BitmapHeader, MeasuresEveryHeaderKind) {
    std::string rle8 = Header(40, 10, 20, 8, 1);
    // Run-length data has no size that follows from the dimensions, so the header's own count
    // decides: 200 announced, 200 present. The 4-bit case leaves the count at zero and is accepted
    // with no pixel bytes at all.
    Put32(rle8, 34, 200);  // bytes of run-length data
    const GoodCase cases[] = {
        {"core 12-byte", Whole(Header(12, 43, 350), PixelBytes(43, 350, 24)), 43, 350},
        {"info 40-byte", Whole(Header(40, 400, 300), PixelBytes(400, 300, 24)), 400, 300},
        {"top-down", Whole(Header(40, 400, -300), PixelBytes(400, 300, 24)), 400, 300},
        {"V4 108-byte", Whole(Header(108, 120, 40, 32, 3), PixelBytes(120, 40, 32)), 120, 40},
        {"V5 124-byte", Whole(Header(124, 640, 480, 32), PixelBytes(640, 480, 32)), 640, 480},
        {"16-bit bit fields", Whole(Header(40, 7, 3, 16, 3), PixelBytes(7, 3, 16)), 7, 3},
        {"8-bit run lengths", Whole(rle8, 200), 10, 20},
        {"4-bit run lengths, no byte count", Whole(Header(40, 10, 20, 4, 2), 0), 10, 20},
        // 33 one-bit pixels take five bytes, padded to eight.
        {"1-bit rows padded", Whole(Header(40, 33, 2, 1), 16), 33, 2},
        {"bytes after the pixels", Whole(Header(40, 4, 4, 8), PixelBytes(4, 4, 8) + 100), 4, 4},
        {"largest allowed", Whole(Header(40, 32767, 32767, 32), PixelBytes(32767, 32767, 32)),
         32767, 32767},
    };
    for (const auto& c : cases) {
        const auto result = model::ReadBitmapSize(c.file.head, c.file.size);
        // Stops the test when a case was refused, because `std::get` on the wrong alternative
        // would throw. The size checks below only record a failure and let the loop go on.
        ASSERT_TRUE(std::holds_alternative<model::BitmapSize32>(result)) << c.name;
        EXPECT_EQ(std::get<model::BitmapSize32>(result).width, c.width) << c.name;
        EXPECT_EQ(std::get<model::BitmapSize32>(result).height, c.height) << c.name;
    }
}

struct BadCase {
    const char* name;
    File file;
    model::BitmapProblem problem;
};

TEST(BitmapHeader, RefusesWhatCannotBeMeasured) {
    const std::string full = Header(40, 100, 100);
    std::string unknownHeader = full;
    // Only the size field changes; the 40 bytes of the header are still there, so the case cannot
    // pass as a truncated one.
    Put32(unknownHeader, 14, 20);
    std::string twoPlanes = full;
    Put16(twoPlanes, 26, 2);
    // No pixels follow these headers, yet the table expects other problems than `PixelsMissing`:
    // faults in the header must be reported ahead of absent pixels.
    const auto headOnly = [](std::string head) { return Whole(std::move(head), 0); };
    // The size limits are probed from just outside: 32768 is one more than the largest width
    // accepted above. `INT32_MIN` has no positive counterpart in 32 bits, so taking its absolute
    // value there would overflow.
    const BadCase cases[] = {
        {"zero bytes", headOnly(""), model::BitmapProblem::EmptyFile},
        {"signature only", headOnly("BM"), model::BitmapProblem::Truncated},
        {"truncated header", headOnly(full.substr(0, 30)), model::BitmapProblem::Truncated},
        // The size fields are all there, but the header they belong to is not.
        {"40-byte header cut after its compression", headOnly(full.substr(0, 14 + 20)),
         model::BitmapProblem::Truncated},
        {"40-byte header short of one byte", headOnly(full.substr(0, full.size() - 1)),
         model::BitmapProblem::Truncated},
        {"V5 header cut inside its colour masks",
         headOnly(Header(124, 640, 480, 32).substr(0, 14 + 60)), model::BitmapProblem::Truncated},
        {"not a bitmap", headOnly("\x89PNG\r\n\x1a\n0000000000000000000000"),
         model::BitmapProblem::NotABitmap},
        {"unknown header size", headOnly(unknownHeader), model::BitmapProblem::NotABitmap},
        {"two planes", headOnly(twoPlanes), model::BitmapProblem::NotABitmap},
        {"odd bit count", headOnly(Header(40, 10, 10, 7)), model::BitmapProblem::NotABitmap},
        {"embedded jpeg", headOnly(Header(40, 10, 10, 24, 4)), model::BitmapProblem::NotABitmap},
        {"top-down run lengths", headOnly(Header(40, 10, -10, 8, 1)),
         model::BitmapProblem::NotABitmap},
        {"negative width", headOnly(Header(40, -5, 10)), model::BitmapProblem::NotABitmap},
        {"zero width", headOnly(Header(40, 0, 10)), model::BitmapProblem::EmptyImage},
        {"zero height", headOnly(Header(12, 10, 0)), model::BitmapProblem::EmptyImage},
        {"too wide", headOnly(Header(40, 32768, 10)), model::BitmapProblem::TooLarge},
        {"too tall top-down", headOnly(Header(40, 10, -40000)), model::BitmapProblem::TooLarge},
        {"most negative height", headOnly(Header(40, 10, INT32_MIN)),
         model::BitmapProblem::TooLarge},
    };
    for (const auto& c : cases) {
        const auto result = model::ReadBitmapSize(c.file.head, c.file.size);
        ASSERT_TRUE(std::holds_alternative<model::BitmapProblem>(result)) << c.name;
        EXPECT_EQ(std::get<model::BitmapProblem>(result), c.problem) << c.name;
    }
}

// Headers whose fields pass one by one, on files that cannot be what the
// headers claim.
TEST(BitmapHeader, RefusesAHeaderThatTheFileDoesNotBackUp) {
    std::string farOffset = Header(40, 4, 4, 8);
    Put32(farOffset, 10, 1000);
    std::string lastOffset = Header(40, 4, 4, 8);
    // Added in 32 bits, this offset and the 16 bytes of pixels would wrap round to 15 and seem to
    // lie within the 70-byte file.
    Put32(lastOffset, 10, 0xFFFFFFFFu);
    std::string countedRuns = Header(40, 10, 20, 8, 1);
    // One more byte than the 499 that the case puts behind the header.
    Put32(countedRuns, 34, 500);
    // The padding case has 10 bytes where two rows of 8 need 16, and the core case lacks exactly
    // one row. The compression cases have pixel bytes enough, 1000 where even 24-bit rows would
    // take 640, so only the mismatch with the bit count can refuse them.
    const BadCase cases[] = {
        // 54 bytes that claim four gigabytes of pixels.
        {"header alone, 32767 x 32767 at 32 bits", Whole(Header(40, 32767, 32767, 32), 0),
         model::BitmapProblem::PixelsMissing},
        {"one byte short of its last row", Whole(Header(40, 3, 2), PixelBytes(3, 2, 24) - 1),
         model::BitmapProblem::PixelsMissing},
        {"1-bit rows without their padding", Whole(Header(40, 33, 2, 1), 10),
         model::BitmapProblem::PixelsMissing},
        {"core header short of its pixels", Whole(Header(12, 43, 350), PixelBytes(43, 349, 24)),
         model::BitmapProblem::PixelsMissing},
        {"pixels start past the end", Whole(farOffset, PixelBytes(4, 4, 8)),
         model::BitmapProblem::PixelsMissing},
        {"pixels start at the last offset there is", Whole(lastOffset, PixelBytes(4, 4, 8)),
         model::BitmapProblem::PixelsMissing},
        {"run lengths counted beyond the end", Whole(countedRuns, 499),
         model::BitmapProblem::PixelsMissing},
        {"8-bit run lengths at 24 bits", Whole(Header(40, 10, 20, 24, 1), 1000),
         model::BitmapProblem::BadCompression},
        {"4-bit run lengths at 8 bits", Whole(Header(40, 10, 20, 8, 2), 1000),
         model::BitmapProblem::BadCompression},
        {"bit fields at 24 bits", Whole(Header(108, 10, 20, 24, 3), PixelBytes(10, 20, 24)),
         model::BitmapProblem::BadCompression},
        {"alpha bit fields at 8 bits", Whole(Header(40, 10, 20, 8, 6), PixelBytes(10, 20, 8)),
         model::BitmapProblem::BadCompression},
    };
    for (const auto& c : cases) {
        const auto result = model::ReadBitmapSize(c.file.head, c.file.size);
        ASSERT_TRUE(std::holds_alternative<model::BitmapProblem>(result)) << c.name;
        EXPECT_EQ(std::get<model::BitmapProblem>(result), c.problem) << c.name;
    }
}

}  // namespace
