#pragma once
// Windows compares file names regardless of letter case: two names that
// differ only in case name one file there.

#include <string>
#include <string_view>

namespace disc {

// `name` (UTF-8) with every letter that has a lower-case form turned to it:
// ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic, the letters a
// Windows-1252 or Windows-1251 author writes. Invalid bytes stay as they are.
std::string FoldCase(std::string_view name);

}  // namespace disc
