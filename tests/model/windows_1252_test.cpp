#include "model/windows_1252.h"

#include <gtest/gtest.h>

namespace {

// Pairs of names that are, or are not, one file for the player on Windows.
TEST(Windows1252Fold, FoldsTheCodePagesOwnLetterPairs) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"PLINTHR.INI", "plinthr.ini", true},
        {"\xC3\x89u.bmp", "\xC3\xA9u.bmp", true},        // É é
        {"\xC3\x80\xC3\x9E", "\xC3\xA0\xC3\xBE", true},  // À Þ, the ends of the row
        {"\xC5\xA0", "\xC5\xA1", true},                  // Š š
        {"\xC5\x92", "\xC5\x93", true},                  // Œ œ
        {"\xC5\xBD", "\xC5\xBE", true},                  // Ž ž
        {"\xC5\xB8", "\xC3\xBF", true},                  // Ÿ ÿ
        {"\xC3\x97", "\xC3\xB7", false},                 // × ÷ are no pair
        {"\xC3\x9F", "ss", false},                       // ß stays
        {"\xC3\xA9u.bmp", "eu.bmp", false},              // an accent is not dropped
        {"\xCE\x91", "\xCE\xB1", false},                 // Α α: not in the code page
        {"\xC4\xB0", "i", false},                        // İ
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model::Windows1252Fold(c.a) == model::Windows1252Fold(c.b), c.same)
            << c.a << " / " << c.b;
    }
    // Bytes that are not UTF-8 survive a name without letters to fold.
    EXPECT_EQ(model::Windows1252Fold("\xFF\xFE.bmp"), "\xFF\xFE.bmp");
}

}  // namespace
