/*
 * Copies a CD folder to a mounted stick in three passes: check, copy, read back. A walk lists the
 * entries with each folder ahead of its contents; the refusals, the copy and the comparison all
 * work from that one list. Copier records each thing it creates, so that a copy that fails or is
 * cancelled can be taken back in reverse order. The file system type, free space and block size in
 * the request steer the checks, so they must be filled in first, by DescribeTarget or the caller:
 * an empty type applies no FAT or Windows rule.
 */
#include "disc/stick_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "disc/cd_walk.h"
#include "disc/disc_kind.h"
#include "platform/drive_table.h"

namespace disc {

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kFatLargest = 4ULL << 30;  // FAT32 holds files below 4 GiB
// Bytes moved by one read, and so also the distance between two looks at the cancel flag.
constexpr std::size_t kPiece = 1 << 20;
constexpr std::size_t kLongestName = 255;  // UTF-16 units on FAT, exFAT and NTFS

std::string Errno(const std::string& what, int error) { return what + ": " + std::strerror(error); }

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// A mount table's field with its octal escapes ("\040" for a blank) undone.
std::string Unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                           std::all_of(field.begin() + static_cast<long>(i) + 1,
                                       field.begin() + static_cast<long>(i) + 4,
                                       [](char c) { return c >= '0' && c <= '7'; });
        if (!octal) {
            out += field[i];
            continue;
        }
        out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                 (field[i + 3] - '0'));
        // Skips the three digits; the loop's own step passes the backslash.
        i += 3;
    }
    return out;
}

// Mount point -> type, the last mount of a point counting.
std::map<fs::path, std::string> MountTypes(std::string_view table) {
    std::map<fs::path, std::string> types;
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, point, type;
        if (!(fields >> device >> point >> type)) continue;
        // A later line overwrites an earlier one for the same point, as a later mount hides the
        // one beneath it. Unescaping comes after the split at blanks, or a mount point with a
        // blank in its name would break into two fields.
        types[fs::path(Unescaped(point)).lexically_normal()] = type;
    }
    return types;
}

