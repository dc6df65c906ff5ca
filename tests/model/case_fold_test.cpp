// The one case fold: which names are one file on Windows.
#include "model/case_fold.h"

#include <gtest/gtest.h>

namespace {

TEST(CaseFold, PairsExactlyTheLettersOfItsReach) {
    struct Case {
        const char* what;
        std::string a;
        std::string b;
        bool same;
    };
    const Case cases[] = {
        {"ASCII", "PLINTHR.INI", "plinthr.ini", true},
        {"ASCII, other letters", "A.bmp", "b.bmp", false},
        {"Latin-1", "\xC3\x89u.bmp", "\xC3\xA9u.bmp", true},               // É é
        {"Latin-1's ends", "\xC3\x80\xC3\x9E", "\xC3\xA0\xC3\xBE", true},  // À Þ
        {"no pair", "\xC3\x97", "\xC3\xB7", false},                        // × ÷
        {"sharp s stays", "\xC3\x9F", "ss", false},
        {"an accent is not dropped", "\xC3\xA9u.bmp", "eu.bmp", false},
        {"Windows-1252 S caron", "\xC5\xA0", "\xC5\xA1", true},       // Š š
        {"Windows-1252 OE", "\xC5\x92", "\xC5\x93", true},            // Œ œ
        {"Windows-1252 Z caron", "\xC5\xBD", "\xC5\xBE", true},       // Ž ž
        {"Windows-1252 Y diaeresis", "\xC5\xB8", "\xC3\xBF", true},   // Ÿ ÿ
        {"Latin Extended-A even-odd", "\xC4\x80", "\xC4\x81", true},  // Ā ā
        {"Latin Extended-A odd-even", "\xC5\x81", "\xC5\x82", true},  // Ł ł
        {"dotted capital I", "\xC4\xB0", "i", false},                 // İ
        {"Greek", "\xCE\x91\xCE\xA9", "\xCE\xB1\xCF\x89", true},      // ΑΩ αω
        {"Cyrillic", "\xD0\xAF\xD0\x81", "\xD1\x8F\xD1\x91", true},   // ЯЁ яё
        // Windows-1252 bytes as a name from another system holds them: not
        // UTF-8, so each byte is only itself.
        {"code page bytes", "\xC9u.bmp", "\xE9u.bmp", false},
        {"code page byte and its UTF-8", "\xC9u.bmp", "\xC3\x89u.bmp", false},
        {"two invalid bytes", "a\xFF.bmp", "a\xFE.bmp", false},
        {"an invalid byte and U+FFFD", "a\xFF.bmp", "a\xEF\xBF\xBD.bmp", false},
        {"letters beside an invalid byte", "\xFF\xC3\x89U.BMP", "\xFF\xC3\xA9u.bmp", true},
        {"a cut sequence", "\xC3", "\xC3\x89", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(model::FoldCase(c.a) == model::FoldCase(c.b), c.same);
    }
}

TEST(CaseFold, KeepsTheBytesItDoesNotFold) {
    EXPECT_EQ(model::FoldCase("\xFF\xC3\x89.BMP\xFE"), "\xFF\xC3\xA9.bmp\xFE");
    EXPECT_EQ(model::FoldCase("caf\xE9.txt"), "caf\xE9.txt");
    EXPECT_EQ(model::FoldCase("\xE2\x82\xAC \xC3\xA9"), "\xE2\x82\xAC \xC3\xA9");  // € é
}

}  // namespace
