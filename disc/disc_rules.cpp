#include "disc/disc_rules.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "disc/autorun.h"
#include "disc/cd_path.h"
#include "disc/cd_walk.h"
#include "model/case_fold.h"
#include "model/command_meaning.h"
#include "model/utf8.h"
#include "model/windows_1252.h"
#include "model/windows_name.h"

namespace disc {

namespace {

constexpr std::size_t kJolietName = 64;
// The Joliet standard's longest path, in bytes: two for each UTF-16 unit of
// the names, one for each directory record on the way, the root's first.
constexpr std::size_t kJolietPath = 240;
// Windows's MAX_PATH: "D:\", the path and the NUL that ends it.
constexpr std::size_t kWindowsPath = 260;
constexpr int kIsoDepth = 8;
// The operand is widened before the shift, since 4 << 30 does not fit in a 32-bit int.
constexpr std::uint64_t kLargestFile = std::uint64_t{4} << 30;
// The system area, the volume descriptors and the path tables of both trees.
constexpr std::uint64_t kImageOverhead = 40 * kSector;
// A folder's records in the ISO 9660 and the Joliet tree.
constexpr std::uint64_t kFolderSectors = 2;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Rounds up to whole sectors: 1 byte takes 2048, 2049 bytes take 4096, and an empty file takes
// none.
std::uint64_t Sectors(std::uint64_t bytes) { return (bytes + kSector - 1) / kSector * kSector; }

// Characters as Joliet and Windows count them: UTF-16 code units.
std::size_t Utf16Units(std::u32string_view text) {
    std::size_t n = 0;
    for (const char32_t c : text) n += c > 0xFFFF ? 2 : 1;
    return n;
}

// For each entry of a folder (in name order), the first one before it whose
// name differs from its own only in letter case; none for most.
std::vector<const std::string*> CaseClashes(const std::vector<CdFolderEntry>& entries) {
    std::vector<std::pair<std::string, std::size_t>> folded;
    folded.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        folded.emplace_back(model::FoldCase(entries[i].name), i);
    std::sort(folded.begin(), folded.end());
    std::vector<const std::string*> clashes(entries.size(), nullptr);
    for (std::size_t i = 1, first = 0; i < folded.size(); ++i) {
        if (folded[i].first != folded[first].first)
            first = i;
        else
            clashes[folded[i].second] = &entries[folded[first].second].name;
    }
    return clashes;
}

// How long an entry's path is for the readers that limit it, and what was
// told of the folder it lies in, so that a folder past a limit is named
// once rather than with everything in it.
struct PathLengths {
    std::size_t jolietBytes = 1;   // as the Joliet tree counts it, the root's record first
    std::size_t windowsUnits = 3;  // "D:\" and the path, as Windows names it
    int told = 0;                  // 0 nothing, 1 Joliet, 2 Windows
    bool hidden = false;           // inside a hidden folder that was noted
};

class Walker {
  public:
    explicit Walker(DiscFindings& out) : out_(out), uid_(getuid()) {}

    void Folder(const CdFolder& folder, const PathLengths& where) {
        out_.bytes += kFolderSectors * kSector;
        if (folder.error() != 0) {
            Problem(Quoted(folder.path().empty() ? "." : folder.path()) + " cannot be read");
            return;
        }
        const std::vector<CdFolderEntry>& entries = folder.entries();
        const std::vector<const std::string*> clashes = CaseClashes(entries);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string shown = folder.PathOf(entries[i]);
            PathLengths at = Name(entries[i].name, shown, folder.path(), where);
            if (clashes[i])
                Problem(In(folder.path()) + Quoted(*clashes[i]) + " and " +
                        Quoted(entries[i].name) +
                        " differ only in letter case: Windows cannot tell them apart");
            if (folder.depth() == 0 && out_.autorun.empty() &&
                model::AsciiLower(entries[i].name) == "autorun.inf")
                out_.autorun = entries[i].name;
            Entry(folder, entries[i], shown, at);
        }
    }

  private:
    void Problem(std::string text) { out_.problems.push_back("disc: " + std::move(text)); }
    void Note(std::string text) { out_.notes.push_back("disc: " + std::move(text)); }
    static std::string In(const std::string& folder) {
        return folder.empty() ? "" : "in " + Quoted(folder) + ", ";
    }

    // The rules of one name; its path's lengths.
    PathLengths Name(const std::string& name, const std::string& shown, const std::string& folder,
                     const PathLengths& where) {
        const std::u32string decoded = model::DecodeUtf8(name);
        if (decoded.find(U'\uFFFD') != std::u32string::npos)
            Problem(In(folder) + "a name is not UTF-8 (shown as " +
                    Quoted(model::FromWindows1252(name)) + "): the disc cannot hold it as it is");
        if (std::string why = model::WindowsNameProblem(name); !why.empty()) {
            why.pop_back();  // the full stop
            Problem(In(folder) + why);
        }
        const std::size_t units = Utf16Units(decoded);
        if (units > kJolietName)
            Problem(Quoted(shown) + " has a name of " + std::to_string(units) +
                    " UTF-16 units; Joliet holds " + std::to_string(kJolietName));
        PathLengths at = where;
        at.jolietBytes += 1 + 2 * units;
        at.windowsUnits += (folder.empty() ? 0 : 1) + units;
        PathLimits(shown, at);
        if (name.front() == '.' && !at.hidden) {
            at.hidden = true;
            Note(Quoted(shown) +
                 " is hidden on this system, but it goes on the disc, where Windows shows it");
        }
        return at;
    }

