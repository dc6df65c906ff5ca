#include "disc/disc_rules.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "disc/autorun.h"
#include "disc/cd_path.h"
#include "model/case_fold.h"
#include "model/command_meaning.h"
#include "model/utf8.h"
#include "model/windows_1252.h"
#include "model/windows_name.h"
#include "platform/temporary_files.h"

namespace disc {

namespace {

constexpr std::size_t kJolietName = 64;
constexpr int kIsoDepth = 8;
constexpr std::uint64_t kLargestFile = std::uint64_t{4} << 30;
// The system area, the volume descriptors and the path tables of both trees.
constexpr std::uint64_t kImageOverhead = 40 * kSector;
// A folder's records in the ISO 9660 and the Joliet tree.
constexpr std::uint64_t kFolderSectors = 2;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::uint64_t Sectors(std::uint64_t bytes) { return (bytes + kSector - 1) / kSector * kSector; }

// Characters as Joliet counts them: UTF-16 code units.
std::size_t JolietLength(const std::string& name) {
    std::size_t n = 0;
    for (char32_t c : model::DecodeUtf8(name)) n += c > 0xFFFF ? 2 : 1;
    return n;
}

class Walker {
  public:
    Walker(const DiscCheck& check, DiscFindings& out) : out_(out) {
        for (const std::string& path : check.excluded) {
            struct stat st;
            if (stat(path.c_str(), &st) == 0) excluded_.push_back({st.st_dev, st.st_ino});
        }
    }

    void Folder(const std::string& native, const std::string& shown, int level) {
        out_.bytes += kFolderSectors * kSector;
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(native.c_str()), closedir);
        if (!dir) {
            Problem(Quoted(shown.empty() ? "." : shown) + " cannot be read");
            return;
        }
        std::vector<std::string> names;
        while (const dirent* e = readdir(dir.get())) {
            const std::string name = e->d_name;
            if (name != "." && name != ".." && !platform::IsTemporaryFileName(name))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        std::map<std::string, std::string> folded;
        for (const std::string& name : names) {
            std::string path = native;
            path += '/';
            path += name;
            std::string entryShown = shown;
            if (!entryShown.empty()) entryShown += '/';
            entryShown += name;
            struct stat st;
            if (lstat(path.c_str(), &st) != 0 || Excluded(st)) continue;
            Name(name, entryShown, shown, folded);
            Entry(path, entryShown, st, level);
        }
    }

  private:
    void Problem(std::string text) { out_.problems.push_back("disc: " + std::move(text)); }

    bool Excluded(const struct stat& st) const {
        return std::any_of(excluded_.begin(), excluded_.end(), [&st](const auto& id) {
            return id.first == st.st_dev && id.second == st.st_ino;
        });
    }

    void Name(const std::string& name, const std::string& shown, const std::string& folder,
              std::map<std::string, std::string>& folded) {
        const std::string in = folder.empty() ? "" : "in " + Quoted(folder) + ", ";
        if (model::DecodeUtf8(name).find(U'\uFFFD') != std::u32string::npos)
            Problem(in + "a name is not UTF-8 (shown as " + Quoted(model::FromWindows1252(name)) +
                    "): the disc cannot hold it as it is");
        if (std::string why = model::WindowsNameProblem(name); !why.empty()) {
            why.pop_back();  // the full stop
            Problem(in + why);
        }
        if (const std::size_t n = JolietLength(name); n > kJolietName)
            Problem(Quoted(shown) + " has a name of " + std::to_string(n) +
                    " characters; Joliet holds 64");
        const auto [at, added] = folded.emplace(model::FoldCase(name), name);
        if (!added)
            Problem(in + Quoted(at->second) + " and " + Quoted(name) +
                    " differ only in letter case: Windows cannot tell them apart");
    }

