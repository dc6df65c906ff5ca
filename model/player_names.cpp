/*
 * Matches a file name against a directory's names without regard to letter case. FindImageAsPlayer
 * first tries the name as given, then hands the directory listing to FindPlayerName, which
 * compares through SameNameIgnoringCase and Fold.
 */
#include "model/player_names.h"

#include <algorithm>

#include "model/image_gathering.h"
#include "model/utf8.h"

namespace model {

namespace {

// Lower case of the letters Windows-1252 holds: ASCII, Latin-1 and the few
// others of that code page.
char32_t Fold(char32_t c) {
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    switch (c) {
        case 0x152:  // OE
        case 0x160:  // S caron
        case 0x17D:  // Z caron
            return c + 1;
        case 0x178:  // Y diaeresis
            return 0xFF;
        default:
            return c;
    }
}

}  // namespace

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    const std::u32string x = DecodeUtf8(a);
    const std::u32string y = DecodeUtf8(b);
    // Giving both ends makes names of different length unequal.
    return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                      [](char32_t p, char32_t q) { return Fold(p) == Fold(q); });
}

std::optional<std::string> FindPlayerName(const std::vector<std::string>& entries,
                                          const std::string& name) {
    if (std::find(entries.begin(), entries.end(), name) != entries.end()) return name;
    std::optional<std::string> found;
    for (const std::string& entry : entries) {
        if (!SameNameIgnoringCase(entry, name)) continue;
        // Two matches leave no way to choose: "A.BMP" against "a.bmp" and "A.bmp" finds nothing,
        // though either exact spelling would have been returned above.
        if (found) return std::nullopt;
        found = entry;
    }
    return found;
}

std::optional<std::string> FindImageAsPlayer(FileSystem& fs, const std::string& dir,
                                             const std::string& name) {
    if (ImagePresent(fs, dir, name)) return name;
    std::optional<std::string> found = FindPlayerName(fs.ListFileNames(dir), name);
    // A listing that merely repeats the name adds nothing, since ImagePresent has already turned
    // it down.
    if (!found || *found == name || Utf8Length(*found) < 4) return std::nullopt;
    return found;
}

}  // namespace model
