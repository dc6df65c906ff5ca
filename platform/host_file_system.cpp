#include "platform/host_file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <variant>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A name that stays inside its directory: not a path, not a way up.
bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("\\/\0", 3)) == std::string::npos;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Reason(int err) { return std::generic_category().message(err); }

std::string LastName(const std::string& drivePath) {
    const std::size_t slash = drivePath.rfind('\\');
    return slash == std::string::npos ? drivePath : drivePath.substr(slash + 1);
}

model::FsResult CannotWrite(const std::string& shown, const std::string& why) {
    return model::FsResult::Failure("Cannot write " + Quoted(shown) + ": " + why);
}

model::FsResult CannotRead(const std::string& shown, const std::string& why) {
    return model::FsResult::Failure("Cannot read " + Quoted(shown) + ": " + why);
}

// The system's refusal of a write, as opposed to a fault.
bool Denied(int err) { return err == EACCES || err == EPERM || err == EROFS; }

// A folder as the author knows it: its drive-letter form where it has one.
std::string FolderShown(const fs::path& dir, const DriveTable& drives) {
    const auto driveForm = drives.toDrivePath(dir);
    return Quoted(driveForm ? *driveForm : dir.string());
}

// A directory that the running user may not write.
model::FsResult DirectoryDenied(const std::string& shown, const fs::path& dir, int err,
                                const DriveTable& drives) {
    return CannotWrite(shown, "the directory " + FolderShown(dir, drives) + " cannot be written (" +
                                  Reason(err) + ")");
}

// The file that a new version of `named` replaces, and what it is now.
struct Target {
    fs::path path;
    bool exists = false;
    struct stat status {};
};

// In a sticky folder only the file's owner, the folder's owner and root may
// rename or remove a file: a rename onto it, or of it aside, would fail
// after other files were already replaced.
bool StickyRefuses(const fs::path& dir, const struct stat& file, uid_t user) {
    struct stat folder {};
    if (user == 0 || ::stat(dir.c_str(), &folder) != 0 || !(folder.st_mode & S_ISVTX)) return false;
    return user != file.st_uid && user != folder.st_uid;
}

model::FsResult StickyFailure(const std::string& shown) {
    return CannotWrite(shown,
                       "the file belongs to another user, and only its owner may replace it in "
                       "this directory");
}

std::variant<Target, model::FsResult> ResolveTarget(const fs::path& named, const std::string& shown,
                                                    const DriveTable& drives, uid_t user) {
    Target t;
    t.path = named;
    if (::lstat(named.c_str(), &t.status) != 0) {
        if (errno != ENOENT) return CannotWrite(shown, Reason(errno));
    } else if (S_ISLNK(t.status.st_mode)) {
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(named.c_str(), nullptr),
                                                         &std::free);
        if (!real) {
            const int err = errno;
            if (err == ENOENT)
                return CannotWrite(shown, "it is a link to a file that does not exist");
            return CannotWrite(shown, Reason(err));
        }
        t.path = real.get();
        if (::stat(t.path.c_str(), &t.status) != 0) return CannotWrite(shown, Reason(errno));
        t.exists = true;
    } else {
        t.exists = true;
    }

    if (t.exists) {
        if (S_ISDIR(t.status.st_mode)) return CannotWrite(shown, Reason(EISDIR));
        if (!S_ISREG(t.status.st_mode)) return CannotWrite(shown, "it is not a regular file");
        // The rename below would replace a file that its user may not write
        // as easily as any other: ask the system whether the running user
        // may write it. Root may write anything, so a clear owner-write bit,
        // the file's read-only mark, is honoured by itself.
        if ((t.status.st_mode & S_IWUSR) == 0 ||
            (::faccessat(AT_FDCWD, t.path.c_str(), W_OK, AT_EACCESS) != 0 && Denied(errno))) {
            return CannotWrite(shown, "the file is read-only");
        }
        if (StickyRefuses(t.path.parent_path(), t.status, user)) return StickyFailure(shown);
    }

    const fs::path dir = t.path.parent_path();
    if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        const int err = errno;
        return Denied(err) ? DirectoryDenied(shown, dir, err, drives)
                           : CannotWrite(shown, Reason(err));
    }
    return t;
}

// Writes all of `size` bytes at `data`; 0 or the errno of the failure.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes a fixed text; its only faults are the destination's.
struct BytesFill {
    const std::string& bytes;
    std::string why;
    int operator()(int out) { return WriteAll(out, bytes.data(), bytes.size()); }
};

