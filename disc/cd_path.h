#pragma once
// Files on the CD as the menu player finds them: the player runs on a
// system whose names ignore letter case, so each name matches exactly or,
// failing that, regardless of case.

#include <string>
#include <string_view>

namespace disc {

struct CdEntry {
    std::string path;  // native; where the entry would be when it is not found
    bool found = false;
    bool directory = false;  // found, and a directory (links followed)
    bool file = false;       // found, and a regular file (links followed)
};

// Resolves `cdPath` ("\SETUP\SETUP.EXE", "SETUP\SETUP.EXE"; "\" and "/"
// separate names, empty names and "." are skipped) under the native
// directory `root`, one name at a time. ".." goes up one name but never
// above `root`: a command cannot reach past the CD.
CdEntry ResolveOnCd(const std::string& root, std::string_view cdPath);

}  // namespace disc
