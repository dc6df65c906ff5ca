#include "platform/listing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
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

// The folded name as UTF-8. UTF-8 orders as its code points do, so keys
// compare bytewise exactly as the folded names would. The usual name, ASCII
// without capitals, is its own key and is returned as it is; any other is
// folded into `buffer`, which is reused from one name to the next, so that a
// large folder costs no allocation a name.
std::string_view FoldKey(std::string_view name, std::string& buffer) {
    bool capitals = false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            buffer = model::EncodeUtf8(FoldText(name));
            return buffer;
        }
        capitals = capitals || (c >= 'A' && c <= 'Z');
    }
    if (!capitals) return name;
    buffer.assign(name);
    for (char& c : buffer)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return buffer;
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
    // "*" and then no other wildcard ("*.bmp"): a name matches when its key
    // ends in the rest, which a large folder tests a name at a time.
    bool endingOnly;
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
        const bool ascii = model::IsAscii(narrow);
        const bool endingOnly = narrow.size() > 1 && narrow[0] == '*' &&
                                narrow.find_first_of("*?", 1) == std::string::npos;
        parts.push_back({std::move(wide), std::move(narrow), ascii, endingOnly});
    }
    return parts;
}

// `name` as it is, `key` its FoldKey.
bool MatchesAny(std::string_view name, std::string_view key,
                const std::vector<PatternPart>& parts) {
    const bool asciiName = model::IsAscii(name);
    std::u32string wide;
    for (const PatternPart& part : parts) {
        if (asciiName && part.ascii) {
            if (part.endingOnly ? key.ends_with(std::string_view(part.narrow).substr(1))
                                : MatchFolded<char>(key, part.narrow))
                return true;
            continue;
        }
        if (wide.empty()) wide = FoldText(name);
        if (MatchFolded<char32_t>(wide, part.wide)) return true;
    }
    return false;
}

bool Listable(std::string_view name) {
    // Hidden entries start with a dot; a "\" cannot be written in a path.
    return !name.empty() && name[0] != '.' && name.find('\\') == std::string_view::npos;
}

enum class Kind { Directories, Files };

// Items of a trivially copyable type in one block from the C library, grown
// and cut by realloc: a large block has a mapping of its own, which realloc
// extends or cuts where it lies, so that a read of a million names never
// holds its entries twice, and their list's starts are made in their room.
template <typename T>
class ReallocBuffer {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) >= sizeof(std::uint32_t));

  public:
    ReallocBuffer() = default;
    ReallocBuffer(const ReallocBuffer&) = delete;
    ReallocBuffer& operator=(const ReallocBuffer&) = delete;
    ~ReallocBuffer() { std::free(items_); }

    std::size_t size() const { return size_; }
    T* begin() { return items_; }
    T* end() { return items_ + size_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + size_; }
    const T& front() const { return items_[0]; }

    void reserve(std::size_t n) {
        if (n > capacity_) place(n);
    }
    void push_back(const T& item) {
        if (size_ == capacity_) place(std::max<std::size_t>(64, capacity_ * 2));
        items_[size_++] = item;
    }

    // `project` of each item, in order; the items are gone afterwards. The
    // numbers are written over the items already read and the block is cut
    // to them before they are copied out, so the items and the numbers are
    // never held whole at once.
    template <typename Project>
    std::vector<std::uint32_t> takeEach(const Project& project) {
        auto* room = reinterpret_cast<unsigned char*>(items_);
        for (std::size_t i = 0; i < size_; ++i) {
            T item;
            std::memcpy(&item, room + i * sizeof(T), sizeof(T));
            const std::uint32_t number = project(item);
            std::memcpy(room + i * sizeof(number), &number, sizeof(number));
        }
        if (size_ > 0)
            if (void* cut = std::realloc(items_, size_ * sizeof(std::uint32_t)))
                room = static_cast<unsigned char*>(cut);
        std::vector<std::uint32_t> numbers(size_);
        if (size_ > 0) std::memcpy(numbers.data(), room, size_ * sizeof(std::uint32_t));
        std::free(room);
        items_ = nullptr;
        size_ = capacity_ = 0;
        return numbers;
    }

  private:
    void place(std::size_t n) {
        void* moved = std::realloc(items_, n * sizeof(T));
        if (!moved) throw std::bad_alloc();
        items_ = static_cast<T*>(moved);
        capacity_ = n;
    }

    T* items_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Names and their folded keys as they are read, in one block that becomes
