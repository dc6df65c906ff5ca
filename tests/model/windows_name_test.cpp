#include "model/windows_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WindowsNameProblem, AcceptsWhatWindowsHolds) {
    for (const char* name :
         {"plinthr.ini", "PLINMAIN.INI", "a", ".ini", "my menu.ini", "caf\xC3\xA9.ini", "con1.ini",
          "console.ini", "nula.ini", "com10.ini", "lpt00.ini", "com.ini", "auxi", "x.con",
          "plin.con.ini.txt", "\x7F.ini", "na\xC2\xB9.ini", "com\xC2\xB9x.ini",
          // Every one of these is in the code page.
          "\xE2\x82\xACu.bmp", "\xC5\x92u.bmp", "\xC3\x89u.bmp", "\xC3\xBFu.bmp"}) {
        EXPECT_EQ(model::WindowsNameProblem(name), "") << name;
    }
}

struct Refused {
    std::string name;
    std::string says;  // part of the reason
};

TEST(WindowsNameProblem, RefusesWithTheReason) {
    const Refused cases[] = {
        {"", "No name"},
        {"plin*.ini", "holds \"*\""},
        {"plin?.ini", "holds \"?\""},
        {"a<b.ini", "holds \"<\""},
        {"a>b.ini", "holds \">\""},
        {"C:plin.ini", "holds \":\""},
        {"say\"hi\".ini", "holds \"\"\""},
        {"sub/plin.ini", "holds \"/\""},
        {"sub\\plin.ini", "holds \"\\\""},
        {"a|b.ini", "holds \"|\""},
        {"tab\there.ini", "control character (code 9)"},
        {std::string("nul\0.ini", 8), "control character (code 0)"},
        {"line\x1F.ini", "code 31"},
        {"plinthr.ini.", "ends in a dot"},
        {"..", "ends in a dot"},
        {"plinthr.ini ", "ends in a space"},
        {"con", "device CON"},
        {"PRN", "device PRN"},
        {"Aux.ini", "device AUX"},
        {"nul.ini", "device NUL"},
        {"nul.tar.gz", "device NUL"},
        {"com1", "device COM1"},
        {"COM9.bmp", "device COM9"},
        {"lpt1.ini", "device LPT1"},
        {"Lpt5", "device LPT5"},
        {"com\xC2\xB9.ini", "device COM\xC2\xB9"},
        {"lpt\xC2\xB3", "device LPT\xC2\xB3"},
        // Windows's list of reserved names holds the 0 too.
        {"com0", "device COM0"},
        {"LPT0.txt", "device LPT0"},
        {"Com\xC2\xB2", "device COM\xC2\xB2"},
    };
    for (const auto& c : cases) {
        const std::string why = model::WindowsNameProblem(c.name);
        EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
    }
}

// A name the menu uses must also be one the player's code page can hold:
// the definition file would name it with a "?".
TEST(MenuNameProblem, AddsTheCodePageToWindowsRule) {
    const Refused cases[] = {
        {"\xE4\xB8\xADu.bmp", "holds \"\xE4\xB8\xAD\", which the Windows-1252"},
        {"\xE4\xB8\xADu.bmp", "look for \"?u.bmp\""},
        {"\xCE\xB1\xCE\xB2u.bmp", "holds \"\xCE\xB1\""},  // Greek
        {"play\xD0\xB6u.bmp", "holds \"\xD0\xB6\""},      // Cyrillic
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBAu.bmp",
         "holds \"\xC5\x81\""},            // Polish
        {"bad\xFFu.bmp", "Windows-1252"},  // not UTF-8 at all
        {"nul.ini", "device NUL"},         // and Windows' own rule
    };
    for (const auto& c : cases) {
        const std::string why = model::MenuNameProblem(c.name);
        EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
    }
    for (const char* name : {"plinthr.ini", "\xE2\x82\xACu.bmp", "\xC3\x89u.bmp"})
        EXPECT_EQ(model::MenuNameProblem(name), "") << name;
    // Windows itself holds such a name; only the menu cannot use it.
    EXPECT_EQ(model::WindowsNameProblem("\xE4\xB8\xADu.bmp"), "");
}

}  // namespace
