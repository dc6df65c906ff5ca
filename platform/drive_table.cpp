#include "platform/drive_table.h"

#include <algorithm>
#include <system_error>

#include "platform/regular_file.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Absolute and lexically normal, without a trailing separator, so that paths
// can be compared component by component without touching the disk.
fs::path Normalized(const fs::path& p) {
    std::error_code ec;
    fs::path abs = p.is_absolute() ? p : fs::absolute(p, ec);
    if (ec) abs = p;
    abs = abs.lexically_normal();
    if (!abs.has_filename() && abs.has_parent_path() && abs != abs.root_path()) {
        abs = abs.parent_path();
    }
    return abs;
}

// The components of `native` below `root`, or nothing when `native` does not
// lie inside `root`. Both are normalized.
std::optional<std::vector<std::string>> Below(const fs::path& root, const fs::path& native) {
    auto r = root.begin();
    auto n = native.begin();
    for (; r != root.end(); ++r, ++n) {
        if (r->empty()) continue;  // trailing empty component of "/a/"
        if (n == native.end() || *r != *n) return std::nullopt;
    }
    std::vector<std::string> rest;
    for (; n != native.end(); ++n) {
        if (!n->empty()) rest.push_back(n->string());
    }
    return rest;
}

std::size_t Depth(const fs::path& p) {
    return static_cast<std::size_t>(
        std::count_if(p.begin(), p.end(), [](const fs::path& c) { return !c.empty(); }));
}

std::optional<std::string> Express(const Drive& drive, const fs::path& native) {
    auto rest = Below(drive.root, native);
    if (!rest) return std::nullopt;
    std::string out{drive.letter, ':', '\\'};
    for (std::size_t i = 0; i < rest->size(); ++i) {
        const std::string& name = (*rest)[i];
        if (name.find('\\') != std::string::npos) return std::nullopt;
        if (i) out += '\\';
        out += name;
    }
    return out;
}

