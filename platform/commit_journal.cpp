#include "platform/commit_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "platform/folder_lock.h"
#include "platform/temporary_files.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeadStart = "plinthar commit journal ";
constexpr std::string_view kVersion = "2";
constexpr std::string_view kEnd = "end";
constexpr std::size_t kFields = 5;  // of an entry
// A journal lists at most a few hundred files; anything larger is not one.
constexpr off_t kMostBytes = 4 << 20;

// The checksum: four lanes of 64-bit words, each step of a lane
// (h ^ word) * odd, rotated, which is a one-to-one map of the lane, so that
// any one changed word, a cut or a lost block changes the sum. Four lanes
// keep the multiplier busy: the sum costs about what reading the file does.
constexpr std::uint64_t kPrime = 1099511628211ULL;
constexpr std::size_t kLanes = 4;
constexpr std::size_t kBlock = kLanes * sizeof(std::uint64_t);

struct Checksum {
    std::uint64_t lanes[kLanes] = {14695981039346656037ULL, 0x9e3779b97f4a7c15ULL,
                                   0xc2b2ae3d27d4eb4fULL, 0x165667b19e3779f9ULL};

    static std::uint64_t Step(std::uint64_t lane, std::uint64_t word) {
        return std::rotl((lane ^ word) * kPrime, 29);
    }
    // Whole blocks of `data`; the bytes of a last part block one by one.
    void Add(const unsigned char* data, std::size_t size) {
        std::size_t at = 0;
        for (; at + kBlock <= size; at += kBlock) {
            std::uint64_t words[kLanes];
            std::memcpy(words, data + at, kBlock);
            for (std::size_t lane = 0; lane < kLanes; ++lane)
                lanes[lane] = Step(lanes[lane], words[lane]);
        }
        for (; at < size; ++at) lanes[0] = Step(lanes[0], data[at]);
    }
    std::uint64_t Sum(std::uint64_t size) const {
        std::uint64_t sum = size;
        for (std::uint64_t lane : lanes) sum = Step(sum, lane);
        return sum;
    }
};

// NUL ends a field because a path cannot contain one, whereas blanks and line breaks may occur in
// a name.
void Field(std::string& out, std::string_view text) {
    out += text;
    out += '\0';
}

std::string Compose(const std::vector<JournalEntry>& entries) {
    std::string out(kHeadStart);
    out += kVersion;
    out += '\n';
    Field(out, std::to_string(entries.size()));
    for (const JournalEntry& e : entries) {
        Field(out, e.temporary);
        Field(out, e.target);
        Field(out, e.aside);
        Field(out, std::to_string(e.size));
        Field(out, std::to_string(e.checksum));
    }
    Field(out, kEnd);
    return out;
}

std::optional<std::uint64_t> Number(const std::string& text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (n > (UINT64_MAX - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

// A name that stays in its folder: not empty, no "/", no way up, nothing a
// line or a terminal would take for something else.
bool PlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || byte < 0x20 || byte == 0x7f;
    });
}

// A name that the journal may give a new content or an old file's second
// name: the program's own hidden naming, nothing else.
bool OwnTemporary(std::string_view name) { return PlainName(name) && IsTemporaryFileName(name); }

bool AcceptableTarget(std::string_view name) {
    return PlainName(name) && !IsTemporaryFileName(name) && name != kJournalName &&
           name != kFolderLockName;
}

// The name, its control characters shown as "?", for the author.
std::string Shown(std::string_view name) {
    std::string out(name.substr(0, 80));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return "\"" + out + "\"";
}

// Why the entries may not be acted on; empty when every one may.
std::string RefuseEntries(const std::vector<JournalEntry>& entries) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JournalEntry& e = entries[i];
        const std::string which = "its entry " + std::to_string(i + 1);
        if (!AcceptableTarget(e.target))
            return which + " names " + Shown(e.target) +
                   ", which is not a plain file name in this directory";
        for (const std::string* own : {&e.temporary, &e.aside}) {
            if (own->empty() && own == &e.aside) continue;
            if (!OwnTemporary(*own))
                return which + " names " + Shown(*own) + " as one of the program's hidden files";
        }
        for (const std::string* name : {&e.temporary, &e.target, &e.aside}) {
            if (name->empty()) continue;
            if (!names.insert(*name).second)
                return which + " names " + Shown(*name) + " a second time";
        }
    }
    return {};
}