// the list's own, and what the sort orders: small entries that point into
// the block and carry the key's first eight bytes, so that most comparisons
// end in two integers without touching the block. Each name is ended by a
// zero byte; a key that differs from its name follows it, ended alike, and
// a name that is its own key (lower-case ASCII) has none.
class Collected {
  public:
    // Room for about `names` entries and their bytes, from the directory's
    // size, so that a large directory is not collected through a dozen copies.
    void expect(std::size_t names, std::size_t bytes) {
        entries_.reserve(names);
        bytes_.reserve(bytes);
    }

    // False, and nothing added, once the block holds as much as an entry
    // can point into. `marked` flags the name for sorted()'s `marks`.
    bool add(std::string_view name, std::string_view key, bool marked = false) {
        const bool keyIsName = key == name;
        if (bytes_.size() + name.size() + key.size() + 2 > kAtMask) return false;
        Entry e{0, 0,
                static_cast<std::uint32_t>(bytes_.size()) | (keyIsName ? kKeyIsName : 0) |
                    (marked ? kMarked : 0)};
        setHead(e, key);
        entries_.push_back(e);
        bytes_ += name;
        bytes_ += '\0';
        if (keyIsName) return true;
        bytes_ += key;
        bytes_ += '\0';
        return true;
    }

    // The names in list order: by folded key, the exact name breaking ties;
    // in `keyFollows` and `marks`, when asked for, whether each has its key
    // after it and whether it was marked.
    NameBlock sorted(std::vector<bool>* keyFollows, std::vector<bool>* marks = nullptr) {
        // The bytes that every key shares order nothing: the heads are taken
        // after them, so that a folder of "IMG_0001.bmp" ... compares in
        // integers too.
        const std::size_t from = sharedPrefix();
        if (from > 0)
            for (Entry& e : entries_) setHead(e, std::string_view(keyOf(e)).substr(from));
        const auto less = [this, from](const Entry& a, const Entry& b) {
            if (a.headHigh != b.headHigh) return a.headHigh < b.headHigh;
            if (a.headLow != b.headLow) return a.headLow < b.headLow;
            // Equal heads: both keys go on past eight bytes or neither does,
            // since no key holds a zero byte. Names and keys are ended by a
            // zero byte in the block, so they compare without being measured.
            if ((a.headLow & 0xff) != 0) {
                const int byKey = std::strcmp(keyOf(a) + from + 8, keyOf(b) + from + 8);
                if (byKey != 0) return byKey < 0;
            }
            return std::strcmp(nameOf(a), nameOf(b)) < 0;
        };
        SortByHeads(entries_.begin(), entries_.end(), 0, less);
        if (keyFollows) {
            keyFollows->reserve(entries_.size());
            for (const Entry& e : entries_) keyFollows->push_back(!(e.at & kKeyIsName));
        }
        if (marks) {
            marks->reserve(entries_.size());
            for (const Entry& e : entries_) marks->push_back((e.at & kMarked) != 0);
        }
        // The entries become the starts in their own room, before the list
        // takes the bytes: the peak is the bytes and the larger of the two.
        std::vector<std::uint32_t> starts =
            entries_.takeEach([](const Entry& e) { return e.at & kAtMask; });
        return NameBlock::Adopt(std::move(bytes_), std::move(starts));
    }

  private:
    static constexpr std::uint32_t kKeyIsName = 1u << 31;
    static constexpr std::uint32_t kMarked = 1u << 30;
    static constexpr std::uint32_t kAtMask = kMarked - 1;
    struct Entry {
        std::uint32_t headHigh, headLow;  // the key's bytes 0-3 and 4-7, big-endian, zero-padded
        std::uint32_t at;  // where the name starts; kKeyIsName when no key follows; kMarked
    };
    static_assert(sizeof(Entry) == 12, "an entry a name: keep it small");

