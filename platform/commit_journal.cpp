/*
 * Records a commit's renames in a journal and, after an interruption, finishes or undoes them from
 * it. Recovery parses the journal, then looks for each new content by device and inode number,
 * under its target name or its temporary one. When all are found the remaining renames are made;
 * otherwise the old files return from their second names. Both paths skip what an earlier attempt
 * already did, so a recovery that fails halfway can be repeated.
 */
#include "platform/commit_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/temporary_files.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHead = "plinthar commit journal 1\n";
constexpr std::string_view kEnd = "end";
// A journal lists at most a few hundred files; anything larger is not one.
constexpr off_t kMostBytes = 4 << 20;

// NUL ends a field because a path cannot contain one, whereas blanks and line breaks may occur in
// a name.
void Field(std::string& out, std::string_view text) {
    out += text;
    out += '\0';
}

std::string Compose(const std::vector<JournalEntry>& entries) {
    std::string out(kHead);
    for (const JournalEntry& e : entries) {
        Field(out, e.temporary.native());
        Field(out, e.target.native());
        Field(out, e.aside.native());
        Field(out, std::to_string(e.device));
        Field(out, std::to_string(e.inode));
    }
    Field(out, kEnd);
    return out;
}

// Takes digits only, with no sign or blank. The limit of 20 is the length of 18446744073709551615,
// the largest number Compose can write.
std::optional<std::uint64_t> Number(const std::string& text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

// The entries of a journal's text, or nothing when it is not a whole one.
std::optional<std::vector<JournalEntry>> Parse(std::string_view text) {
    if (text.substr(0, kHead.size()) != kHead) return std::nullopt;
    text.remove_prefix(kHead.size());
    std::vector<std::string> fields;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        if (end == std::string_view::npos) return std::nullopt;
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // One entry makes 5 fields and the end mark a sixth: (6 - 1) % 5 is 0. A text cut after the
    // fifth field lacks the mark and is refused.
    if (fields.empty() || fields.back() != kEnd || (fields.size() - 1) % 5 != 0)
        return std::nullopt;
    std::vector<JournalEntry> entries;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 5) {
        const auto device = Number(fields[i + 3]);
        const auto inode = Number(fields[i + 4]);
        if (!device || !inode || fields[i].empty() || fields[i + 1].empty()) return std::nullopt;
        entries.push_back({fields[i], fields[i + 1], fields[i + 2], *device, *inode});
    }
    return entries;
}

// The journal's text; ENOENT when there is none.
int ReadJournal(const fs::path& file, std::string& text) {
    // O_NONBLOCK keeps the open from waiting for a writer if a FIFO has this name; O_NOFOLLOW
    // makes a symbolic link fail.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat status {};
    int err = 0;
    if (::fstat(fd, &status) != 0) {
        err = errno;
    } else if (!S_ISREG(status.st_mode) || status.st_size > kMostBytes) {
        err = EINVAL;
    } else {
        text.resize(static_cast<std::size_t>(status.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                err = n < 0 ? errno : EIO;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return err;
}

// A rename keeps device and inode, so the pair recognizes a content under either name. Inode
// numbers repeat across file systems, hence both are compared.
bool Holds(const fs::path& path, const JournalEntry& e) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 &&
           static_cast<std::uint64_t>(status.st_dev) == e.device &&
           static_cast<std::uint64_t>(status.st_ino) == e.inode;
}

bool Exists(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// Every new content that has not taken its name yet takes it now.
int RollForward(const std::vector<JournalEntry>& entries, FileCalls& calls) {
    for (const JournalEntry& e : entries) {
        // This rename was made before the interruption; the temporary name is gone, and repeating
        // the call would fail.
        if (Holds(e.target, e)) continue;
        if (const int err = calls.Rename(e.temporary.c_str(), e.target.c_str())) return err;
    }
    // The old files go only after every rename succeeded: after a failure, the next attempt may
    // have to put them back.
    for (const JournalEntry& e : entries)
        if (!e.aside.empty()) ::unlink(e.aside.c_str());
    return 0;
}

// A new content is lost: every old file takes its name back, and every new
// file that had none before goes.
int PutBack(const std::vector<JournalEntry>& entries, FileCalls& calls) {
    for (const JournalEntry& e : entries) {
        // A recorded aside that no longer exists leaves the target untouched. With none recorded,
        // the target is removed only if it holds the new content, so another file of that name
        // stays.
        if (!e.aside.empty() && Exists(e.aside)) {
            if (const int err = calls.Rename(e.aside.c_str(), e.target.c_str())) return err;
            // Renaming a second name onto its first changes nothing.
            ::unlink(e.aside.c_str());
        } else if (e.aside.empty() && Holds(e.target, e)) {
            ::unlink(e.target.c_str());
        }
        ::unlink(e.temporary.c_str());
    }
    return 0;
}

}  // namespace

void SyncTargetDirectories(const std::vector<JournalEntry>& entries) {
    std::vector<fs::path> dirs;
    for (const JournalEntry& e : entries) {
        const fs::path dir = e.target.parent_path();
        if (std::find(dirs.begin(), dirs.end(), dir) != dirs.end()) continue;
        dirs.push_back(dir);
        SyncDirectory(dir);
    }
}

int WriteJournal(const fs::path& dir, const std::vector<JournalEntry>& entries) {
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
    // The content must reach the disk before the name does; otherwise a power cut could leave a
    // partial journal under the real name, which Parse would refuse.
    if (::fsync(file.fd()) != 0) return errno;
    if (::rename(file.path().c_str(), (dir / kJournalName).c_str()) != 0) return errno;
    file.Keep();
    SyncDirectory(dir);
    return 0;
}

void RemoveJournal(const fs::path& dir) {
    if (::unlink((dir / kJournalName).c_str()) == 0) SyncDirectory(dir);
}

Recovery FinishInterruptedCommit(const fs::path& dir, FileCalls& calls) {
    const fs::path file = dir / kJournalName;
    std::string text;
    if (const int err = ReadJournal(file, text)) {
        if (err == ENOENT) return {};
        return {Recovery::Outcome::Failed,
                "its journal cannot be read (" + std::generic_category().message(err) + ")"};
    }
    const auto entries = Parse(text);
    if (!entries) return {Recovery::Outcome::Failed, "its journal is damaged"};

    // With two entries, the first already renamed and the second still temporary, both are found
    // and only the second is renamed. If the second content is gone, both entries are put back.
    bool whole = true;
    for (const JournalEntry& e : *entries)
        if (!Holds(e.target, e) && !Holds(e.temporary, e)) whole = false;
    const int err = whole ? RollForward(*entries, calls) : PutBack(*entries, calls);
    if (err != 0) return {Recovery::Outcome::Failed, std::generic_category().message(err)};
    // The renames must be on the disk before the journal goes; otherwise a power cut could lose
    // one with no record left to finish it.
    SyncTargetDirectories(*entries);
    RemoveJournal(dir);
    return {whole ? Recovery::Outcome::Completed : Recovery::Outcome::PutBack, {}};
}

}  // namespace platform
