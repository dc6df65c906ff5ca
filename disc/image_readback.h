#pragma once
// A written image read back through libisofs, each of the trees it holds
// (Rock Ridge, which other systems read, and Joliet, which Windows reads)
// against the tree it was made of: a file that one of them lost must fail
// the image, not pass unseen.

#include <string>

struct Iso_Dir;

namespace disc {

class IsofsMessages;

// Empty when both trees of the image at `path` hold every folder and file
// of `made` under its name, as a folder or a file of its size, and nothing
// else (Joliet: all but the symbolic links and what is hidden from it,
// which it cannot or does not hold); else what differs, for the author.
std::string ReadBackProblem(const std::string& path, Iso_Dir* made, IsofsMessages& messages);

}  // namespace disc