    static void setHead(Entry& e, std::string_view key) {
        const std::uint64_t head = Head(key);
        e.headHigh = static_cast<std::uint32_t>(head >> 32);
        e.headLow = static_cast<std::uint32_t>(head);
    }

    // Byte `byte` of the head (0 the first), which orders as the key's byte.
    static unsigned HeadByte(const Entry& e, int byte) {
        const std::uint32_t half = byte < 4 ? e.headHigh : e.headLow;
        return (half >> (24 - 8 * (byte % 4))) & 0xffu;
    }

    // Sorts [first, last), whose heads agree before `byte`, as `less` does:
    // by the heads' bytes from `byte` on, a byte at a time and in place, then
    // with `less` where a run is short or the heads are spent. A folder of a
    // hundred thousand names is ordered in a few passes over its entries,
    // where a comparison sort would compare each entry some seventeen times.
    template <typename Less>
    static void SortByHeads(Entry* first, Entry* last, int byte, const Less& less) {
        constexpr std::ptrdiff_t kShortRun = 64;
        while (byte < 8 && last - first > kShortRun) {
            std::array<std::size_t, 256> count{};
            for (const Entry* e = first; e != last; ++e) ++count[HeadByte(*e, byte)];
            // All in one bucket: nothing to move at this byte.
            if (std::find(count.begin(), count.end(), static_cast<std::size_t>(last - first)) !=
                count.end()) {
                ++byte;
                continue;
            }
            std::array<Entry*, 256> next{}, end{};
            Entry* at = first;
            for (std::size_t b = 0; b < 256; ++b) {
                next[b] = at;
                at += count[b];
                end[b] = at;
            }
            // Each entry is swapped straight into its bucket.
            for (std::size_t b = 0; b < 256; ++b)
                while (next[b] != end[b]) {
                    Entry e = *next[b];
                    for (unsigned d = HeadByte(e, byte); d != b; d = HeadByte(e, byte))
                        std::swap(e, *next[d]++);
                    *next[b]++ = e;
                }
            Entry* bucket = first;
            for (std::size_t b = 0; b < 256; ++b) {
                if (count[b] > 1) SortByHeads(bucket, bucket + count[b], byte + 1, less);
                bucket += count[b];
            }
            return;
        }
        std::sort(first, last, less);
    }

    // How many leading bytes all keys have in common, none past the
    // shortest key.
    std::size_t sharedPrefix() const {
        if (entries_.size() < 2) return 0;
        const std::string_view first(keyOf(entries_.front()));
        std::size_t shared = first.size();
        for (const Entry& e : entries_) {
            const char* key = keyOf(e);
            std::size_t i = 0;
            while (i < shared && key[i] == first[i]) ++i;
            shared = i;
            if (shared == 0) break;
        }
        return shared;
    }

    // The first eight bytes of `key` as one number that orders as the bytes
    // do; a name holds no zero byte, so padding orders a shorter key first.
    static std::uint64_t Head(std::string_view key) {
        std::uint64_t head = 0;
        for (std::size_t i = 0; i < 8; ++i)
            head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
        return head;
    }
    const char* nameOf(const Entry& e) const { return bytes_.data() + (e.at & kAtMask); }
    const char* keyOf(const Entry& e) const {
        const char* name = nameOf(e);
        return (e.at & kKeyIsName) ? name : name + std::strlen(name) + 1;
    }

    ReallocBuffer<Entry> entries_;
    std::string bytes_;
};

// The listable subdirectories and files of one directory, each in list
// order. Which files have their folded key after their name (see
// Collected), one flag a file.
struct DirectoryRead {
    NameBlock directories;
    NameBlock files;
    std::vector<bool> keyFollows;
    // The files that match `pattern`, filtered already by a read ahead.
    std::optional<std::pair<std::string, NameBlock>> matching;
};

