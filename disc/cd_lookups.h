#pragma once
// The CD paths of one check, each resolved once. The menus of a tree name
// the same programs and sub-menus over and over, and a name in other letter
// case would list its directory each time. Made for one run and dropped
// with it, so that a later run sees the folder as it is then.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "disc/cd_path.h"

namespace disc {

class CdLookups {
  public:
    // ResolveOnCd's answer, from the first time this root and path were asked.
    const CdEntry& resolve(const std::string& root, std::string_view cdPath);

    // How many directories have been listed (for tests).
    int directoriesListed() const { return static_cast<int>(listings_.size()); }

  private:
    std::unordered_map<std::string, CdEntry> entries_;                    // root, NUL, CD path
    std::unordered_map<std::string, std::vector<std::string>> listings_;  // by native directory
};

}  // namespace disc
