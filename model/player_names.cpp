/*
 * Matches a wanted name against a list of names, the exact spelling first and the case-folded one
 * after it. The lookups on a directory feed its listing through the same match, so lists and
 * folders follow one rule.
 */
#include "model/player_names.h"

#include <algorithm>
#include <utility>

#include "model/case_fold.h"
#include "model/image_gathering.h"
#include "model/utf8.h"

namespace model {

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return FoldCase(a) == FoldCase(b);
}

PlayerNameLookup LookUpPlayerName(const std::vector<std::string>& entries,
                                  const std::string& name) {
    PlayerNameLookup lookup;
    // An exact entry wins even when others differ from it only in case, and then no clash is
    // reported.
    if (std::find(entries.begin(), entries.end(), name) != entries.end()) {
        lookup.found = name;
        return lookup;
    }
    const std::string folded = FoldCase(name);
    for (const std::string& entry : entries)
        if (FoldCase(entry) == folded) lookup.clashing.push_back(entry);
    // One match is the answer, moved out before clear() destroys it. With "A.bmp" and "a.BMP"
    // listed, "a.bmp" finds nothing and both stay as clashing.
    if (lookup.clashing.size() == 1) {
        lookup.found = std::move(lookup.clashing.front());
        lookup.clashing.clear();
    }
    std::sort(lookup.clashing.begin(), lookup.clashing.end());
    return lookup;
}

std::optional<std::string> FindPlayerName(const std::vector<std::string>& entries,
                                          const std::string& name) {
    return LookUpPlayerName(entries, name).found;
}

PlayerNameLookup FindFileAsPlayer(FileSystem& fs, const std::string& dir, const std::string& name) {
    return LookUpPlayerName(fs.ListFileNames(dir), name);
}

std::optional<std::string> FindImageAsPlayer(FileSystem& fs, const std::string& dir,
                                             const std::string& name) {
    if (ImagePresent(fs, dir, name)) return name;
    std::optional<std::string> found = FindPlayerName(fs.ListFileNames(dir), name);
    // A listed name equal to `name` is one ImagePresent has just refused, so it stays a miss.
    if (!found || *found == name || Utf8Length(*found) < 4) return std::nullopt;
    return found;
}

}  // namespace model
