/*
 * Checks that lengths and cuts of UTF-8 text go by character, and that malformed bytes decode to a
 * replacement character each.
 */
#include "model/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, CountsCharactersNotBytes) {
    const std::string text = "\xC3\xA9t\xC3\xA9.bmp";  // "été.bmp"
    EXPECT_EQ(model::Utf8Length(text), 7u);
    EXPECT_EQ(model::Utf8Left(text, 2), "\xC3\xA9t");
    EXPECT_EQ(model::Utf8Right(text, 5), "\xC3\xA9.bmp");
    EXPECT_EQ(model::Utf8Left("ab", 4), "ab");
    EXPECT_EQ(model::Utf8Right("ab", 4), "ab");
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    // \xFF can begin no sequence and the final \xC3 lacks its second byte.
    const std::u32string decoded = model::DecodeUtf8("a\xFF\xC3");
    EXPECT_EQ(decoded, std::u32string(U"a\uFFFD\uFFFD"));
    EXPECT_EQ(model::EncodeUtf8(model::DecodeUtf8("\xF0\x9F\x98\x80")), "\xF0\x9F\x98\x80");
}

}  // namespace