    // A path past what the Joliet standard or Windows holds, named once for
    // a folder and all it holds.
    void PathLimits(const std::string& shown, PathLengths& at) {
        if (at.windowsUnits + 1 > kWindowsPath && at.told < 2) {
            at.told = 2;
            Problem(Quoted(shown) + " makes a path of " + std::to_string(at.windowsUnits) +
                    " UTF-16 units as Windows names it (\"D:\\\" and the path): Windows opens " +
                    std::to_string(kWindowsPath - 1) + ", the " + std::to_string(kWindowsPath) +
                    " of its MAX_PATH less the final NUL");
        } else if (at.jolietBytes > kJolietPath && at.told < 1) {
            at.told = 1;
            Problem(Quoted(shown) + " makes a path of " + std::to_string(at.jolietBytes) +
                    " bytes in the Joliet names Windows reads; the Joliet standard holds " +
                    std::to_string(kJolietPath));
        }
    }

    bool Readable(const CdFolder& folder, const CdFolderEntry& e) const {
        // The owner's bits answer for the author's own files without a call.
        if (e.st.st_uid == uid_ && (e.st.st_mode & S_IRUSR)) return true;
        return faccessat(folder.fd(), e.name.c_str(), R_OK, 0) == 0;
    }

    void Entry(const CdFolder& folder, const CdFolderEntry& e, const std::string& shown,
               const PathLengths& at) {
        const struct stat& st = e.st;
        if (S_ISLNK(st.st_mode)) {
            Problem(Quoted(shown) + " is a symbolic link, which Windows does not see on a disc");
        } else if (S_ISDIR(st.st_mode)) {
            // The root is the first level of ISO 9660, which holds 8.
            if (folder.depth() + 2 > kIsoDepth && !deepNoted_) {
                deepNoted_ = true;
                Note(Quoted(shown) + " lies at level " + std::to_string(folder.depth() + 2) +
                     ", counting the root as the first: ISO 9660 holds " +
                     std::to_string(kIsoDepth) +
                     " levels, so a reader of its plain names finds this folder moved "
                     "(Joliet and Rock Ridge keep it in place)");
            }
            Folder(folder.Open(e), at);
        } else if (!S_ISREG(st.st_mode)) {
            Problem(Quoted(shown) + " is not a file or a folder");
        } else {
            ++out_.files;
            out_.bytes += Sectors(static_cast<std::uint64_t>(st.st_size));
            if (static_cast<std::uint64_t>(st.st_size) >= kLargestFile)
                Problem(Quoted(shown) + " is " + GroupedNumber(st.st_size) +
                        " bytes: a file on the disc must stay below 4 GiB");
            if (!Readable(folder, e)) Problem(Quoted(shown) + " cannot be read");
        }
    }

    DiscFindings& out_;
    uid_t uid_;
    bool deepNoted_ = false;
};

// open=, shellexecute= and icon= must name files on the CD.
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
    if (entries.openLine == 0 && entries.shellExecuteLine == 0)
        out.notes.push_back("disc: " + name +
                            " has no open= line: the disc will not start its menu by itself");
    const auto command = [&](int line, const std::string& key, const std::string& text) {
        const model::CommandMeaning m = model::ClassifyCommand(text, onCd);
        if (line != 0 && !onCd(m.program)) problem(line, key, m.program);
    };
    command(entries.openLine, "open", entries.open);
    command(entries.shellExecuteLine, "shellexecute", entries.shellExecute);
    if (entries.iconLine != 0 && !onCd(entries.icon))
        problem(entries.iconLine, "icon", entries.icon);
}

// Each time a menu uses such a name it is told; the menus of a tree use the
// same names again and again, so each is converted once.
void CheckMenuNames(const std::vector<std::string>& names, DiscFindings& out) {
    // The keys are views into `names`, which must stay unchanged while this map lives.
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
    Walker(out).Folder(CdFolder::OpenRoot(check.root, IdentitiesOf(check.excluded)), {});
    out.bytes += kImageOverhead;

    const DiscFacts& facts = Facts(check.disc);
    if (out.bytes > facts.bytes)
        out.problems.push_back("disc: the CD folder needs about " + GroupedNumber(out.bytes) +
                               " bytes; " + std::string(facts.description) + " (--disc " +
                               std::string(facts.name) + ") holds " + GroupedNumber(facts.bytes));

    if (!out.autorun.empty()) {
        CheckAutorun(check.root, out.autorun, out);
    } else if (!check.autorunAdded) {
        out.notes.push_back(
            "disc: there is no autorun.inf at the root: the disc will not start its menu by "
            "itself (--image with --autorun PROGRAM writes one)");
    }
    return out;
}

}  // namespace disc