// A journal's text read, or why it cannot be acted on.
struct Parsed {
    std::vector<JournalEntry> entries;
    std::string problem;
};

Parsed Damaged() { return {{}, "it is damaged (cut short, or not a journal at all)"}; }

Parsed Parse(std::string_view text) {
    if (text.substr(0, kHeadStart.size()) != kHeadStart) return Damaged();
    text.remove_prefix(kHeadStart.size());
    const std::size_t line = text.find('\n');
    if (line == std::string_view::npos) return Damaged();
    if (text.substr(0, line) != kVersion)
        return {{}, "it was written by another version of the program, which alone can read it"};
    text.remove_prefix(line + 1);
    std::vector<std::string> fields;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        if (end == std::string_view::npos) return Damaged();
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (fields.size() < 2 || fields.back() != kEnd) return Damaged();
    const auto count = Number(fields.front());
    if (!count || *count > fields.size() || fields.size() != 2 + *count * kFields) return Damaged();
    Parsed parsed;
    for (std::size_t i = 1; i + 1 < fields.size(); i += kFields) {
        const auto size = Number(fields[i + 3]);
        const auto checksum = Number(fields[i + 4]);
        if (!size || !checksum) return Damaged();
        parsed.entries.push_back({fields[i], fields[i + 1], fields[i + 2], *size, *checksum});
    }
    parsed.problem = RefuseEntries(parsed.entries);
    return parsed;
}

std::string Reason(int err) { return std::generic_category().message(err); }