// Errors that only the side being written can cause.
bool WritingFails(int err) {
    return err == ENOSPC || err == EDQUOT || err == EFBIG || err == EROFS;
}

// Copies an open source, naming the file at fault with the system's own
// reason: the library's copy reports any fault after a short transfer (a
// full disk among them) as an input/output error. The kernel moves the
// bytes when it can, as cp does; a source that reports no size (a
// pseudo-file) and a pair of files that the kernel cannot copy between go
// through a loop.
struct CopyFill {
    int in;
    off_t size;
    std::string source, destination;
    std::string why;

    int operator()(int out) {
        off_t copied = 0;
        bool kernel = size > 0;
        while (kernel) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            if (n > 0) {
                copied += n;
                continue;
            }
            if (n == 0) return Copied(copied);
            const int err = errno;
            if (err == EINTR) continue;
            if (copied == 0 && (err == EXDEV || err == ENOSYS || err == EINVAL ||
                                err == EOPNOTSUPP || err == EBADF || err == EPERM)) {
                break;
            }
            why = WritingFails(err) ? CannotWrite(destination, Reason(err)).error
                                    : "Cannot copy " + Quoted(source) + " to " +
                                          Quoted(destination) + ": " + Reason(err);
            return err;
        }
        std::vector<char> buffer(1 << 20);
        for (;;) {
            const ssize_t got = ::read(in, buffer.data(), buffer.size());
            if (got < 0) {
                if (errno == EINTR) continue;
                const int err = errno;
                why = CannotRead(source, Reason(err)).error;
                return err;
            }
            if (got == 0) return size > 0 ? Copied(copied) : 0;
            if (const int err = WriteAll(out, buffer.data(), static_cast<std::size_t>(got))) {
                why = CannotWrite(destination, Reason(err)).error;
                return err;
            }
            copied += got;
        }
    }

    // A source that shrank or grew on the way must not pass for a copy.
    int Copied(off_t copied) {
        if (copied == size) return 0;
        why = CannotRead(source, "the file changed while it was copied").error;
        return EIO;
    }
};

}  // namespace

HostFileSystem::HostFileSystem(const DriveTable& drives, FileCalls& calls)
    : drives_(drives), calls_(calls) {
    // A file-size limit (ulimit -f) would end the program in the middle of
    // a write: ignored, the write fails with EFBIG, which is told like a
    // full disk and leaves no file behind.
    // A handler that the program set stays.
    struct sigaction now {};
    if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
        now.sa_handler == SIG_DFL)
        ::signal(SIGXFSZ, SIG_IGN);
}

HostFileSystem::~HostFileSystem() { DiscardChanges(); }

std::optional<std::string> HostFileSystem::FindFile(const std::string& dir,
                                                    const std::string& name) {
    if (!PlainName(name)) return std::nullopt;
    const auto native = drives_.toNative(dir);
    if (!native) return std::nullopt;
    // One lookup of the name itself: no pattern, no listing.
    std::error_code ec;
    if (!fs::is_regular_file(*native / name, ec)) return std::nullopt;
    return name;
}

std::vector<std::string> HostFileSystem::ListFileNames(const std::string& dir) {
    std::vector<std::string> names;
    const auto native = drives_.toNative(dir);
    if (!native) return names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(*native, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code kind;
        const std::string name = it->path().filename().string();
        if (PlainName(name) && it->is_regular_file(kind)) names.push_back(name);
    }
    return names;
}

std::string HostFileSystem::LookUpProblem(const std::string& dir, const std::string& name) {
    const auto native = drives_.toNative(dir);
    if (!PlainName(name) || !native) return {};
    struct stat status {};
    if (::stat((*native / name).c_str(), &status) == 0 || errno == ENOENT || errno == ENOTDIR)
        return {};
    return CannotRead(model::JoinPath(dir, name), Reason(errno)).error;
}

bool HostFileSystem::SameDirectory(const std::string& a, const std::string& b) {
    const auto na = drives_.toNative(a);
    const auto nb = drives_.toNative(b);
    if (!na || !nb) return false;
    std::error_code ec;
    const bool same = fs::equivalent(*na, *nb, ec);
    return !ec && same;
}