    void Entry(const std::string& path, const std::string& shown, const struct stat& st,
               int level) {
        if (S_ISLNK(st.st_mode)) {
            Problem(Quoted(shown) + " is a symbolic link, which Windows does not see on a disc");
        } else if (S_ISDIR(st.st_mode)) {
            if (level + 1 > kIsoDepth && !deepNoted_) {
                deepNoted_ = true;
                out_.notes.push_back("disc: " + Quoted(shown) + " lies deeper than " +
                                     std::to_string(kIsoDepth) +
                                     " levels, the limit of ISO 9660 that some readers keep to");
            }
            Folder(path, shown, level + 1);
        } else if (!S_ISREG(st.st_mode)) {
            Problem(Quoted(shown) + " is not a file or a folder");
        } else {
            ++out_.files;
            out_.bytes += Sectors(static_cast<std::uint64_t>(st.st_size));
            if (static_cast<std::uint64_t>(st.st_size) >= kLargestFile)
                Problem(Quoted(shown) + " is " + GroupedNumber(st.st_size) +
                        " bytes: a file on the disc must stay below 4 GiB");
            if (access(path.c_str(), R_OK) != 0) Problem(Quoted(shown) + " cannot be read");
        }
    }

    DiscFindings& out_;
    std::vector<std::pair<dev_t, ino_t>> excluded_;
    bool deepNoted_ = false;
};

std::optional<std::string> FolderAutorun(const std::string& root) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(root.c_str()), closedir);
    if (!dir) return std::nullopt;
    while (const dirent* e = readdir(dir.get()))
        if (model::AsciiLower(e->d_name) == "autorun.inf") return std::string(e->d_name);
    return std::nullopt;
}

// open= and icon= must name files on the CD.
void CheckAutorun(const std::string& root, const std::string& name, DiscFindings& out) {
    std::ifstream in(root + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const AutorunEntries entries = ReadAutorun(bytes.str());
    const auto onCd = [&root](std::string_view part) { return ResolveOnCd(root, part).file; };
    const auto problem = [&](int line, const std::string& key, const std::string& file) {
        out.problems.push_back("disc: " + name + " line " + std::to_string(line) + ": " + key +
                               "= names " + Quoted(file) + ", which is not a file on the CD");
    };
    if (entries.openLine == 0) {
        out.notes.push_back("disc: " + name +
                            " has no open= line: the disc will not start its menu by itself");
    } else {
        const model::CommandMeaning open = model::ClassifyCommand(entries.open, onCd);
        if (!onCd(open.program)) problem(entries.openLine, "open", open.program);
    }
    if (entries.iconLine != 0 && !onCd(entries.icon))
        problem(entries.iconLine, "icon", entries.icon);
}

// Each time a menu uses such a name it is told; the menus of a tree use the
// same names again and again, so each is converted once.
void CheckMenuNames(const std::vector<std::string>& names, DiscFindings& out) {
    std::unordered_map<std::string_view, bool> outside;
    for (const std::string& name : names) {
        auto [at, added] = outside.try_emplace(name, false);
        if (added) at->second = model::ToWindows1252(name).replaced;
        if (at->second)
            out.problems.push_back("disc: the menu names " + Quoted(name) +
                                   ", which Windows-1252, the player's code page, cannot hold");
    }
}

}  // namespace

DiscFindings CheckDiscFolder(const DiscCheck& check) {
    DiscFindings out;
    CheckMenuNames(check.menuNames, out);
    Walker(check, out).Folder(check.root, "", 0);
    out.bytes += kImageOverhead;

    const DiscFacts& facts = Facts(check.disc);
    if (out.bytes > facts.bytes)
        out.problems.push_back("disc: the CD folder needs about " + GroupedNumber(out.bytes) +
                               " bytes; " + std::string(facts.description) + " (--disc " +
                               std::string(facts.name) + ") holds " + GroupedNumber(facts.bytes));

    if (const std::optional<std::string> autorun = FolderAutorun(check.root)) {
        out.autorun = *autorun;
        CheckAutorun(check.root, *autorun, out);
    } else if (!check.autorunAdded) {
        out.notes.push_back(
            "disc: there is no autorun.inf at the root: the disc will not start its menu by "
            "itself (--image with --autorun PROGRAM writes one)");
    }
    return out;
}

}  // namespace disc