// The journal's text; ENOENT when there is none. `why` tells the author
// what stands under its name when that is not a file of it.
int ReadJournal(int folder, std::string& text, std::string& why) {
    const Descriptor file(
        ::openat(folder, kJournalName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        const int err = errno;
        why = err == ELOOP ? "it is a symbolic link, not a journal"
                           : "it cannot be read (" + Reason(err) + ")";
        return err;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        why = "it cannot be read (" + Reason(errno) + ")";
        return EIO;
    }
    if (!S_ISREG(status.st_mode) || status.st_size > kMostBytes) {
        why = S_ISREG(status.st_mode) ? "it is far larger than any journal"
                                      : "it is not a regular file";
        return EINVAL;
    }
    text.resize(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(file.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            why = "it cannot be read (" + Reason(err) + ")";
            return err;
        }
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

// Whether the folder holds the entry's new content under `name`: a regular
// file, not a link, of its size and checksum.
bool HoldsContent(int folder, const std::string& name, const JournalEntry& e) {
    const Descriptor file(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) != e.size)
        return false;
    std::uint64_t size = 0, checksum = 0;
    return MeasureContent(file.get(), size, checksum) == 0 && size == e.size &&
           checksum == e.checksum;
}

// Why the folder cannot take the journal's actions: a name of it that holds
// something other than a regular file (a folder, a link), which a rename
// would fail on half way, or change. Empty when nothing does.
std::string RefuseWhatStands(int folder, const std::vector<JournalEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (const std::string* name :
             {&entries[i].temporary, &entries[i].target, &entries[i].aside}) {
            struct stat status {};
            if (name->empty() ||
                ::fstatat(folder, name->c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
                S_ISREG(status.st_mode))
                continue;
            return "its entry " + std::to_string(i + 1) + " names " + Shown(*name) +
                   ", which is not a regular file";
        }
    }
    return {};
}

bool Exists(int folder, const std::string& name) {
    struct stat status {};
    return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// Removes a name that may be there; 0 also when it is not.
int RemoveIfThere(int folder, const std::string& name, FileCalls& calls) {
    const int err = calls.Unlink(folder, name.c_str());
    return err == ENOENT ? 0 : err;
}

// Every new content that has not taken its name yet takes it now.
int RollForward(int folder, const std::vector<JournalEntry>& entries, FileCalls& calls) {
    for (const JournalEntry& e : entries) {
        if (HoldsContent(folder, e.target, e)) {
            // The new content was the old one already.
            if (const int err = RemoveIfThere(folder, e.temporary, calls)) return err;
            continue;
        }
        if (const int err = calls.Rename(folder, e.temporary.c_str(), e.target.c_str())) return err;
    }
    for (const JournalEntry& e : entries)
        if (!e.aside.empty())
            if (const int err = RemoveIfThere(folder, e.aside, calls)) return err;
    return 0;
}

// A new content is lost: every old file takes its name back, and every new
// file that had none before goes.
int PutBack(int folder, const std::vector<JournalEntry>& entries, FileCalls& calls) {
    for (const JournalEntry& e : entries) {
        if (!e.aside.empty() && Exists(folder, e.aside)) {
            if (const int err = calls.Rename(folder, e.aside.c_str(), e.target.c_str())) return err;
            // Renaming a second name onto its first changes nothing.
            if (const int err = RemoveIfThere(folder, e.aside, calls)) return err;
        } else if (e.aside.empty() && HoldsContent(folder, e.target, e)) {
            if (const int err = RemoveIfThere(folder, e.target, calls)) return err;
        }
        if (const int err = RemoveIfThere(folder, e.temporary, calls)) return err;
    }
    return 0;
}

}  // namespace

int MeasureContent(int fd, std::uint64_t& size, std::uint64_t& checksum) {
    // Each read fills the buffer whole but at the end, so that every block
    // but the last is whole.
    std::vector<unsigned char> buffer(1 << 20);
    Checksum sum;
    off_t at = 0;
    for (bool end = false; !end;) {
        std::size_t got = 0;
        while (got < buffer.size()) {
            const ssize_t n = ::pread(fd, buffer.data() + got, buffer.size() - got, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            if (n == 0) {
                end = true;
                break;
            }
            got += static_cast<std::size_t>(n);
            at += n;
        }
        sum.Add(buffer.data(), got);
    }
    size = static_cast<std::uint64_t>(at);
    checksum = sum.Sum(size);
    return 0;
}

int WriteJournal(const fs::path& dir, int folder, const std::vector<JournalEntry>& entries,
                 FileCalls& calls) {
    TemporaryFile file;
    if (const int err = file.Create(dir)) return err;
    const std::string text = Compose(entries);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(file.fd(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(file.fd()) != 0) return errno;
    // The system's own rename: the journal is not one of the commit's files.
    const std::string name = file.path().filename().native();
    if (::renameat(folder, name.c_str(), folder, kJournalName) != 0) return errno;
    file.Keep();
    return calls.SyncDirectory(folder);
}

int RemoveJournal(int folder, FileCalls& calls) {
    if (const int err = calls.Unlink(folder, kJournalName)) return err == ENOENT ? 0 : err;
    calls.SyncDirectory(folder);
    return 0;
}

Recovery FinishInterruptedCommit(const fs::path& dir, FileCalls& calls) {
    const Descriptor folder = OpenFolder(dir);
    if (folder.get() < 0) {
        const int err = errno;
        if (err == ENOENT) return {};
        return {Recovery::Outcome::Failed, "its directory cannot be opened (" + Reason(err) + ")"};
    }
    std::string text, why;
    if (const int err = ReadJournal(folder.get(), text, why)) {
        if (err == ENOENT) return {};
        return {Recovery::Outcome::NotActedOn, why};
    }
    const Parsed parsed = Parse(text);
    if (!parsed.problem.empty()) return {Recovery::Outcome::NotActedOn, parsed.problem};

    const std::vector<JournalEntry>& entries = parsed.entries;
    if (std::string why = RefuseWhatStands(folder.get(), entries); !why.empty())
        return {Recovery::Outcome::NotActedOn, std::move(why)};
    const bool whole = std::all_of(entries.begin(), entries.end(), [&](const JournalEntry& e) {
        return HoldsContent(folder.get(), e.target, e) ||
               HoldsContent(folder.get(), e.temporary, e);
    });
    int err =
        whole ? RollForward(folder.get(), entries, calls) : PutBack(folder.get(), entries, calls);
    if (err == 0) err = calls.SyncDirectory(folder.get());
    if (err == 0) err = RemoveJournal(folder.get(), calls);
    if (err != 0) return {Recovery::Outcome::Failed, Reason(err)};
    return {whole ? Recovery::Outcome::Completed : Recovery::Outcome::PutBack, {}};
}

int SetJournalAside(const fs::path& dir, std::string& keptAs, FileCalls& calls) {
    const Descriptor folder = OpenFolder(dir);
    if (folder.get() < 0) return errno;
    for (int n = 1; n < 1000; ++n) {
        const std::string name = "plinthar-commit-journal-set-aside-" + std::to_string(n) + ".txt";
        const int err = calls.RenameNoReplace(folder.get(), kJournalName, name.c_str());
        if (err == EEXIST) continue;
        if (err == 0) {
            keptAs = name;
            calls.SyncDirectory(folder.get());
        }
        return err;
    }
    return EEXIST;
}

}  // namespace platform
