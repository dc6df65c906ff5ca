#include "disc/cd_lookups.h"

namespace disc {

const CdEntry& CdLookups::resolve(const std::string& root, std::string_view cdPath) {
    std::string key = root;
    key += '\0';
    key += cdPath;
    if (const auto known = entries_.find(key); known != entries_.end()) return known->second;
    const CdEntry found = ResolveOnCd(
        root, cdPath, [this](const std::string& dir) -> const auto& {
            auto listed = listings_.find(dir);
            if (listed == listings_.end())
                listed = listings_.emplace(dir, ListDirectoryNames(dir)).first;
            return listed->second;
        });
    // Elements of an unordered map stay where they are as it grows.
    return entries_.emplace(std::move(key), found).first->second;
}

}  // namespace disc
