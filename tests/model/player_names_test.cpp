// Names as the menu player finds them: exactly, else the single entry that
// differs only in letter case.
#include "model/player_names.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerNames, ExactElseTheSingleMatchRegardlessOfCase) {
    struct Case {
        const char* what;
        std::vector<std::string> entries;
        std::string name;
        std::optional<std::string> found;
    };
    // A match returns the entry's own spelling, not the one asked for. An ambiguous name gives
    // nullopt just like a missing one. In the last row the bytes B7 and 97 differ by 32, exactly
    // as A4 and 84 do in the Latin-1 row, but they are the division and multiplication signs, so
    // folding by a fixed offset would match them wrongly.
    const Case cases[] = {
        {"exact", {"back.bmp", "playu.bmp"}, "back.bmp", "back.bmp"},
        {"other case", {"back.bmp", "playu.bmp"}, "BACK.BMP", "back.bmp"},
        {"exact wins over another case", {"Back.bmp", "back.bmp"}, "back.bmp", "back.bmp"},
        {"two in other cases", {"Back.bmp", "back.bmp"}, "BACK.BMP", std::nullopt},
        {"none", {"back.bmp"}, "front.bmp", std::nullopt},
        {"a prefix is no match", {"back.bmp"}, "back.bm", std::nullopt},
        {"Latin-1 letters", {"\xC3\xA4rger.bmp"}, "\xC3\x84RGER.BMP", "\xC3\xA4rger.bmp"},
        {"the code page's others", {"\xC5\x93uvre.bmp"}, "\xC5\x92UVRE.bmp", "\xC5\x93uvre.bmp"},
        {"no folding across letters", {"\xC3\xB7.bmp"}, "\xC3\x97.bmp", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(model::FindPlayerName(c.entries, c.name), c.found);
    }
}

}  // namespace