// The folded key of file `i` of `read`: the name itself, or the key that
// the read stored after the name's zero byte.
std::string_view KeyOf(const DirectoryRead& read, std::size_t i) {
    const std::string_view name = read.files[i];
    return read.keyFollows[i] ? std::string_view(name.data() + name.size() + 1) : name;
}

// The names of `all` that `keep` flags; `all` itself when it flags every
// one, as in a folder of nothing but bitmaps.
NameBlock Picked(const NameBlock& all, const std::vector<bool>& keep) {
    if (std::find(keep.begin(), keep.end(), false) == keep.end()) return all;
    return all.pick(keep);
}

// A sorted list filtered stays sorted, and its keys were made once. The
// list is the read's own names, picked: a folder of bitmaps is held once.
NameBlock Filter(const DirectoryRead& read, const std::vector<PatternPart>& parts) {
    std::vector<bool> keep;
    keep.reserve(read.files.size());
    for (std::size_t i = 0; i < read.files.size(); ++i)
        keep.push_back(MatchesAny(read.files[i], KeyOf(read, i), parts));
    return Picked(read.files, keep);
}

// What an entry is, from the directory read itself where the file system
// says (d_type); only links and file systems that do not say cost a stat,
// which follows a link to what it points to.
enum class EntryType { Directory, File, Other };

EntryType TypeOf(int dirFd, const dirent& entry) {
    switch (entry.d_type) {
        case DT_DIR:
            return EntryType::Directory;
        case DT_REG:
            return EntryType::File;
        case DT_LNK:
        case DT_UNKNOWN:
            break;
        default:
            return EntryType::Other;
    }
    struct stat st {};
    if (::fstatat(dirFd, entry.d_name, &st, 0) != 0) return EntryType::Other;
    if (S_ISDIR(st.st_mode)) return EntryType::Directory;
    if (S_ISREG(st.st_mode)) return EntryType::File;
    return EntryType::Other;
}

// Closes the directory stream however the read ends.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// What one pass over a directory keeps.
struct ReadRequest {
    bool directories = false;
    bool files = false;
    std::vector<PatternPart> only;  // the files kept: those that match; every file when empty
    bool keepKeys = false;          // the files' keys, for filtering the read later
    // The files that match this pattern are also listed apart, as the read's
    // `matching`: tested as each name is read, while its bytes are at hand.
    std::string pick;
};

// One pass over `native`, as `request` asks. Nothing when the directory
// cannot be opened; what was read before an error while reading it.
std::optional<DirectoryRead> Read(const fs::path& native, const ReadRequest& request) {
    const bool directories = request.directories, files = request.files;
    const std::vector<PatternPart>& parts = request.only;
    const std::vector<PatternPart> picked = SplitPattern(request.pick);
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(native.c_str()));
    if (!dir) return std::nullopt;
    const int dirFd = ::dirfd(dir.get());
    Collected foundDirectories;
    Collected foundFiles;
    struct stat st {};
    // A directory entry takes some 16 to 40 bytes on the usual file systems,
    // of which the name is about half; a file system in memory counts 20
    // bytes an entry whatever its name. The names get room for the whole
    // size: room never written is never resident, and a block that must grow
    // is copied, the old and the new held at once.
    if (files && ::fstat(dirFd, &st) == 0 && st.st_size > 0) {
        const auto size = std::min<std::size_t>(static_cast<std::size_t>(st.st_size), 1u << 25);
        foundFiles.expect(size / 32, size);
    }
    std::string buffer;
    for (;;) {
        const dirent* entry = ::readdir(dir.get());
        if (!entry) break;  // the end, or an error: keep what was read
        const std::string_view name(entry->d_name);
        if (!Listable(name)) continue;  // "." and "..", hidden, a "\" in it
        // The type first: a directory list passes over thousands of files
        // without folding their names.
        const EntryType type = TypeOf(dirFd, *entry);
        Collected* into = type == EntryType::Directory && directories ? &foundDirectories
                          : type == EntryType::File && files          ? &foundFiles
                                                                      : nullptr;
        if (!into) continue;
        const std::string_view key = FoldKey(name, buffer);
        if (into == &foundFiles && !parts.empty() && !MatchesAny(name, key, parts)) continue;
        const bool marked = into == &foundFiles && !picked.empty() && MatchesAny(name, key, picked);
        if (!into->add(name, key, marked)) break;  // no more can be held: keep what was read
    }
    DirectoryRead read;
    read.directories = foundDirectories.sorted(nullptr);
    std::vector<bool> marks;
    read.files = foundFiles.sorted(request.keepKeys ? &read.keyFollows : nullptr,
                                   picked.empty() ? nullptr : &marks);
    if (!picked.empty()) read.matching.emplace(request.pick, Picked(read.files, marks));
    return read;
}

}  // namespace

