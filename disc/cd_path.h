#pragma once
// Files on the CD as the menu player finds them: the player runs on a
// system whose names ignore letter case, so each name matches exactly or,
// failing that, regardless of case.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace disc {

struct CdEntry {
    std::string path;  // native; where the entry would be when it is not found
    bool found = false;
    bool directory = false;  // found, and a directory (links followed)
    bool file = false;       // found, and a regular file (links followed)
    // Found: which file it is, links followed, for telling two names of one
    // file apart.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// Resolves `cdPath` ("\SETUP\SETUP.EXE", "SETUP\SETUP.EXE"; "\" and "/"
// separate names, empty names and "." are skipped) under the native
// directory `root`, one name at a time. ".." goes up one name but never
// above `root`: a command cannot reach past the CD.
CdEntry ResolveOnCd(const std::string& root, std::string_view cdPath);

// The names a native directory holds, "." and ".." left out; none when it
// cannot be read.
using DirectoryNames = std::function<const std::vector<std::string>&(const std::string& dir)>;

// As above, with the directories listed through `names` when a name is not
// there as it stands, so that a caller resolving many paths lists each
// directory once.
CdEntry ResolveOnCd(const std::string& root, std::string_view cdPath, const DirectoryNames& names);

// The names of `dir`, read now.
std::vector<std::string> ListDirectoryNames(const std::string& dir);

}  // namespace disc