template <typename Fill>
model::FsResult HostFileSystem::Prepare(const fs::path& named, const std::string& shown,
                                        Fill fill) {
    auto resolved = ResolveTarget(named, shown, drives_, calls_.EffectiveUser());
    if (auto* refused = std::get_if<model::FsResult>(&resolved)) return std::move(*refused);
    const Target& target = std::get<Target>(resolved);
    const fs::path dir = target.path.parent_path();
    if (model::FsResult entered = EnterFolder(dir, shown, kLockPatience); !entered.ok)
        return entered;

    Prepared p{TemporaryFile(), target.path, {}, shown};
    if (const int err = p.file.Create(dir)) {
        return Denied(err) ? DirectoryDenied(shown, dir, err, drives_)
                           : CannotWrite(shown, Reason(err));
    }
    if (const int err = fill(p.file.fd())) {
        if (fill.why.empty()) return CannotWrite(shown, Reason(err));
        return model::FsResult::Failure(std::move(fill.why));
    }
    // A replaced file keeps its mode, and its owner when root replaces it.
    if (target.exists) {
        if (::geteuid() == 0) {
            [[maybe_unused]] const int ignored =
                ::fchown(p.file.fd(), target.status.st_uid, target.status.st_gid);
        }
        if (::fchmod(p.file.fd(), target.status.st_mode & 07777) != 0)
            return CannotWrite(shown, Reason(errno));
    }
    // Start writing to the disk now, so that the sync at the commit finds
    // little left to do while later files are being copied.
    ::sync_file_range(p.file.fd(), 0, 0, SYNC_FILE_RANGE_WRITE);

    // A later content for the same file takes the place of an earlier one.
    std::error_code ec;
    p.key = fs::weakly_canonical(p.target, ec);
    std::erase_if(prepared_, [&](const Prepared& earlier) { return earlier.key == p.key; });
    prepared_.push_back(std::move(p));
    return model::FsResult::Success();
}

template <typename Change>
model::FsResult HostFileSystem::Apply(Change change) {
    if (holding_) return change();
    BeginChanges();
    model::FsResult prepared = change();
    if (!prepared.ok) {
        DiscardChanges();
        return prepared;
    }
    return CommitChanges();
}

