#pragma once
// Directory listings as the platform's directory and file lists show them.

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

}  // namespace platform