// Mount points in /proc/self/mounts escape space, tab, newline and "\" as
// three octal digits.
std::string UnescapeMountPoint(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            const char a = text[i + 1], b = text[i + 2], c = text[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Far more than any machine mounts; a longer table lists no removable media.
constexpr std::uint64_t kLargestMountTable = 16u << 20;

bool UnderMediaDirectory(const fs::path& mountPoint) {
    static const fs::path places[] = {"/media", "/run/media", "/mnt"};
    for (const fs::path& place : places) {
        if (Below(place, mountPoint)) return true;
    }
    return false;
}

}  // namespace

DriveTable::DriveTable(std::vector<Drive> drives, char currentDrive,
                       const std::filesystem::path& currentDirectory)
    : drives_(std::move(drives)), current_(UpperLetter(currentDrive)) {
    for (Drive& d : drives_) {
        d.letter = UpperLetter(d.letter);
        d.root = Normalized(d.root);
    }
    const Drive* cur = find(current_);
    if (!cur && !drives_.empty()) {
        cur = &drives_.front();
        current_ = cur->letter;
    }
    currentDir_ = Normalized(currentDirectory);
    // A working directory outside its drive (or in drive-letter form
    // inexpressible) falls back to the drive's root.
    if (cur && !Express(*cur, currentDir_)) currentDir_ = cur->root;
}

std::vector<std::filesystem::path> DriveTable::RemovableMounts(std::string_view mountTable) {
    // Each line: the device, the mount point and more, separated by blanks.
    const auto field = [](std::string_view& rest) {
        const std::size_t start = std::min(rest.find_first_not_of(" \t"), rest.size());
        const std::size_t end = std::min(rest.find_first_of(" \t", start), rest.size());
        const std::string_view out = rest.substr(start, end - start);
        rest.remove_prefix(end);
        return out;
    };
    std::vector<fs::path> mounts;
    while (!mountTable.empty()) {
        const std::size_t end = std::min(mountTable.find('\n'), mountTable.size());
        std::string_view line = mountTable.substr(0, end);
        mountTable.remove_prefix(std::min(end + 1, mountTable.size()));
        const std::string_view device = field(line);
        const std::string_view mountPoint = field(line);
        if (device.empty() || mountPoint.empty()) continue;
        const fs::path point = fs::path(UnescapeMountPoint(mountPoint)).lexically_normal();
        if (!UnderMediaDirectory(point)) continue;
        // A medium mounted over another keeps the letter of the first one.
        if (std::find(mounts.begin(), mounts.end(), point) != mounts.end()) continue;
        mounts.push_back(point);
    }
    return mounts;
}

DriveTable DriveTable::ForHost(const std::filesystem::path& programDir,
                               const std::filesystem::path& workingDir) {
    std::error_code ec;
    fs::path program = fs::weakly_canonical(programDir, ec);
    if (ec) program = Normalized(programDir);
    fs::path working = fs::weakly_canonical(workingDir, ec);
    if (ec) working = Normalized(workingDir);

    std::vector<Drive> drives{{'C', "/"}, {'D', program}};
    // Read whole, without a stream: start-up needs nothing else of the
    // streams' machinery, and setting it up costs more than the read.
    const WholeFile mountTable = ReadRegularFile("/proc/self/mounts", kLargestMountTable);
    char letter = 'E';
    for (const fs::path& mount : RemovableMounts(mountTable.bytes)) {
        if (letter > 'Z') break;
        drives.push_back({letter++, mount});
    }
    const char current = Below(Normalized(program), Normalized(working)) ? 'D' : 'C';
    return DriveTable(std::move(drives), current, working);
}

const Drive* DriveTable::find(char letter) const {
    const char up = UpperLetter(letter);
    for (const Drive& d : drives_) {
        if (d.letter == up) return &d;
    }
    return nullptr;
}

bool DriveTable::isReady(char letter) const {
    const Drive* d = find(letter);
    if (!d) return false;
    std::error_code ec;
    if (!fs::is_directory(d->root, ec)) return false;
    // Opening the directory is what a listing does; an unreadable root fails here.
    fs::directory_iterator it(d->root, ec);
    return !ec;
}

std::string DriveTable::currentDirectory(char letter) const {
    const Drive* d = find(letter);
    if (!d) return {};
    if (d->letter == current_) {
        if (auto text = Express(*d, currentDir_)) return *text;
    }
    return std::string{d->letter, ':', '\\'};
}

std::optional<std::filesystem::path> DriveTable::toNative(const std::string& drivePath) const {
    if (drivePath.size() < 2 || !IsLetter(drivePath[0]) || drivePath[1] != ':') return std::nullopt;
    const Drive* d = find(drivePath[0]);
    if (!d) return std::nullopt;
    // "D:" alone is the root; otherwise the rest must start at the root:
    // a drive-relative text ("D:SETUP") has no meaning here.
    if (drivePath.size() > 2 && drivePath[2] != '\\') return std::nullopt;

    std::vector<std::string> names;
    std::size_t start = 2;
    while (start < drivePath.size()) {
        std::size_t end = drivePath.find('\\', start);
        if (end == std::string::npos) end = drivePath.size();
        std::string name = drivePath.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            // As on a drive: ".." at the root stays at the root, never above it.
            if (!names.empty()) names.pop_back();
            continue;
        }
        // A "/" would be read as a native separator, a NUL would cut the name.
        if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) {
            return std::nullopt;
        }
        names.push_back(std::move(name));
    }
    fs::path native = d->root;
    for (const std::string& name : names) native /= name;
    return native;
}

std::optional<std::string> DriveTable::toDrivePath(const std::filesystem::path& native) const {
    const fs::path n = Normalized(native);
    const Drive* best = nullptr;
    for (const Drive& d : drives_) {
        if (!Below(d.root, n)) continue;
        // On a tie (the wizard run from a mounted disc, or from "/") the
        // program's own drive wins: its directory is always "D:\".
        const bool deeper = !best || Depth(d.root) > Depth(best->root);
        const bool tie = best && Depth(d.root) == Depth(best->root);
        if (deeper || (tie && d.letter == 'D')) best = &d;
    }
    if (!best) return std::nullopt;
    return Express(*best, n);
}

}  // namespace platform