model::FsResult HostFileSystem::CopyFile(const std::string& source,
                                         const std::string& destination) {
    const auto from = drives_.toNative(source);
    if (!from) return CannotRead(source, "no such drive or path");
    const auto to = drives_.toNative(destination);
    if (!to || !PlainName(LastName(destination)))
        return CannotWrite(destination, "not a file name on a drive");

    const Descriptor in(::open(from->c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return CannotRead(source, Reason(errno));
    struct stat status {};
    if (::fstat(in.get(), &status) != 0) return CannotRead(source, Reason(errno));
    if (S_ISDIR(status.st_mode)) return CannotRead(source, Reason(EISDIR));

    return Apply([&] {
        return Prepare(*to, destination,
                       CopyFill{in.get(), status.st_size, source, destination, {}});
    });
}

model::FsResult HostFileSystem::ReplaceFile(const std::string& dir, const std::string& name,
                                            const std::string& bytes) {
    const std::string shown = model::JoinPath(dir, name);
    if (!PlainName(name)) return CannotWrite(shown, "the name is not a plain file name");
    const auto native = drives_.toNative(dir);
    if (!native) return CannotWrite(shown, "no such drive or path");
    return Apply([&] { return Prepare(*native / name, shown, BytesFill{bytes, {}}); });
}

model::FsResult HostFileSystem::ReplaceNativeFile(const fs::path& file, const std::string& bytes) {
    const std::string shown = file.string();
    if (!PlainName(file.filename().string()))
        return CannotWrite(shown, "the name is not a plain file name");
    return Apply([&] { return Prepare(file, shown, BytesFill{bytes, {}}); });
}

model::FsResult ReplaceFileAtPath(const fs::path& file, const std::string& bytes) {
    const DriveTable none({}, 'C', {});
    HostFileSystem files(none);
    return files.ReplaceNativeFile(fs::absolute(file), bytes);
}

void HostFileSystem::BeginChanges() {
    DiscardChanges();
    holding_ = true;
}

void HostFileSystem::DiscardChanges() {
    prepared_.clear();  // each temporary file is removed with its entry
    if (leaveMarks_)
        for (FolderLock& lock : locks_) lock.ReleaseLeavingMark();
    leaveMarks_ = false;
    locks_.clear();  // last: the files are gone before another run may look
    holding_ = false;
}

namespace {

// Why the lock of `dir` could not be taken, for the author: what stands at
// its name when that is not the program's, and what the author can do.
model::FsResult LockFailure(int err, const fs::path& dir, const std::string& shown,
                            const DriveTable& drives, uid_t user) {
    const std::string folder = FolderShown(dir, drives);
    if (err == EWOULDBLOCK)
        return model::FsResult::Failure("Another Finish is writing the directory " + folder +
                                        "; nothing was changed. Try again when it is done.");
    const std::string name = Quoted(kFolderLockName);
    const auto other = [&](const std::string& what) {
        return model::FsResult::Failure(
            "The directory " + folder + " holds " + what + " under the name " + name +
            ", which the wizard needs for the lock file that keeps two writers apart; nothing was "
            "changed. Rename or remove it, and try again.");
    };
    switch (WhatStandsAtLockName(dir, user)) {
        case LockName::Link:
            return other("a symbolic link");
        case LockName::Folder:
            return other("a folder");
        case LockName::Special:
            return other("a special file (a socket, a pipe or a device)");
        case LockName::OthersFile:
            return model::FsResult::Failure(
                "The directory " + folder + " holds the lock file " + name +
                " of another user, who may be writing there right now; nothing was changed. When "
                "no one is, that user or an administrator can remove the file; then try again.");
        case LockName::OwnFile:
            return model::FsResult::Failure("The directory " + folder + " holds the lock file " +
                                            name + ", but it cannot be opened (" + Reason(err) +
                                            "); nothing was changed. Remove the file, and try "
                                            "again.");
        case LockName::Nothing:
            break;
    }
    return Denied(err) ? DirectoryDenied(shown, dir, err, drives) : CannotWrite(shown, Reason(err));
}

std::string JournalNotActedOn(const std::string& folder, const std::string& problem) {
    return "The directory " + folder + " holds the file " + Quoted(kJournalName) +
           ", which the wizard leaves to complete a Finish that was interrupted, but " + problem +
           ". The wizard has not acted on it, and nothing in the directory was changed.";
}

}  // namespace

model::FsResult HostFileSystem::EnterFolder(const fs::path& dir, const std::string& shown,
                                            std::chrono::milliseconds patience) {
    for (const FolderLock& held : locks_)
        if (held.dir() == dir) return model::FsResult::Success();
    const std::string folder = FolderShown(dir, drives_);
    FolderLock lock;
    if (const int err = lock.Acquire(dir, patience))
        return LockFailure(err, dir, shown, drives_, calls_.EffectiveUser());
    const Recovery recovery = FinishInterruptedCommit(dir, calls_);
    if (recovery.outcome == Recovery::Outcome::NotActedOn) {
        refusedJournal_ = JournalNotActedOn(folder, recovery.problem);
        return model::FsResult::Failure(
            refusedJournal_ +
            " To go on, let the wizard set the file aside when it starts in this directory, or "
            "move the file out of the directory yourself.");
    }
    if (recovery.outcome == Recovery::Outcome::Failed)
        return model::FsResult::Failure(
            "An earlier Finish in the directory " + folder +
            " was interrupted and cannot be completed: " + recovery.problem);
    // Only now: the files of an interrupted commit look like stale ones.
    RemoveStaleTemporaryFiles(dir);
    locks_.push_back(std::move(lock));
    return model::FsResult::Success();
}

HostFileSystem::Interrupted HostFileSystem::FinishInterruptedChanges(const std::string& dir) {
    // A folder with neither a journal nor a lock file holds nothing of an
    // ended run but, perhaps, the hidden temporary files of one that ended
    // before its commit; the next change sweeps those. A start leaves such
    // a folder as it found it: taking the lock would add and remove its
    // file, which marks the folder changed and costs the listing read
    // ahead of it. A lock file without a holder is the mark of a run that
    // was killed or could not remove what it left: that is swept now.
    const auto native = drives_.toNative(dir);
    if (!native) return {CannotWrite(dir, "no such drive or path"), false};
    struct stat status {};
    if (::lstat((*native / kJournalName).c_str(), &status) != 0 && errno == ENOENT &&
        ::lstat((*native / kFolderLockName).c_str(), &status) != 0 && errno == ENOENT)
        return {};
    const bool wasHolding = holding_;
    if (!holding_) BeginChanges();
    refusedJournal_.clear();
    // A live holder is finishing its own commit, and is not waited for; any
    // other failure is told by the next Finish, which refuses to write.
    const model::FsResult held = EnterFolder(*native, dir, std::chrono::milliseconds(0));
    if (!wasHolding) DiscardChanges();
    if (!refusedJournal_.empty()) return {model::FsResult::Failure(refusedJournal_), true};
    return {held, false};
}

model::FsResult HostFileSystem::SetJournalAside(const std::string& dir, std::string& keptAs) {
    const auto native = drives_.toNative(dir);
    if (!native) return CannotWrite(dir, "no such drive or path");
    std::string name;
    if (const int err = platform::SetJournalAside(*native, name, calls_))
        return CannotWrite(model::JoinPath(dir, kJournalName), Reason(err));
    keptAs = model::JoinPath(dir, name);
    return model::FsResult::Success();
}

model::FsResult HostFileSystem::HoldFolder(const std::string& dir) {
    const auto native = drives_.toNative(dir);
    if (!native) return CannotWrite(dir, "no such drive or path");
    if (!holding_) BeginChanges();
    return EnterFolder(*native, dir, kLockPatience);
}

model::FsResult HostFileSystem::CommitChanges() {
    if (!holding_) return model::FsResult::Success();
    std::vector<Prepared> prepared = std::move(prepared_);
    prepared_.clear();
    holding_ = false;
    // The folders stay locked until every name is in place or put back.
    struct Unlock {
        HostFileSystem& fs;
        ~Unlock() { fs.DiscardChanges(); }
    } unlock{*this};
    if (prepared.empty()) return model::FsResult::Success();

    // Every content on the disk before any name changes.
    for (const Prepared& p : prepared) {
        if (::fsync(p.file.fd()) != 0) return CannotWrite(p.shown, Reason(errno));
    }
    // What stands at a name now may have changed since it was prepared: a
    // directory, or a file that this user cannot replace, is found now,
    // before anything was linked or renamed.
    for (const Prepared& p : prepared) {
        struct stat status {};
        if (::lstat(p.target.c_str(), &status) != 0) continue;
        if (S_ISDIR(status.st_mode)) return CannotWrite(p.shown, Reason(EISDIR));
        if (!S_ISREG(status.st_mode)) return CannotWrite(p.shown, "it is not a regular file");
        if (StickyRefuses(p.target.parent_path(), status, calls_.EffectiveUser()))
            return StickyFailure(p.shown);
    }
    return PutInPlace(prepared);
}

namespace {

// How an old file was kept while its new content took its name.
enum class Kept { Nothing, Linked, MovedAside };

// The refusals of a file system without hard links (FAT and exFAT give
// EPERM) or of a link the system does not allow: not faults of the disk.
bool NoHardLink(int err) {
    return err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK || err == EXDEV ||
           err == EACCES;
}

// Keeps the old file under its second name, then gives the new content the
// name. A file system without hard links keeps it by a rename instead.
int Place(int folder, const JournalEntry& e, Kept& kept, FileCalls& calls) {
    kept = Kept::Nothing;
    const char* target = e.target.c_str();
    const char* aside = e.aside.c_str();
    if (!e.aside.empty()) {
        if (const int err = calls.Link(folder, target, aside); err == 0) {
            kept = Kept::Linked;
        } else if (!NoHardLink(err)) {
            return err;
        } else if (const int moved = calls.RenameNoReplace(folder, target, aside)) {
            return moved;
        } else {
            kept = Kept::MovedAside;
        }
    }
    if (const int err = calls.Rename(folder, e.temporary.c_str(), target)) {
        if (kept == Kept::MovedAside) calls.Rename(folder, aside, target);
        if (kept == Kept::Linked) calls.Unlink(folder, aside);
        return err;
    }
    return 0;
}

// Puts back the old file of an entry whose new content took its name.
void Undo(int folder, const JournalEntry& e, Kept kept, FileCalls& calls) {
    if (kept == Kept::Nothing)
        calls.Unlink(folder, e.target.c_str());
    else
        calls.Rename(folder, e.aside.c_str(), e.target.c_str());
}

}  // namespace

// The part of a commit in one folder, which its own journal lists: a
// target reached through a link is replaced in its own folder.
struct HostFileSystem::FolderPart {
    fs::path dir;
    Descriptor folder;
    std::vector<JournalEntry> entries;
    bool journal = false;  // written
};

model::FsResult HostFileSystem::Plan(std::vector<Prepared>& prepared,
                                     std::vector<FolderPart>& parts,
                                     std::vector<std::pair<std::size_t, std::size_t>>& where) {
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        const Prepared& p = prepared[i];
        const fs::path dir = p.target.parent_path();
        auto part = std::find_if(parts.begin(), parts.end(),
                                 [&](const FolderPart& known) { return known.dir == dir; });
        if (part == parts.end()) {
            parts.push_back({dir, OpenFolder(dir), {}, false});
            part = std::prev(parts.end());
            if (part->folder.get() < 0) return CannotWrite(p.shown, Reason(errno));
        }
        // The old file's second name is chosen now, so that the journal
        // can name it.
        JournalEntry e{p.file.path().filename(), p.target.filename(), {}, 0, 0};
        struct stat status {};
        if (::fstatat(part->folder.get(), e.target.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
            e.aside = NewTemporaryName(dir).filename();
        if (const int err = MeasureContent(p.file.fd(), e.size, e.checksum))
            return CannotWrite(p.shown, Reason(err));
        where[i] = {static_cast<std::size_t>(part - parts.begin()), part->entries.size()};
        part->entries.push_back(std::move(e));
    }
    return model::FsResult::Success();
}

model::FsResult HostFileSystem::PutInPlace(std::vector<Prepared>& prepared) {
    std::vector<FolderPart> parts;
    std::vector<std::pair<std::size_t, std::size_t>> where(prepared.size());
    if (model::FsResult planned = Plan(prepared, parts, where); !planned.ok) return planned;
    const auto dropJournals = [&] {
        for (FolderPart& part : parts)
            if (part.journal) RemoveJournal(part.folder.get(), calls_);
    };
    for (FolderPart& part : parts) {
        if (const int err = WriteJournal(part.dir, part.folder.get(), part.entries, calls_)) {
            dropJournals();
            return CannotWrite(prepared.front().shown, Reason(err));
        }
        part.journal = true;
    }

    // A signal that would end the program waits until every name is in place
    // (or put back) and the second names are gone; a kill is what the
    // journal is for.
    const SignalsHeldBack held;
    std::vector<Kept> kept(prepared.size(), Kept::Nothing);
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        FolderPart& part = parts[where[i].first];
        if (const int err =
                Place(part.folder.get(), part.entries[where[i].second], kept[i], calls_)) {
            for (std::size_t j = i; j-- > 0;) {
                FolderPart& earlier = parts[where[j].first];
                Undo(earlier.folder.get(), earlier.entries[where[j].second], kept[j], calls_);
            }
            for (FolderPart& each : parts) calls_.SyncDirectory(each.folder.get());
            dropJournals();
            return CannotWrite(prepared[i].shown, Reason(err));
        }
        prepared[i].file.Keep();
    }
    return Finished(parts);
}

model::FsResult HostFileSystem::Finished(std::vector<FolderPart>& parts) {
    // The new names on the disk before the journal goes, then the old files.
    // What the disk refuses now changes nothing of the menu, which is in
    // place: it is told after the success, and a file left behind is left
    // with the lock's file as its mark, for the next start to sweep.
    std::vector<std::string> faults;
    for (FolderPart& part : parts) {
        const std::string folder = FolderShown(part.dir, drives_);
        if (const int err = calls_.SyncDirectory(part.folder.get()))
            faults.push_back("the directory " + folder +
                             " could not be synced, so its new names may not outlast a power "
                             "cut (" +
                             Reason(err) + ")");
        int left = RemoveJournal(part.folder.get(), calls_);
        for (const JournalEntry& e : part.entries) {
            if (e.aside.empty()) continue;
            const int err = calls_.Unlink(part.folder.get(), e.aside.c_str());
            if (err != 0 && err != ENOENT && left == 0) left = err;
        }
        if (left != 0) {
            leaveMarks_ = true;
            faults.push_back(
                "the hidden files of the Finish (\".plinthar-...\") could not all "
                "be removed from " +
                folder + " (" + Reason(left) + ")");
        }
    }
    model::FsResult done = model::FsResult::Success();
    if (faults.empty()) return done;
    std::string list;
    for (const std::string& fault : faults) list += (list.empty() ? "" : "; ") + fault;
    done.note =
        "The menu is in place, but the disk reported a fault as the wizard finished: " + list +
        ". The wizard removes what it left the next time it starts in the "
        "directory. Please check the disk.";
    return done;
}

// The device and inode that stat reports, following links.
std::optional<model::FileIdentity> HostFileSystem::IdentifyFile(const std::string& path) {
    const auto native = drives_.toNative(path);
    struct stat st {};
    if (!native || ::stat(native->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return model::FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                               static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace platform
