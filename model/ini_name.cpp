/*
 * Tests run in sequence on the same result, so a repair made for the beginning also settles the
 * ending: "menu.txt" becomes "plinmenu.ini" after one question.
 */
#include "model/ini_name.h"

#include "model/utf8.h"

namespace model {

namespace {

std::string Repaired(const std::string& name) { return "plin" + Utf8Left(name, 4) + ".ini"; }

}  // namespace

std::string CheckIniName(const std::string& name, const std::function<bool()>& ask) {
    std::string result = name;
    if (AsciiLower(Utf8Left(result, 4)) != "plin" && ask()) result = Repaired(result);
    if (AsciiLower(Utf8Right(result, 4)) != ".ini" && ask()) result = Repaired(result);
    return result;
}

}  // namespace model
