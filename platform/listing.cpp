#include "platform/listing.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "model/utf8.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Simple case folding for the scripts a CD's file names are likely to use:
// ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
char32_t Fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        // Pairs of capital (even) and small (odd), shifted by one in two runs.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        if (c == 0x178) return 0xFF;
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c & 1) ? c : c + 1;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

std::u32string FoldText(std::string_view text) {
    std::u32string out = model::DecodeUtf8(text);
    for (char32_t& c : out) c = Fold(c);
    return out;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The folded name as UTF-8. UTF-8 orders as its code points do, so keys
// compare bytewise exactly as the folded names would; and the usual short
// ASCII name needs neither decoding nor an allocation of its own.
std::string FoldKey(std::string_view name) {
    if (IsAscii(name)) {
        std::string key(name);
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return key;
    }
    return model::EncodeUtf8(FoldText(name));
}

// "*" any run, "?" one character; both sides folded already. Iterative with
// one backtrack point, so a long name against many stars stays linear-ish.
// On bytes only when both sides are ASCII, where a byte is a character.
template <typename Char>
bool MatchFolded(std::basic_string_view<Char> name, std::basic_string_view<Char> pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starP = std::basic_string_view<Char>::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == Char('?') || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == Char('*')) {
            starP = p++;
            starN = n;
        } else if (starP != std::basic_string_view<Char>::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == Char('*')) ++p;
    return p == pattern.size();
}

// One alternative of a pattern, folded; `ascii` when it holds no other
// character, so that ASCII names can be matched on their key's bytes.
struct PatternPart {
    std::u32string wide;
    std::string narrow;
    bool ascii;
};

// A pattern may hold several alternatives separated by ";" ("*.bmp;*.dib").
// "*.*" stands for every file, with or without an extension.
std::vector<PatternPart> SplitPattern(const std::string& pattern) {
    std::vector<PatternPart> parts;
    std::size_t start = 0;
    while (start <= pattern.size()) {
        std::size_t end = pattern.find(';', start);
        if (end == std::string::npos) end = pattern.size();
        const std::string_view part = std::string_view(pattern).substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        std::u32string wide = part == "*.*" ? std::u32string(U"*") : FoldText(part);
        std::string narrow = model::EncodeUtf8(wide);
        const bool ascii = IsAscii(narrow);
        parts.push_back({std::move(wide), std::move(narrow), ascii});
    }
    return parts;
}

// `name` as it is, `key` its FoldKey.
bool MatchesAny(std::string_view name, const std::string& key,
                const std::vector<PatternPart>& parts) {
    const bool asciiName = IsAscii(name);
    std::u32string wide;
    for (const PatternPart& part : parts) {
        if (asciiName && part.ascii) {
            if (MatchFolded<char>(key, part.narrow)) return true;
            continue;
        }
        if (wide.empty()) wide = FoldText(name);
        if (MatchFolded<char32_t>(wide, part.wide)) return true;
    }
    return false;
}

bool Listable(const std::string& name) {
    // Hidden entries start with a dot; a "\" cannot be written in a path.
    return !name.empty() && name[0] != '.' && name.find('\\') == std::string::npos;
}

enum class Kind { Directories, Files };

// A name with its folded key, as read.
struct Found {
    std::string key;
    std::string name;
};

// The names in list order: by folded key, the exact name breaking ties.
// Sorted through an index, so that the names themselves move once.
std::vector<std::string> SortedNames(std::vector<Found>& found) {
    std::vector<std::uint32_t> order(found.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int byKey = found[a].key.compare(found[b].key);
        return byKey != 0 ? byKey < 0 : found[a].name < found[b].name;
    });
    std::vector<std::string> names;
    names.reserve(found.size());
    for (const std::uint32_t i : order) names.push_back(std::move(found[i].name));
    return names;
}

// The listable subdirectories and files of one directory, each in list
// order.
struct DirectoryRead {
    std::vector<std::string> directories;
    std::vector<std::string> files;
};

// One pass over `native`, keeping the directories when `directories` is set
// and the files that match `parts` (every file when empty) when `files` is.
// Nothing when the directory cannot be opened; what was read before an error
// while reading it.
std::optional<DirectoryRead> Read(const fs::path& native, bool directories, bool files,
                                  const std::vector<PatternPart>& parts) {
    std::error_code ec;
    fs::directory_iterator it(native, fs::directory_options::skip_permission_denied, ec);
    if (ec) return std::nullopt;
    std::vector<Found> foundDirectories;
    std::vector<Found> foundFiles;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        // The entry knows its type from the directory read; only links cost a
        // look at what they point to. Asked first: a directory list passes
        // over thousands of files without taking their names apart.
        std::error_code typeEc;
        std::vector<Found>* into = nullptr;
        if (directories && entry.is_directory(typeEc))
            into = &foundDirectories;
        else if (!typeEc && files && entry.is_regular_file(typeEc))
            into = &foundFiles;
        if (typeEc || !into) continue;
        std::string name = entry.path().filename().string();
        if (!Listable(name)) continue;
        std::string key = FoldKey(name);
        if (into == &foundFiles && !parts.empty() && !MatchesAny(name, key, parts)) continue;
        into->push_back({std::move(key), std::move(name)});
    }
    return DirectoryRead{SortedNames(foundDirectories), SortedNames(foundFiles)};
}

}  // namespace

struct ListingScope::Cache {
    std::map<fs::path::string_type, std::optional<DirectoryRead>> reads;

    const std::optional<DirectoryRead>& find(const fs::path& native) {
        auto found = reads.find(native.native());
        if (found == reads.end())
            found = reads.emplace(native.native(), Read(native, true, true, {})).first;
        return found->second;
    }
};

namespace {

// The scope that is active on this thread, if any.
thread_local ListingScope::Cache* activeCache = nullptr;

std::vector<std::string> List(const DriveTable& drives, const std::string& dir, Kind kind,
                              const std::string& pattern) {
    const auto native = drives.toNative(dir);
    if (!native) return {};
    const std::vector<PatternPart> parts = SplitPattern(pattern);

    if (activeCache) {
        // Both kinds and every file at once, for the listings still to come;
        // a sorted list filtered stays sorted.
        const std::optional<DirectoryRead>& read = activeCache->find(*native);
        if (!read) return {};
        if (kind == Kind::Directories) return read->directories;
        if (parts.empty()) return read->files;
        std::vector<std::string> names;
        for (const std::string& name : read->files)
            if (MatchesAny(name, FoldKey(name), parts)) names.push_back(name);
        return names;
    }

    std::optional<DirectoryRead> read =
        Read(*native, kind == Kind::Directories, kind == Kind::Files, parts);
    if (!read) return {};
    return std::move(kind == Kind::Directories ? read->directories : read->files);
}

}  // namespace

ListingScope::ListingScope() {
    if (activeCache) return;  // the outer scope serves this one's listings too
    cache_ = std::make_unique<Cache>();
    activeCache = cache_.get();
}

ListingScope::~ListingScope() {
    if (cache_) activeCache = nullptr;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    const auto parts = SplitPattern(pattern);
    return parts.empty() || MatchesAny(name, FoldKey(name), parts);
}

std::vector<std::string> ListDirectories(const DriveTable& drives, const std::string& dir) {
    return List(drives, dir, Kind::Directories, {});
}

std::vector<std::string> ListFiles(const DriveTable& drives, const std::string& dir,
                                   const std::string& pattern) {
    return List(drives, dir, Kind::Files, pattern);
}

}  // namespace platform