namespace {

// The directory's identity and the times of its last change of entries
// (mtime: an entry added, removed or renamed) and of its inode (ctime:
// permissions too).
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Stamp& o) const {
        return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<Stamp> StampOf(const fs::path& native) {
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
}

// The last whole read of a directory, kept while the directory shows no
// change since: the file location dialog opens on the folder that start-up
// has just read, and a hundred thousand names cost more to read than to keep.
// A read is kept only when the directory's last change lies well before it,
// since a file system stamps times coarsely and a change in the same tick as
// the read would leave the stamp as it was.
struct KeptRead {
    fs::path::string_type path;
    Stamp stamp;
    std::shared_ptr<const DirectoryRead> read;
};
KeptRead kept;  // the user-interface thread's
constexpr int kQuietSeconds = 2;

ListingClock clockOverride;  // the user-interface thread's; empty: the system's

timespec Now() {
    timespec now{};
    if (!clockOverride) {
        ::clock_gettime(CLOCK_REALTIME, &now);
        return now;
    }
    const auto since = clockOverride().time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    now.tv_sec = static_cast<time_t>(seconds.count());
    now.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
    return now;
}

bool QuietSince(const Stamp& stamp, const timespec& start) {
    const auto quiet = [&](const timespec& t) { return t.tv_sec + kQuietSeconds < start.tv_sec; };
    return quiet(stamp.modified) && quiet(stamp.changed);
}

// A whole read started ahead on a worker thread (PrefetchDirectory), for the
// first ReadWhole of the same directory. Known by the directory's stamp
// before the read began, so that any spelling of its path finds it.
struct Prefetched {
    Stamp stamp;
    timespec start{};
    std::future<std::optional<DirectoryRead>> read;
};
std::optional<Prefetched> prefetched;  // the user-interface thread's; the worker fills the future

// The prefetched read of the directory stamped `stamp` (now), if there is
// one and it still holds: the directory had been quiet before the read began
// and has not changed since. A prefetch of another directory waits for its
// own listing.
std::shared_ptr<const DirectoryRead> TakePrefetched(const std::optional<Stamp>& stamp) {
    if (!prefetched || !stamp || prefetched->stamp.device != stamp->device ||
        prefetched->stamp.inode != stamp->inode)
        return nullptr;
    Prefetched p = std::move(*prefetched);
    prefetched.reset();
    std::optional<DirectoryRead> read = p.read.get();
    if (!read || !(p.stamp == *stamp) || !QuietSince(p.stamp, p.start)) return nullptr;
    return std::make_shared<const DirectoryRead>(std::move(*read));
}

// Every directory and file of `native` with the files' keys; null when it
// cannot be read.
std::shared_ptr<const DirectoryRead> ReadWhole(const fs::path& native) {
    const std::optional<Stamp> stamp = StampOf(native);
    if (stamp && kept.read && kept.path == native.native() && kept.stamp == *stamp)
        return kept.read;
    if (auto read = TakePrefetched(stamp)) {
        kept = {native.native(), *stamp, read};
        return read;
    }
    const timespec start = Now();
    std::optional<DirectoryRead> read = Read(
        native, {.directories = true, .files = true, .only = {}, .keepKeys = true, .pick = {}});
    if (!read) return nullptr;
    auto shared = std::make_shared<const DirectoryRead>(std::move(*read));
    if (stamp && QuietSince(*stamp, start) && StampOf(native) == stamp)
        kept = {native.native(), *stamp, shared};
    return shared;
}

}  // namespace

