#pragma once
// Names as the menu player finds them. The player runs on a system whose
// names ignore letter case: a name in a menu reaches the file of exactly
// that name, or else the one file whose name differs from it only in letter
// case. Both programs find bitmaps so, the wizard at Finish and the preview,
// and Finish finds the menu file it replaces so.

#include <optional>
#include <string>
#include <vector>

#include "model/file_system.h"

namespace model {

// Whether two names are equal regardless of letter case, as FoldCase folds
// them.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

// A name looked up as the player finds it: `name` itself, else the single
// name equal to it regardless of case, else nothing; `clashing` holds the
// names, sorted, when several are equal to it regardless of case and none
// is `name` itself (the player's choice among them could not be told).
struct PlayerNameLookup {
    std::optional<std::string> found;
    std::vector<std::string> clashing;
};

// Of a directory's `entries`, the one the player reaches under `name`.
PlayerNameLookup LookUpPlayerName(const std::vector<std::string>& entries, const std::string& name);

// LookUpPlayerName's found name alone.
std::optional<std::string> FindPlayerName(const std::vector<std::string>& entries,
                                          const std::string& name);

// The file `name` in `dir` as the player finds it, from one listing of
// `dir` (which tells the other spellings whether or not `name` is there).
PlayerNameLookup FindFileAsPlayer(FileSystem& fs, const std::string& dir, const std::string& name);

// The bitmap `name` in `dir` as the player finds it: `name` when
// ImagePresent finds it, else the single file there whose name differs only
// in case (and is long enough for ImagePresent), as the directory holds it.
// The exact name is looked up once; the directory is listed only on a miss.
std::optional<std::string> FindImageAsPlayer(FileSystem& fs, const std::string& dir,
                                             const std::string& name);

}  // namespace model
