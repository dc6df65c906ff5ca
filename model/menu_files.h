#pragma once
// The files a menu uses in the program's directory, where the menu player
// looks for them: the ones Finish copies there and the ones that lie there
// already. Finish looks at them before it copies anything, so that no copy
// and no definition file replaces a file the menu needs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_system.h"
#include "model/menu_model.h"

namespace model {

struct MenuFile {
    std::string name;    // its name in the program's directory
    std::string source;  // full path of the file the menu takes (copied from, or lying there)
    std::string role;    // for the author: "the background", "button 2's image", ...
    int button = 0;      // 1 onwards for a button's files, 0 for the background
    std::optional<FileIdentity> identity;  // nothing when the file cannot be examined
};

// The background, then for every button in order its image and its down and
// over variants, each variant only when it exists beside the image. A button
// whose image lies in the program's directory is listed with the variants
// that lie there too: the player shows them although nothing is copied.
std::vector<MenuFile> ListMenuFiles(const MenuSetup& menu, FileSystem& fs);

// Two different files that would stand under one name in the program's
// directory: the later copy would replace the earlier one. Names are compared
// regardless of letter case (FoldCase), as the player on Windows finds
// them. One file reached twice (the same identity, or without one the same path) is no
// clash.
struct NameClash {
    MenuFile earlier;
    MenuFile later;  // in the order of the list
};
std::optional<NameClash> FindNameClash(const std::vector<MenuFile>& files);

// The first of `files` named `name`, regardless of letter case, or null.
const MenuFile* FileNamed(const std::vector<MenuFile>& files, std::string_view name);

// Whether `head`, the start of a file, opens with the title line of a Menu
// Definition File written by the program titled `programTitle`: the title,
// " Menu Definition File. Version: " and a version of digits and dots, then
// the end of the line. Any version counts: a menu of an earlier wizard is
// still a menu, and so is one that an editor saved with a byte-order mark.
bool IsMenuDefinitionHead(std::string_view head, std::string_view programTitle);

}  // namespace model