struct ListingScope::Cache {
    std::uint64_t id = 0;
    // Null for a directory that could not be read.
    std::map<fs::path::string_type, std::shared_ptr<const DirectoryRead>> reads;

    // The read of `native` in this scope, if there was one.
    const std::shared_ptr<const DirectoryRead>* known(const fs::path& native) const {
        const auto found = reads.find(native.native());
        return found == reads.end() ? nullptr : &found->second;
    }

    const DirectoryRead* find(const fs::path& native) {
        auto found = reads.find(native.native());
        if (found == reads.end()) found = reads.emplace(native.native(), ReadWhole(native)).first;
        return found->second.get();
    }

    // The files of `read` (of `native`) that match `pattern`, filtered once
    // in the scope however many lists ask.
    NameBlock matching(const fs::path& native, const DirectoryRead& read,
                       const std::string& pattern, const std::vector<PatternPart>& parts) {
        auto key = std::make_pair(native.native(), pattern);
        const auto found = filtered.find(key);
        if (found != filtered.end()) return found->second;
        if (read.matching && read.matching->first == pattern) return read.matching->second;
        return filtered.emplace(std::move(key), Filter(read, parts)).first->second;
    }

  private:
    std::map<std::pair<fs::path::string_type, std::string>, NameBlock> filtered;
};

namespace {

// The scope that is active on this thread, if any.
thread_local ListingScope::Cache* activeCache = nullptr;
thread_local std::uint64_t lastScopeId = 0;

NameBlock List(const DriveTable& drives, const std::string& dir, Kind kind,
               const std::string& pattern) {
    const auto native = drives.toNative(dir);
    if (!native) return {};
    const std::vector<PatternPart> parts = SplitPattern(pattern);

    if (activeCache) {
        // Both kinds and every file at once, for the listings still to come.
        const DirectoryRead* read = activeCache->find(*native);
        if (!read) return {};
        if (kind == Kind::Directories) return read->directories;
        if (parts.empty()) return read->files;
        return activeCache->matching(*native, *read, pattern, parts);
    }

    std::optional<DirectoryRead> read = Read(*native, {.directories = kind == Kind::Directories,
                                                       .files = kind == Kind::Files,
                                                       .only = parts,
                                                       .keepKeys = false,
                                                       .pick = {}});
    if (!read) return {};
    return std::move(kind == Kind::Directories ? read->directories : read->files);
}

}  // namespace

NameBlock::Data& NameBlock::own() {
    if (!data_)
        data_ = std::make_shared<Data>(Data{std::make_shared<std::string>(), {}, nullptr, {}});
    else if (data_->whole)
        data_ = std::make_shared<Data>(Data{data_->bytes, starts(), nullptr, {}});
    else if (data_.use_count() > 1)
        data_ = std::make_shared<Data>(*data_);
    if (data_->bytes.use_count() > 1) data_->bytes = std::make_shared<std::string>(*data_->bytes);
    return *data_;
}

void NameBlock::reserve(std::size_t names, std::size_t bytes) {
    Data& d = own();
    d.starts.reserve(names);
    d.bytes->reserve(bytes + names);
}

void NameBlock::push_back(std::string_view name) {
    Data& d = own();
    d.starts.push_back(static_cast<std::uint32_t>(d.bytes->size()));
    *d.bytes += name;
    *d.bytes += '\0';
}

std::string_view NameBlock::operator[](std::size_t i) const { return std::string_view(text(i)); }

const char* NameBlock::text(std::size_t i) const { return data_->bytes->data() + startOf(i); }

std::uint32_t NameBlock::startOf(std::size_t row) const {
    const Data& d = *data_;
    if (!d.whole) return d.starts[row];
    const auto before = std::upper_bound(d.gaps.begin(), d.gaps.end(), row) - d.gaps.begin();
    return d.whole->starts[row + static_cast<std::size_t>(before)];
}

