#pragma once
// The naming rule of Menu Definition Files: only names matching "plin*.ini"
// are offered as sub-menus, so the wizard offers to bring the author's name
// into that mask.

#include <functional>
#include <string>

namespace model {

// Asked, in a Yes/No box, for each part of the name that does not conform.
inline constexpr const char* kIniNameQuestion =
    "Please note that the INI must conform to a \"plin*.ini\" mask for normal submenus. "
    "Your current entry does not conform to this mask, would you like the Wizard to change it?";

// Tests the beginning ("plin") and then the end (".ini") of `name`, both in
// lower case; for each test that fails calls `ask` (true for Yes) and, on Yes,
// renames to "plin" + the first four characters of the name as it then
// stands + ".ini". A No keeps the name; the author may keep a name outside
// the mask. Returns the name, changed or not.
std::string CheckIniName(const std::string& name, const std::function<bool()>& ask);

}  // namespace model
