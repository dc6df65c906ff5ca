#pragma once
// The drives a disc can be burnt in, and the medium in one of them.

#include <cstdint>
#include <string>
#include <vector>

namespace disc {

struct DriveInfo {
    std::string address;  // as the burn takes it: "/dev/sr0"
    std::string model;    // the maker and model the drive reports
};

struct DriveList {
    std::vector<DriveInfo> drives;
    std::string error;  // why the drives could not be listed
};

// The burners of the system. Files that stand in for a drive ("stdio:PATH")
// are not listed: any such address can be given to the burn.
DriveList ListDrives();

enum class MediumState {
    NoDrive,     // the address names no drive that can be used
    Empty,       // no disc in the drive
    Blank,       // ready to be written from its start
    Appendable,  // holds sessions and is still open
    Full,        // closed, or a disc that can only be read
    Unsuitable,  // a disc the drive can neither write nor read
};

struct MediumInfo {
    MediumState state = MediumState::NoDrive;
    std::string model;        // of the drive
    std::string type;         // "CD-R", "DVD+RW", "stdio file"; empty when unknown
    std::uint64_t space = 0;  // bytes free for writing
    bool writable = false;    // the drive writes this medium
    bool readable = false;    // the drive reads it back (a verify is possible)
    bool erasable = false;    // a rewritable disc that can be blanked
    bool readOnly = false;    // a file standing in for a drive that cannot be written
    std::string error;        // with NoDrive: why
};

// Takes the drive at `address` for a moment and looks at its medium.
MediumInfo InspectMedium(const std::string& address);

// Why the medium cannot take an image of `bytes` (read back after when
// `verify`), for the author; empty when it can. A medium without room is
// refused whatever `bytes`.
std::string MediumRefusal(const MediumInfo& medium, std::uint64_t bytes, bool verify);

// "blank CD-R, 737,280,000 bytes free" and the like, for a line of output.
std::string MediumSummary(const MediumInfo& medium);

}  // namespace disc
