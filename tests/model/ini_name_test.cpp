#include "model/ini_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct IniCase {
    std::string name;
    std::vector<bool> answers;  // one per question expected, in order
    std::string result;
};

TEST(CheckIniName, AsksOncePerFailingTestAndRepairsOnYes) {
    const std::vector<IniCase> cases = {
        {"plinthr.ini", {}, "plinthr.ini"},
        {"PLINMAIN.INI", {}, "PLINMAIN.INI"},
        {"Plin.Ini", {}, "Plin.Ini"},
        {"PLIN1.INI", {}, "PLIN1.INI"},
        // Yes to the first question gives a name that passes the second.
        {"menu.ini", {true}, "plinmenu.ini"},
        {"menu.ini", {false}, "menu.ini"},
        {"mymenu.ini", {true}, "plinmyme.ini"},
        {"plinmenu.txt", {true}, "plinplin.ini"},
        {"plinmenu.txt", {false}, "plinmenu.txt"},
        // A No to the first question does not spare the second.
        {"menu", {false, true}, "plinmenu.ini"},
        {"menu", {false, false}, "menu"},
        {"menu", {true}, "plinmenu.ini"},
        {"", {true}, "plin.ini"},
        {"", {false, true}, "plin.ini"},
        {"", {false, false}, ""},
        {"abc", {true}, "plinabc.ini"},
        // Letter case of the kept characters is not changed.
        {"MyMenu.INI", {true}, "plinMyMe.ini"},
        // Four characters, not four bytes.
        {"ÄÖÜß-menu.ini", {true}, "plinÄÖÜß.ini"},
        {"menü.iní", {false, true}, "plinmenü.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.name + "\"");
        std::size_t asked = 0;
        const std::string result = model::CheckIniName(c.name, [&] {
            const bool answer = asked < c.answers.size() ? c.answers[asked] : false;
            ++asked;
            return answer;
        });
        EXPECT_EQ(asked, c.answers.size()) << "questions asked";
        EXPECT_EQ(result, c.result);
    }
}

TEST(CheckIniName, RemembersNothingBetweenChecks) {
    int asked = 0;
    const auto no = [&] {
        ++asked;
        return false;
    };
    const std::string kept = model::CheckIniName("menu.ini", no);
    EXPECT_EQ(model::CheckIniName(kept, no), "menu.ini");
    EXPECT_EQ(asked, 2);
}

}  // namespace
