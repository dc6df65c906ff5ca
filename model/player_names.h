#pragma once
// Names as the menu player finds them. The player runs on a system whose
// names ignore letter case: a name in a menu reaches the file of exactly
// that name, or else the one file whose name differs from it only in letter
// case. Both programs find bitmaps so, the wizard at Finish and the preview.

#include <optional>
#include <string>
#include <vector>

#include "model/file_system.h"

namespace model {

// Whether two names are equal regardless of letter case, for every letter
// the menu file's character set (Windows-1252) holds.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

// Of a directory's `entries`, the one the player reaches under `name`:
// `name` itself, else the single entry equal to it regardless of case.
// Nothing when there is none, or several (the player's choice among them
// could not be told).
std::optional<std::string> FindPlayerName(const std::vector<std::string>& entries,
                                          const std::string& name);

// The bitmap `name` in `dir` as the player finds it: `name` when
// ImagePresent finds it, else the single file there whose name differs only
// in case (and is long enough for ImagePresent), as the directory holds it.
// The exact name is looked up once; the directory is listed only on a miss.
std::optional<std::string> FindImageAsPlayer(FileSystem& fs, const std::string& dir,
                                             const std::string& name);

}  // namespace model
