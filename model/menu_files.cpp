/*
 * Lists the files a menu takes, background first and then each button's image with its variants,
 * and answers questions about such a list: whether two different files share a name, and which
 * entry bears a name. Each entry keeps the file's identity as it was when listed, so the clash
 * check works on the list alone and touches no disk. A separate test tells from the first bytes
 * whether a file is a menu definition.
 */
#include "model/menu_files.h"

#include <utility>

#include "model/case_fold.h"
#include "model/image_gathering.h"
#include "model/menu_definition.h"
#include "model/player_names.h"
#include "model/utf8.h"

namespace model {

namespace {

void Add(std::vector<MenuFile>& files, FileSystem& fs, const std::string& dir,
         const std::string& name, std::string role, int button) {
    const std::string source = JoinPath(dir, name);
    files.push_back({name, source, std::move(role), button, fs.IdentifyFile(source)});
}

// Identities decide when both files have one, so two paths to one file count as the same.
// Otherwise the paths are compared exactly, letter case included.
bool SameFile(const MenuFile& a, const MenuFile& b) {
    if (a.identity && b.identity) return *a.identity == *b.identity;
    return a.source == b.source;
}

}  // namespace

std::vector<MenuFile> ListMenuFiles(const MenuSetup& menu, FileSystem& fs) {
    std::vector<MenuFile> files;
    Add(files, fs, menu.BackgroundDir, menu.BackgroundFile, "the background", 0);
    for (std::size_t i = 0; i < menu.Buttons.size(); ++i) {
        const ButtonEntry& b = menu.Buttons[i];
        const int k = static_cast<int>(i) + 1;
        const std::string button = "button " + std::to_string(k) + "'s ";
        Add(files, fs, b.ImageDir, b.ImageFile, button + "image", k);
        // As gathering does: a name shorter than five characters has no variants.
        if (Utf8Length(b.ImageFile) < 5) continue;
        for (const auto& [suffix, what] :
             {std::pair{kDownSuffix, "down image"}, std::pair{kOverSuffix, "over image"}}) {
            // As gathering finds it: letter case aside, as the bitmap itself
            // (the exact name asked first, as only an identity).
            std::string variant = VariantName(b.ImageFile, suffix);
            if (!fs.IdentifyFile(JoinPath(b.ImageDir, variant))) {
                const std::optional<std::string> found = FindImageAsPlayer(fs, b.ImageDir, variant);
                if (!found) continue;
                // The found spelling replaces the composed one, so the entry's name and path are
                // those of the file itself.
                variant = *found;
            }
            Add(files, fs, b.ImageDir, variant, button + what, k);
        }
    }
    return files;
}

// Compares each file with all before it and stops at the first clash, so the result holds the
// lowest possible `later` and its lowest `earlier`.
std::optional<NameClash> FindNameClash(const std::vector<MenuFile>& files) {
    for (std::size_t later = 1; later < files.size(); ++later) {
        const std::string name = FoldCase(files[later].name);
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (FoldCase(files[earlier].name) == name && !SameFile(files[earlier], files[later]))
                return NameClash{files[earlier], files[later]};
        }
    }
    return std::nullopt;
}

// The pointer leads into `files` and is good only while that vector lives unchanged.
const MenuFile* FileNamed(const std::vector<MenuFile>& files, std::string_view name) {
    const std::string folded = FoldCase(name);
    for (const MenuFile& file : files)
        if (FoldCase(file.name) == folded) return &file;
    return nullptr;
}

bool IsMenuDefinitionHead(std::string_view head, std::string_view programTitle) {
    if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
    const std::string start = std::string(programTitle) + std::string(kTitleLineMiddle);
    if (head.substr(0, start.size()) != start) return false;
    const std::string_view rest = head.substr(start.size());
    // Finds where the version ends: in "5.0.2" followed by CR it is 5, and 0 means that no version
    // begins here. Only the characters are checked, not their grouping into three parts.
    const std::size_t end = rest.find_first_not_of("0123456789.");
    if (rest.empty() || end == 0) return false;
    // npos means that `head` stops within the version, which counts as a match, so a short first
    // piece of a file is enough.
    return end == std::string_view::npos || rest[end] == '\r' || rest[end] == '\n';
}

}  // namespace model
