#pragma once
// The rules a CD folder must keep to become a disc that Windows reads as the
// author sees it: names Windows and Joliet can hold and tell apart, files an
// ISO 9660 image can hold, a total that fits the disc, and an autorun.inf
// that names files on the disc.

#include <cstdint>
#include <string>
#include <vector>

#include "disc/disc_kind.h"

namespace disc {

struct DiscCheck {
    std::string root;  // native: the CD folder, the folder that holds the menu
    DiscKind disc = DiscKind::Cd80;
    // The names the menu uses (bitmaps, programs, sub-menus), UTF-8 as read.
    std::vector<std::string> menuNames;
    // Native paths that are no part of the disc (the image being written).
    std::vector<std::string> excluded;
    bool autorunAdded = false;  // the image will add an autorun.inf of its own
};

struct DiscFindings {
    std::vector<std::string> problems;  // "disc: ...", one sentence each
    std::vector<std::string> notes;     // not counted
    std::uint64_t bytes = 0;            // what the files and folders take on the disc, about
    std::uint64_t files = 0;
    std::string autorun;  // the name of the folder's own autorun.inf, empty when none
};

// Every rule over the whole folder, read once through the CD walker (the
// program's own files and `excluded` are no part of it): names that are not
// UTF-8, the names of this system, which the image cannot carry; names
// Windows cannot hold; names longer than the 64 UTF-16 units Joliet holds;
// paths longer than the Joliet standard or Windows holds, a folder told once
// for all it holds; two names in one folder that differ only in letter case;
// a menu's name that Windows-1252 cannot hold; symbolic links and special
// files, which Windows never sees; files and folders that cannot be read; a
// file of 4 GiB or more; a total larger than the disc; autorun.inf's open=,
// shellexecute= and icon= naming files not on the CD. Notes: the first
// folder that ISO 9660's 8 levels (the root the first) cannot hold in place;
// hidden files and folders, which go on the disc; no autorun.inf at the root.
DiscFindings CheckDiscFolder(const DiscCheck& check);

}  // namespace disc
