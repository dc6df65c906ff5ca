#pragma once
// Copies the menu's bitmaps into the program's directory, where the menu
// player looks for them: the background, and for every button its normal
// image with its "down" and "over" variants when they exist.

#include <string>
#include <vector>

#include "model/file_system.h"
#include "model/menu_model.h"

namespace model {

// Suffixes of the variants, in the order they are looked for.
inline constexpr const char* kDownSuffix = "d.bmp";
inline constexpr const char* kOverSuffix = "o.bmp";

// Whether `dir` holds a file of exactly `name` (never a pattern match) whose
// name, as the directory lookup returns it, has at least four characters.
// A name holding "\" or "/" is never present: it would reach outside `dir`.
bool ImagePresent(FileSystem& fs, const std::string& dir, const std::string& name);

// `name` less its last five characters, followed by `suffix`:
// "playu.bmp" -> "playd.bmp". A name shorter than five characters has no
// stem, and the result is `suffix` alone; gathering looks for no variants of
// such a name.
std::string VariantName(const std::string& name, const std::string& suffix);

// Every step stops at the first copy that fails, and the result names the
// failed file; the files copied before it stay unless the file system holds
// its changes back (as Finish has it, so that a failure changes nothing).
// A directory whose text differs from `programDir` but that is the same
// directory copies nothing, so no file is ever copied onto itself.
struct GatherResult {
    bool ok = true;
    std::string failedFile;           // source path of the copy that failed
    std::string error;                // why it failed
    std::vector<std::string> copied;  // destination paths, in the order copied
};

// Background step: copies the background into `programDir` unless it already
// lies there.
GatherResult GatherBackground(const MenuSetup& setup, const std::string& programDir,
                              FileSystem& fs);

// Button step: for every button, in order, copies its normal image, then its
// down and over variants when present (found as FindImageAsPlayer finds the
// image itself, letter case aside), unless the image lies in `programDir`
// (its variants are then not looked for either).
GatherResult GatherButtons(const MenuSetup& setup, const std::string& programDir, FileSystem& fs);

}  // namespace model