// Returns an empty text when the table cannot be opened, which the callers read as no mounts.
std::string MountTable() {
    std::ifstream in("/proc/self/mounts");
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One entry of the folder to copy, in the order of the copy: a folder before
// what it holds.
struct Item {
    std::string from;  // native
    std::string path;  // from the CD's root, names joined by "/"
    struct stat st;
};

struct Walk {
    std::vector<Item> items;
    std::vector<std::string> errors;
};

// Goes depth first and adds a folder before descending, which lets Copy make each folder before
// anything in it. A folder that cannot be read leaves an error and the walk goes on with its
// siblings, so that all such folders are reported together.
void Collect(const CdFolder& folder, Walk& walk) {
    if (folder.error() != 0) {
        walk.errors.push_back(Errno("cannot read " + Quoted(folder.native()), folder.error()));
        return;
    }
    for (const CdFolderEntry& e : folder.entries()) {
        walk.items.push_back({folder.NativePathOf(e), folder.PathOf(e), e.st});
        if (S_ISDIR(e.st.st_mode)) Collect(folder.Open(e), walk);
    }
}

std::string LowerAscii(std::string_view name) {
    std::string out(name);
    // The cast to unsigned char matters: tolower is undefined for a negative value, which a byte
    // of a UTF-8 letter can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Empty for a name at the top level, which has no slash.
std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What one entry's kind and size leave the stick unable to hold.
void EntryRefusals(const Item& item, const StickCopyRequest& r, std::vector<std::string>& out) {
    const std::string shown = Quoted(item.path);
    if (S_ISLNK(item.st.st_mode)) {
        if (HasWindowsNames(r.fileSystem))
            out.push_back(shown + " is a symbolic link, which " + r.fileSystem + " cannot hold");
    } else if (!S_ISDIR(item.st.st_mode) && !S_ISREG(item.st.st_mode)) {
        out.push_back(shown + " is not a file or a folder");
    } else if (S_ISREG(item.st.st_mode) && IsFat(r.fileSystem) &&
               static_cast<std::uint64_t>(item.st.st_size) >= kFatLargest) {
        out.push_back(shown + " is " + GroupedNumber(item.st.st_size) + " bytes: " + r.fileSystem +
                      " holds only files below 4 GiB");
    }
    if (!HasWindowsNames(r.fileSystem)) return;
    if (const std::string why = WindowsNameProblem(NameOf(item.path)); !why.empty())
        out.push_back(shown + ": " + why);
}

// Names of one folder that the stick would take for the same.
void CaseRefusals(const std::vector<Item>& items, std::vector<std::string>& out) {
    std::map<std::string, std::string> seen;  // folder + lower-case name -> path
    for (const Item& item : items) {
        // Only the last name is lowered, the parent keeps its case: "A/Readme.TXT" and
        // "A/README.txt" share the key "A/readme.txt", while the contents of "A" and "a" do not
        // meet. Such a pair of folders is therefore reported once, for the folders themselves, and
        // not again for each file in them.
        const std::string key = ParentOf(item.path) + "/" + LowerAscii(NameOf(item.path));
        const auto [at, added] = seen.emplace(key, item.path);
        if (!added)
            out.push_back(Quoted(at->second) + " and " + Quoted(item.path) +
                          " differ only in letter case, which the stick does not tell apart");
    }
}

// With blocks of 4096, 1 byte becomes 4096, 4096 stays and 4097 becomes 8192. A block size of zero
// leaves the size alone rather than dividing by it.
std::uint64_t RoundedUp(std::uint64_t bytes, std::uint64_t block) {
    return block == 0 ? bytes : (bytes + block - 1) / block * block;
}

// What the copy takes on the stick: whole blocks for each file and folder.
std::uint64_t SpaceNeeded(const std::vector<Item>& items, const StickCopyRequest& r) {
    std::uint64_t needed = RoundedUp(r.autorun.size(), r.blockSize);
    for (const Item& item : items) {
        const std::uint64_t size =
            S_ISREG(item.st.st_mode) ? static_cast<std::uint64_t>(item.st.st_size) : 0;
        // The maximum charges one block even for an empty file, a folder or a link, whose size
        // counts as 0 here. With blocks of 4096 a folder holding one file of 5000 bytes needs 4096
        // + 8192 = 12288.
        needed += std::max(RoundedUp(size, r.blockSize), r.blockSize);
    }
    return needed;
}

// The names of the copy's top level that the target holds already, in one
// reason: nothing on the stick is replaced.
void TakenRefusals(const std::vector<Item>& items, const StickCopyRequest& r,
                   std::vector<std::string>& out) {
    // Looking at the top level is enough: a deeper name can only be taken if the folder above it
    // exists on the stick already.
    std::vector<std::string> top;
    for (const Item& item : items)
        if (item.path.find('/') == std::string::npos) top.push_back(item.path);
    if (!r.autorun.empty()) top.emplace_back("autorun.inf");
    std::vector<std::string> taken;
    for (const std::string& name : top) {
        struct stat st {};
        // lstat rather than stat, so that a link pointing nowhere also counts as a taken name.
        if (::lstat((r.target + "/" + name).c_str(), &st) == 0) taken.push_back(Quoted(name));
    }
    if (taken.empty()) return;
    // Three names at most are spelt out. Two taken names read "a" and "b", three read "a", "b" and
    // "c", and five read "a", "b", "c" and 2 more.
    constexpr std::size_t kNamed = 3;
    std::string names = taken.front();
    const std::size_t named = std::min(taken.size(), kNamed);
    for (std::size_t i = 1; i < named; ++i)
        names += (i + 1 == taken.size() ? " and " : ", ") + taken[i];
    if (taken.size() > kNamed)
        names += " and " + std::to_string(taken.size() - kNamed) + " more of the CD's names";
    out.push_back("the stick holds " + names + " already (nothing on it is replaced)");
}

// Why the target cannot receive a copy at all; empty when it can.
std::string TargetProblem(const StickCopyRequest& r) {
    struct stat st {};
    if (::stat(r.target.c_str(), &st) != 0) return Errno(Quoted(r.target), errno);
    if (!S_ISDIR(st.st_mode)) return Quoted(r.target) + " is not a folder";
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(r.target, ec);
    const fs::path root = fs::weakly_canonical(r.root, ec);
    // Compares whole path components, so "/cd2" is not taken to lie inside "/cd". Reaching the end
    // of the root means the target is the CD folder or something below it, and the copy would then
    // write into the folder it reads. Both paths are resolved first, so that a symbolic link does
    // not hide this.
    const auto [end, at] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (end == root.end()) return Quoted(r.target) + " lies inside the CD folder";
    return {};
}

Walk WalkOf(const StickCopyRequest& r) {
    Walk walk;
    Collect(CdFolder::OpenRoot(r.root), walk);
    return walk;
}

std::vector<std::string> Refusals(const StickCopyRequest& r, const Walk& walk) {
    // A target that cannot be used is reported alone, since the remaining checks look into it or
    // depend on it. From here on reasons pile up, so that the author sees them all at once.
    // Folders the walk could not read count as refusals too, or the copy would be incomplete
    // without a word.
    if (std::string why = TargetProblem(r); !why.empty()) return {why};
    std::vector<std::string> out = walk.errors;
    for (const Item& item : walk.items) EntryRefusals(item, r, out);
    if (HasWindowsNames(r.fileSystem)) CaseRefusals(walk.items, out);
    TakenRefusals(walk.items, r, out);
    const std::uint64_t needed = SpaceNeeded(walk.items, r);
    if (needed > r.available)
        out.push_back("the copy needs " + GroupedNumber(needed) + " bytes; the stick has " +
                      GroupedNumber(r.available) + " free");
    return out;
}

// A request without a flag cannot be stopped.
bool Stopped(const StickCopyRequest& r) { return r.cancel != nullptr && r.cancel->load(); }

// The copy under way: what it made, so that a cancel or a failure removes it.
class Copier {
  public:
    // Keeps a reference, so the request must outlive the Copier.
    explicit Copier(const StickCopyRequest& r) : r_(r) {}

    // Empty, or why the copy stopped ("" with cancelled() when asked to).
    std::string Copy(const std::vector<Item>& items, std::uint64_t total);
    std::string Verify(const std::vector<Item>& items, std::uint64_t total);
    bool cancelled() const { return cancelled_; }
    // Removes what was made, last first.
    void Undo();

  private:
    // To be called only once the creation has succeeded. Files are opened with O_EXCL, and mkdir
    // and symlink fail on an existing name, so the list holds nothing that was on the stick before
    // and Undo cannot remove the author's own files.
    std::string Made(const std::string& path) {
        made_.push_back(path);
        return path;
    }
    std::string CopyFile(const Item& item);
    std::string WriteAll(int fd, const char* bytes, std::size_t size, const std::string& to);
    std::string Flush(const std::string& path);
    std::string Compare(int a, int b, const std::string& shown);
    // Runs the callback on the thread that copies, so a slow callback slows the copy.
    void Tell(bool verifying, std::uint64_t add) {
        done_ += add;
        if (r_.progress) r_.progress(verifying, done_, total_);
    }

    // What was created, in order: a folder stands before its contents.
    const StickCopyRequest& r_;
    std::vector<std::string> made_;
    std::uint64_t done_ = 0;
    std::uint64_t total_ = 0;
    bool cancelled_ = false;
};

std::string Copier::WriteAll(int fd, const char* bytes, std::size_t size, const std::string& to) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped, and
    // repeats a call that a signal interrupted. A return of 0 sets no errno and is reported as
    // EIO, which also keeps the loop from spinning.
    for (std::size_t at = 0; at < size;) {
        const ssize_t n = ::write(fd, bytes + at, size - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Errno("cannot write " + Quoted(to), n < 0 ? errno : EIO);
        at += static_cast<std::size_t>(n);
    }
    return {};
}

// Flushes `path` (a file or folder) to the device.
std::string Copier::Flush(const std::string& path) {
    // Opening for reading is what lets this work on folders too, as a folder cannot be opened for
    // writing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Errno("cannot flush " + Quoted(path), errno);
    const int rc = ::fsync(fd);
    // Saved at once, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return rc == 0 ? std::string() : Errno("cannot flush " + Quoted(path), error);
}

std::string Copier::CopyFile(const Item& item) {
    const std::string to = r_.target + "/" + item.path;
    // O_NOFOLLOW makes the open fail if the file has become a symbolic link since the walk.
    const int in = ::open(item.from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return Errno("cannot read " + Quoted(item.path), errno);
    // The owner's read and write bits are added to the source's own: a file of mode 0444, usual on
    // a CD, is created as 0644 before the umask. Without the read bit Verify could not open the
    // copy.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           (item.st.st_mode & 0777) | S_IRUSR | S_IWUSR);
    if (out < 0) {
        ::close(in);
        return Errno("cannot create " + Quoted(to), errno);
    }
    Made(to);
    std::vector<char> piece(kPiece);
    std::string error;
    while (error.empty()) {
        // Leaves the error empty and sets cancelled_, so callers must test both. The partial file
        // is in made_ already and goes with the rest in Undo.
        if (Stopped(r_)) {
            cancelled_ = true;
            break;
        }
        const ssize_t got = ::read(in, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = Errno("cannot read " + Quoted(item.path), errno);
        if (got <= 0) break;
        error = WriteAll(out, piece.data(), static_cast<std::size_t>(got), to);
        Tell(false, static_cast<std::uint64_t>(got));
    }
    // The flush has to come before the advice below, since the kernel drops only pages that have
    // already been written out. A cancelled file is not worth flushing, as it is about to be
    // removed.
    if (error.empty() && !cancelled_ && ::fsync(out) != 0)
        error = Errno("cannot flush " + Quoted(to), errno);
    // What is read back then comes from the stick, not from memory.
    if (error.empty()) ::posix_fadvise(out, 0, 0, POSIX_FADV_DONTNEED);
    ::close(out);
    ::close(in);
    return error;
}

std::string Copier::Copy(const std::vector<Item>& items, std::uint64_t total) {
    total_ = total;
    // Starts with the target itself, whose list of names changes as well and must reach the
    // device.
    std::vector<std::string> folders{r_.target};
    for (const Item& item : items) {
        const std::string to = r_.target + "/" + item.path;
        std::string error;
        if (S_ISDIR(item.st.st_mode)) {
            // Fails on a folder that exists, so a name that appeared after the checks stops the
            // copy rather than being merged into.
            if (::mkdir(to.c_str(), 0755) != 0) return Errno("cannot create " + Quoted(to), errno);
            folders.push_back(Made(to));
        } else if (S_ISLNK(item.st.st_mode)) {
            // readlink adds no terminating zero. The array starts out zeroed and one byte is held
            // back, so the text always ends. The link is copied as text, without following it, and
            // a relative one keeps its wording.
            std::array<char, PATH_MAX> link{};
            const ssize_t n = ::readlink(item.from.c_str(), link.data(), link.size() - 1);
            if (n < 0) return Errno("cannot read " + Quoted(item.path), errno);
            if (::symlink(link.data(), to.c_str()) != 0)
                return Errno("cannot create " + Quoted(to), errno);
            Made(to);
        } else {
            error = CopyFile(item);
        }
        if (!error.empty() || cancelled_) return error;
    }
    // Written after the CD's own entries and with O_EXCL, so if the folder did hold a file of this
    // name the copy fails instead of overwriting it.
    if (!r_.autorun.empty()) {
        const std::string to = r_.target + "/autorun.inf";
        const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (out < 0) return Errno("cannot create " + Quoted(to), errno);
        Made(to);
        std::string error = WriteAll(out, r_.autorun.data(), r_.autorun.size(), to);
        if (error.empty() && ::fsync(out) != 0) error = Errno("cannot flush " + Quoted(to), errno);
        ::close(out);
        if (!error.empty()) return error;
        Tell(false, r_.autorun.size());
    }
    // The folders last, so that every name in them is on the device.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        if (std::string error = Flush(*it); !error.empty()) return error;
    return {};
}

// Reads one piece of `a`, then as much of `b`, and compares the two. An empty result means equal
// or cancelled, which cancelled() tells apart.
std::string Copier::Compare(int a, int b, const std::string& shown) {
    std::vector<char> one(kPiece);
    std::vector<char> two(kPiece);
    for (std::uint64_t at = 0;;) {
        if (Stopped(r_)) {
            cancelled_ = true;
            return {};
        }
        const ssize_t n = ::read(a, one.data(), one.size());
        if (n < 0) return Errno("cannot read " + shown + " back", errno);
        std::size_t got = 0;
        // A read may return less than asked, so `b` is read until it matches the length of the
        // piece from `a`; comparing after one short read would report a difference that is not
        // there. If `b` ends first, got stays below n and the files differ.
        while (got < static_cast<std::size_t>(n)) {
            const ssize_t m = ::read(b, two.data() + got, static_cast<std::size_t>(n) - got);
            if (m < 0) return Errno("cannot read " + shown + " back", errno);
            if (m == 0) break;
            got += static_cast<std::size_t>(m);
        }
        // The number reported is where the piece began, not the exact byte: with full pieces, a
        // difference at byte 1500000 is reported as after byte 1048576.
        if (got != static_cast<std::size_t>(n) || std::memcmp(one.data(), two.data(), got) != 0)
            return shown + " on the stick differs from the CD folder's after byte " +
                   GroupedNumber(at);
        if (n == 0) {
            char extra = 0;
            // `a` has ended with everything equal so far; one more byte in `b` shows that the copy
            // is longer.
            if (::read(b, &extra, 1) > 0) return shown + " on the stick is longer than the CD's";
            return {};
        }
        at += got;
        Tell(true, got);
    }
}

std::string Copier::Verify(const std::vector<Item>& items, std::uint64_t total) {
    total_ = total;
    // Progress starts again from zero for this pass. Its total leaves out autorun.inf, which is
    // not read back, as only the regular files of the walk are compared.
    done_ = 0;
    for (const Item& item : items) {
        if (!S_ISREG(item.st.st_mode)) continue;
        const int a = ::open(item.from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const int b = ::open((r_.target + "/" + item.path).c_str(), O_RDONLY | O_CLOEXEC);
        std::string error = a < 0   ? Errno("cannot read " + Quoted(item.path), errno)
                            : b < 0 ? Errno("cannot read " + Quoted(item.path) + " back", errno)
                                    : Compare(a, b, Quoted(item.path));
        if (a >= 0) ::close(a);
        if (b >= 0) ::close(b);
        if (!error.empty() || cancelled_) return error;
    }
    return {};
}

void Copier::Undo() {
    // Last first, because remove deletes a folder only when it is empty. A symbolic link is
    // removed itself, not what it points to.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) ::remove(it->c_str());
    made_.clear();
    // Brings the removals in the target to the device; a failure here is not reported, since the
    // outcome is already decided.
    Flush(r_.target);
}

// Plain file sizes, for progress and the result; SpaceNeeded counts in blocks instead and so
// usually gives more.
std::uint64_t BytesOf(const std::vector<Item>& items) {
    std::uint64_t bytes = 0;
    for (const Item& item : items)
        if (S_ISREG(item.st.st_mode)) bytes += static_cast<std::uint64_t>(item.st.st_size);
    return bytes;
}

}  // namespace

bool IsFat(std::string_view fileSystem) {
    return fileSystem == "vfat" || fileSystem == "msdos" || fileSystem == "fat";
}

bool HasWindowsNames(std::string_view fileSystem) {
    // "fuseblk" is what Linux shows for a block device mounted through FUSE, as NTFS-3G does; the
    // type does not tell which file system lies beneath, so the stricter rules apply.
    return IsFat(fileSystem) || fileSystem == "exfat" || fileSystem == "ntfs" ||
           fileSystem == "ntfs3" || fileSystem == "fuseblk";
}

// Returns the first problem found, so a name with several gives one reason.
std::string WindowsNameProblem(std::string_view name) {
    if (name.empty()) return "a name on the stick cannot be empty";
    for (const char c : name) {
        // Without the cast, bytes of 0x80 and above would be negative where char is signed and
        // pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            return "a name on the stick cannot hold a control character";
        if (std::string_view("\"*:<>?\\|").find(c) != std::string_view::npos)
            return std::string("a name on the stick cannot hold \"") + c + "\"";
    }
    if (name.back() == '.' || name.back() == ' ')
        return "Windows drops a dot or a blank at the end of a name";
    // Counted in UTF-8 bytes that start a character: a unit each below U+10000.
    const auto units = std::count_if(name.begin(), name.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a character and are not counted: the two bytes C3 A9
        // of "é" count as one.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    if (static_cast<std::size_t>(units) > kLongestName)
        return "a name on the stick holds at most 255 characters";
    static const std::set<std::string> kDevices = {"con", "prn", "aux", "nul"};
    // What follows the first dot does not free a reserved name: "con.tar.gz" gives "con" and
    // "COM1.txt" gives "com1", both refused. "com10" has five characters and "com0" a digit out of
    // range, so both pass.
    const std::string base = LowerAscii(name.substr(0, name.find('.')));
    const bool numbered = base.size() == 4 &&
                          (base.starts_with("com") || base.starts_with("lpt")) && base[3] >= '1' &&
                          base[3] <= '9';
    if (kDevices.contains(base) || numbered)
        return "Windows keeps the name " + std::string(name.substr(0, name.find('.'))) +
               " for a device";
    return {};
}

std::vector<Stick> SticksOf(std::string_view mountTable) {
    const std::map<fs::path, std::string> types = MountTypes(mountTable);
    std::vector<Stick> sticks;
    for (const fs::path& mount : platform::DriveTable::RemovableMounts(mountTable)) {
        Stick stick;
        stick.mount = mount;
        // A mount that the table's types do not list keeps an empty type.
        if (const auto it = types.find(mount); it != types.end()) stick.fileSystem = it->second;
        struct statvfs vfs {};
        // When statvfs fails the stick is still listed, with both sizes 0. The block counts are in
        // units of f_frsize, and f_bavail leaves out blocks reserved for the superuser.
        if (::statvfs(mount.c_str(), &vfs) == 0) {
            stick.capacity = static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize;
            stick.available = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
        }
        sticks.push_back(std::move(stick));
    }
    return sticks;
}

std::vector<Stick> ListSticks() { return SticksOf(MountTable()); }

// Fields that cannot be found out keep the value they came with: by default 0 bytes available,
// which makes the check refuse a folder with anything in it.
void DescribeTarget(StickCopyRequest& request) {
    struct statvfs vfs {};
    if (::statvfs(request.target.c_str(), &vfs) == 0) {
        request.available = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
        request.blockSize = vfs.f_frsize;
    }
    // The mount holding the target: the longest mount point above it.
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(request.target, ec);
    std::size_t longest = 0;
    for (const auto& [point, type] : MountTypes(MountTable())) {
        const auto [end, at] =
            std::mismatch(point.begin(), point.end(), target.begin(), target.end());
        const std::size_t length = point.native().size();
        // Both "/" and "/media/me/STICK" lie above "/media/me/STICK/cd"; the longer one is the
        // mount that holds it. Comparing by components keeps "/media/me/ST" from matching.
        if (end == point.end() && length >= longest) {
            longest = length;
            request.fileSystem = type;
        }
    }
}

std::vector<std::string> StickRefusals(const StickCopyRequest& request) {
    return Refusals(request, WalkOf(request));
}

StickCopyResult CopyToStick(const StickCopyRequest& request) {
    StickCopyResult result;
    // One walk serves the checks, the copy and the comparison, so what is copied is the list that
    // was checked.
    const Walk walk = WalkOf(request);
    result.reasons = Refusals(request, walk);
    if (!result.reasons.empty()) {
        result.outcome = StickOutcome::Refused;
        return result;
    }
    const std::uint64_t bytes = BytesOf(walk.items);
    Copier copier(request);
    std::string error = copier.Copy(walk.items, bytes + request.autorun.size());
    if (!error.empty() || copier.cancelled()) {
        // Undo runs for a cancel and a failure alike, but only in this phase: once Copy has
        // succeeded, nothing is removed, whatever the reading back finds.
        copier.Undo();
        result.outcome = copier.cancelled() ? StickOutcome::Cancelled : StickOutcome::Failed;
        if (!error.empty()) result.reasons.push_back(error);
        return result;
    }
    error = copier.Verify(walk.items, bytes);
    // Set once the copy is whole, so a cancelled or failed comparison also reports what lies on
    // the stick. Neither figure counts autorun.inf.
    result.bytes = bytes;
    result.files = static_cast<int>(std::count_if(
        walk.items.begin(), walk.items.end(), [](const Item& i) { return S_ISREG(i.st.st_mode); }));
    // Tested before the error, because a cancelled Verify returns an empty one and would otherwise
    // pass for a verified copy.
    if (copier.cancelled()) {
        // The copy is whole and flushed; only its reading back was stopped.
        result.outcome = StickOutcome::Cancelled;
        result.reasons.emplace_back("the copy is on the stick but was not read back");
    } else if (!error.empty()) {
        result.outcome = StickOutcome::VerifyFailed;
        result.reasons.push_back(error);
    } else {
        result.outcome = StickOutcome::Copied;
    }
    return result;
}

}  // namespace disc
