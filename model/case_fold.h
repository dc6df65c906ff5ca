#pragma once
// The one case fold of both programs. Windows compares file names regardless
// of letter case: two names whose folds are equal name one file there, for
// the menu player and on the disc alike.

#include <string>
#include <string_view>

namespace model {

// `name` (UTF-8) with every capital turned to its small letter, over these
// letters: ASCII; Latin-1 (the capitals C0-DE, not the multiplication sign
// D7); Latin Extended-A, which holds the rest of Windows-1252's letters
// (Š Œ Ž, and Ÿ whose small letter is Latin-1's ÿ); the Greek capitals
// Α-Ω and the Cyrillic capitals Ѐ-Я, the letters of a Windows-1253 or
// Windows-1251 author. Everything else, and every byte that is not valid
// UTF-8, stays as it is, so that two different invalid bytes never fold
// alike.
std::string FoldCase(std::string_view name);

}  // namespace model
