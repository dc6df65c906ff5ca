/*
 * Turns a path as a menu writes it into a native path under the root, falling back to a match
 * regardless of case. The text is first split and its dots settled without looking at the disk;
 * the names are then walked one by one, a directory being listed when a name is not there as it
 * stands. A final stat, which follows links, decides whether the entry counts as found and what it
 * is.
 */
#include "disc/cd_path.h"

#include <sys/stat.h>

#include <optional>
#include <vector>

#include "disc/cd_walk.h"
#include "model/player_names.h"

namespace disc {

namespace {

std::vector<std::string> Names(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\\/", start), text.size());
        const std::string_view name = text.substr(start, end - start);
        // Going up is settled on the text alone, so A\..\..\B gives just B, whether or not A
        // exists.
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.emplace_back(name);
        }
        start = end + 1;
    }
    return names;
}

bool Exists(const std::string& path) {
    struct stat st;
    // lstat lets a dangling link match by name; the closing stat in ResolveOnCd then reports it as
    // not found.
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::vector<std::string> ListDirectoryNames(const std::string& dir) {
    const CdFolder folder = CdFolder::OpenRoot(dir);
    std::vector<std::string> names;
    names.reserve(folder.entries().size());
    for (const CdFolderEntry& e : folder.entries()) names.push_back(e.name);
    return names;
}

CdEntry ResolveOnCd(const std::string& root, std::string_view cdPath) {
    std::vector<std::string> listed;
    return ResolveOnCd(
        root, cdPath, [&listed](const std::string& dir) -> const auto& {
            // Overwritten by the next call, so the returned reference holds only until then.
            listed = ListDirectoryNames(dir);
            return listed;
        });
}

CdEntry ResolveOnCd(const std::string& root, std::string_view cdPath, const DirectoryNames& names) {
    CdEntry out;
    out.path = root;
    bool found = Exists(root);
    for (const std::string& name : Names(cdPath)) {
        std::string next = out.path + (out.path.ends_with('/') ? "" : "/") + name;
        // The program's own files are never on the disc, whatever their case.
        if (found && (IsProgramFileName(name) || !Exists(next))) {
            // The one entry that differs only in letter case, by the model's
            // rule that the wizard's Finish follows too.
            const std::optional<std::string> entry = model::FindPlayerName(names(out.path), name);
            // Once a name has no match, the remaining ones are appended unchanged without a
            // lookup, which gives the path where the entry would be.
            found = entry.has_value();
            if (entry) next = out.path + (out.path.ends_with('/') ? "" : "/") + *entry;
        }
        out.path = std::move(next);
    }
    struct stat st;
    out.found = found && stat(out.path.c_str(), &st) == 0;
    out.directory = out.found && S_ISDIR(st.st_mode);
    out.file = out.found && S_ISREG(st.st_mode);
    if (out.found) {
        out.device = static_cast<std::uint64_t>(st.st_dev);
        out.inode = static_cast<std::uint64_t>(st.st_ino);
    }
    return out;
}

}  // namespace disc
