#pragma once
// Directory listings as the platform's directory and file lists show them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/drive_table.h"

namespace platform {

// Whether `name` matches a pattern such as "*.bmp" or "PLIN*.INI" ("*" any
// run, "?" one character), regardless of letter case.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// Names of the subdirectories of `dir` (drive-letter form), sorted
// case-insensitively, ties by exact name. Hidden entries and names holding a
// "\" are left out. Empty when the directory cannot be read.
std::vector<std::string> ListDirectories(const DriveTable& drives, const std::string& dir);

// Names of the files of `dir` matching `pattern` (empty pattern: all files),
// sorted and filtered as above.
std::vector<std::string> ListFiles(const DriveTable& drives, const std::string& dir,
                                   const std::string& pattern);

// Whether the directory `dir` can be read. Inside a ListingScope the scope's
// read of it answers, so a check before a listing opens nothing more.
bool CanList(const DriveTable& drives, const std::string& dir);

// While a ListingScope lives, each directory is read once, on its first
// listing, and every later listing of it in the scope comes from that read.
// For a sequence that lists one directory several times with nothing in
// between that could change it: the wizard's start-up fills four lists from
// the same directory. A scope opened inside another adds nothing.
class ListingScope {
  public:
    ListingScope();
    ~ListingScope();
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;

    // Which scope is active on this thread: 0 for none, else a number that
    // no other scope of the run has had. Listings made under one number come
    // from one read of each directory.
    static std::uint64_t activeId();

    struct Cache;

  private:
    std::unique_ptr<Cache> cache_;  // none when an outer scope is active
};

}  // namespace platform
