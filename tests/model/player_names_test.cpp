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
        {"another invalid byte is another name", {"a\xFE.bmp"}, "a\xFF.bmp", std::nullopt},
        {"an invalid byte is itself", {"a\xFE.bmp", "A\xFF.BMP"}, "a\xFF.bmp", "A\xFF.BMP"},
        {"Greek", {"\xCE\xB1.bmp"}, "\xCE\x91.BMP", "\xCE\xB1.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(model::FindPlayerName(c.entries, c.name), c.found);
    }
}

// Several names in other cases are told, sorted, so that the author can be
// shown them; an exact name has none to tell.
TEST(PlayerNames, TellsTheNamesThatClash) {
    const std::vector<std::string> entries = {"Plinthr.ini", "back.bmp", "PLINTHR.INI"};
    const model::PlayerNameLookup clash = model::LookUpPlayerName(entries, "plinthr.ini");
    EXPECT_EQ(clash.found, std::nullopt);
    EXPECT_EQ(clash.clashing, (std::vector<std::string>{"PLINTHR.INI", "Plinthr.ini"}));
    const model::PlayerNameLookup exact = model::LookUpPlayerName(entries, "Plinthr.ini");
    EXPECT_EQ(exact.found, "Plinthr.ini");
    EXPECT_TRUE(exact.clashing.empty());
    EXPECT_TRUE(model::LookUpPlayerName(entries, "BACK.BMP").clashing.empty());
}

}  // namespace
