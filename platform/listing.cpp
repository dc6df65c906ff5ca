#include "platform/listing.h"

#include <algorithm>
#include <filesystem>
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

std::u32string FoldText(const std::string& text) {
    std::u32string out = model::DecodeUtf8(text);
    for (char32_t& c : out) c = Fold(c);
    return out;
}

// "*" any run, "?" one character; both sides folded already. Iterative with
// one backtrack point, so a long name against many stars stays linear-ish.
bool MatchFolded(const std::u32string& name, const std::u32string& pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starP = std::u32string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}

// A pattern may hold several alternatives separated by ";" ("*.bmp;*.dib").
// "*.*" stands for every file, with or without an extension.
std::vector<std::u32string> SplitPattern(const std::string& pattern) {
    std::vector<std::u32string> parts;
    std::size_t start = 0;
    while (start <= pattern.size()) {
        std::size_t end = pattern.find(';', start);
        if (end == std::string::npos) end = pattern.size();
        const std::string_view part = std::string_view(pattern).substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        parts.push_back(part == "*.*" ? std::u32string(U"*") : FoldText(std::string(part)));
    }
    return parts;
}

bool MatchesAny(const std::u32string& foldedName, const std::vector<std::u32string>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const std::u32string& p) { return MatchFolded(foldedName, p); });
}

bool Listable(const std::string& name) {
    // Hidden entries start with a dot; a "\" cannot be written in a path.
    return !name.empty() && name[0] != '.' && name.find('\\') == std::string::npos;
}

enum class Kind { Directories, Files };

std::vector<std::string> List(const DriveTable& drives, const std::string& dir, Kind kind,
                              const std::string& pattern) {
    const auto native = drives.toNative(dir);
    if (!native) return {};
    const std::vector<std::u32string> parts = SplitPattern(pattern);

    std::vector<std::pair<std::u32string, std::string>> found;  // folded key, name
    std::error_code ec;
    fs::directory_iterator it(*native, fs::directory_options::skip_permission_denied, ec);
    if (ec) return {};
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        std::string name = entry.path().filename().string();
        if (!Listable(name)) continue;
        // The entry knows its type from the directory read; only links cost a
        // look at what they point to.
        std::error_code typeEc;
        const bool wanted =
            kind == Kind::Directories ? entry.is_directory(typeEc) : entry.is_regular_file(typeEc);
        if (typeEc || !wanted) continue;
        std::u32string key = FoldText(name);
        if (kind == Kind::Files && !parts.empty() && !MatchesAny(key, parts)) continue;
        found.emplace_back(std::move(key), std::move(name));
    }
    std::sort(found.begin(), found.end());  // folded first, exact name breaks ties

    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& f : found) names.push_back(std::move(f.second));
    return names;
}

}  // namespace

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    const auto parts = SplitPattern(pattern);
    return parts.empty() || MatchesAny(FoldText(name), parts);
}

std::vector<std::string> ListDirectories(const DriveTable& drives, const std::string& dir) {
    return List(drives, dir, Kind::Directories, {});
}

std::vector<std::string> ListFiles(const DriveTable& drives, const std::string& dir,
                                   const std::string& pattern) {
    return List(drives, dir, Kind::Files, pattern);
}

}  // namespace platform
