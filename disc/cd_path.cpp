#include "disc/cd_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <vector>

#include "disc/name_case.h"

namespace disc {

namespace {

std::vector<std::string> Names(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\\/", start), text.size());
        const std::string_view name = text.substr(start, end - start);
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
    return lstat(path.c_str(), &st) == 0;
}

// The entry of `dir` that equals `name` regardless of letter case.
std::optional<std::string> FindIgnoringCase(const std::string& dir, const std::string& name) {
    const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
    if (!d) return std::nullopt;
    const std::string wanted = FoldCase(name);
    while (const dirent* e = readdir(d.get())) {
        const std::string entry = e->d_name;
        if (entry != "." && entry != ".." && FoldCase(entry) == wanted) return entry;
    }
    return std::nullopt;
}

}  // namespace

CdEntry ResolveOnCd(const std::string& root, std::string_view cdPath) {
    CdEntry out;
    out.path = root;
    bool found = Exists(root);
    for (const std::string& name : Names(cdPath)) {
        std::string next = out.path + (out.path.ends_with('/') ? "" : "/") + name;
        if (found && !Exists(next)) {
            const std::optional<std::string> entry = FindIgnoringCase(out.path, name);
            found = entry.has_value();
            if (entry) next = out.path + (out.path.ends_with('/') ? "" : "/") + *entry;
        }
        out.path = std::move(next);
    }
    struct stat st;
    out.found = found && stat(out.path.c_str(), &st) == 0;
    out.directory = out.found && S_ISDIR(st.st_mode);
    out.file = out.found && S_ISREG(st.st_mode);
    return out;
}

}  // namespace disc