std::vector<std::uint32_t> NameBlock::starts() const {
    std::vector<std::uint32_t> all;
    all.reserve(size());
    for (std::size_t row = 0; row < size(); ++row) all.push_back(startOf(row));
    return all;
}

NameBlock NameBlock::pick(const std::vector<bool>& keep) const {
    const std::size_t rows = std::min(keep.size(), size());
    const auto kept = static_cast<std::size_t>(std::count(keep.begin(), keep.begin() + rows, true));
    auto d = std::make_shared<Data>(
        Data{data_ ? data_->bytes : std::make_shared<std::string>(), {}, nullptr, {}});
    if (data_ && !data_->whole && rows == size() && rows - kept < kept) {
        // A folder of bitmaps and a program or two: the whole list's starts
        // serve, and only the few rows left out are listed.
        d->whole = data_;
        d->gaps.reserve(rows - kept);
        for (std::size_t row = 0; row < rows; ++row)
            if (!keep[row]) d->gaps.push_back(static_cast<std::uint32_t>(row - d->gaps.size()));
    } else {
        d->starts.reserve(kept);
        for (std::size_t row = 0; row < rows; ++row)
            if (keep[row]) d->starts.push_back(startOf(row));
    }
    NameBlock picked;
    picked.data_ = std::move(d);
    return picked;
}

NameBlock NameBlock::Adopt(std::string bytes, std::vector<std::uint32_t> starts) {
    NameBlock block;
    block.data_ = std::make_shared<Data>(
        Data{std::make_shared<std::string>(std::move(bytes)), std::move(starts), nullptr, {}});
    return block;
}

long NameBlock::firstRowStartingAt(const std::vector<std::uint32_t>& sorted) const {
    if (sorted.empty()) return -1;
    for (std::size_t row = 0; row < size(); ++row)
        if (std::binary_search(sorted.begin(), sorted.end(), startOf(row)))
            return static_cast<long>(row);
    return -1;
}

std::vector<std::string> NameBlock::strings() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) out.emplace_back((*this)[i]);
    return out;
}

ListingScope::ListingScope() {
    if (activeCache) return;  // the outer scope serves this one's listings too
    cache_ = std::make_unique<Cache>();
    cache_->id = ++lastScopeId;
    activeCache = cache_.get();
}

ListingScope::~ListingScope() {
    if (cache_) activeCache = nullptr;
}

std::uint64_t ListingScope::activeId() { return activeCache ? activeCache->id : 0; }

void PrefetchDirectory(const std::filesystem::path& native, const std::string& pattern) {
    const std::optional<Stamp> stamp = StampOf(native);
    if (!stamp) return;
    Prefetched p{*stamp, {}, {}};
    p.start = Now();
    p.read = std::async(std::launch::async, [native, pattern] {
        std::optional<DirectoryRead> read = Read(
            native,
            {.directories = true, .files = true, .only = {}, .keepKeys = true, .pick = pattern});
        return read;
    });
    prefetched = std::move(p);
}

void SetListingClock(ListingClock clock) { clockOverride = std::move(clock); }

bool CanList(const DriveTable& drives, const std::string& dir) {
    const auto native = drives.toNative(dir);
    if (!native) return false;
    // A directory that the scope has read answers from that read; any other
    // is only opened, since the check need not be followed by a listing.
    if (activeCache)
        if (const auto* read = activeCache->known(*native)) return *read != nullptr;
    DIR* opened = ::opendir(native->c_str());
    if (!opened) return false;
    ::closedir(opened);
    return true;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    const auto parts = SplitPattern(pattern);
    std::string buffer;
    return parts.empty() || MatchesAny(name, FoldKey(name, buffer), parts);
}

NameBlock ListDirectories(const DriveTable& drives, const std::string& dir) {
    return List(drives, dir, Kind::Directories, {});
}

NameBlock ListFiles(const DriveTable& drives, const std::string& dir, const std::string& pattern) {
    return List(drives, dir, Kind::Files, pattern);
}

}  // namespace platform
