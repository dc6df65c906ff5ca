#pragma once
// A menu read from its file to be edited (--edit): what Finish needs to
// keep the file's own placement, which may have been arranged by hand,
// while nothing it was made for changes, and the spelling of every number
// the author leaves as it was.

#include <optional>
#include <string>
#include <vector>

#include "model/layout_fit.h"
#include "model/menu_placement.h"

namespace wizard {

struct EditedMenu {
    std::string bytes;               // the file as read
    model::MenuPlacement placement;  // lines 5 to 12 and 21 to 24 as read
    // What the placement was made for: the sizes of the file's bitmaps in
    // the program's directory, measured when the file was read (the
    // buttons' in order); nothing when one could not be measured.
    std::optional<std::vector<model::BitmapSize>> buttons;
    std::optional<model::BitmapSize> background;
};

}  // namespace wizard
