#pragma once
// A written image read back through libisofs, each of the trees it holds
// (Rock Ridge, which other systems read, and Joliet, which Windows reads)
// against the tree it was made of: a file that one of them lost must fail
// the image, not pass unseen.

#include <cstdint>
#include <string>
#include <vector>

struct Iso_Dir;

namespace disc {

class IsofsMessages;

// The tree an image was made of, as its trees must hold it, taken from the
// library's tree so that that one, many times larger, can go before the
// image is read back.
struct MadeEntry {
    std::string name;
    bool folder = false;
    bool rockRidge = false;  // held by the Rock Ridge tree
    bool joliet = false;     // held by the Joliet tree
    std::uint64_t size = 0;
    std::vector<MadeEntry> children;  // in name order
};
MadeEntry MadeTreeOf(Iso_Dir* made);

// Empty when both trees of the image at `path` hold every folder and file
// of `made` under its name, as a folder or a file of its size, and nothing
// else (Joliet: all but the symbolic links and what is hidden from it,
// which it cannot or does not hold); else what differs, for the author.
std::string ReadBackProblem(const std::string& path, const MadeEntry& made,
                            IsofsMessages& messages);

}  // namespace disc
