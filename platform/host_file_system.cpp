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

// A directory that the running user may not write.
model::FsResult DirectoryDenied(const std::string& shown, const fs::path& dir, int err,
                                const DriveTable& drives) {
    const auto driveForm = drives.toDrivePath(dir);
    return CannotWrite(shown, "the directory " + Quoted(driveForm ? *driveForm : dir.string()) +
                                  " cannot be written (" + Reason(err) + ")");
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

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
    if (model::FsResult entered = EnterFolder(dir, shown); !entered.ok) return entered;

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

void HostFileSystem::BeginChanges() {
    DiscardChanges();
    holding_ = true;
}

void HostFileSystem::DiscardChanges() {
    prepared_.clear();  // each temporary file is removed with its entry
    locks_.clear();     // last: the files are gone before another run may look
    holding_ = false;
}

model::FsResult HostFileSystem::EnterFolder(const fs::path& dir, const std::string& shown) {
    for (const FolderLock& held : locks_)
        if (held.dir() == dir) return model::FsResult::Success();
    const auto driveForm = drives_.toDrivePath(dir);
    const std::string folder = Quoted(driveForm ? *driveForm : dir.string());
    FolderLock lock;
    if (const int err = lock.Acquire(dir, kLockPatience)) {
        if (err == EWOULDBLOCK)
            return model::FsResult::Failure("Another Finish is writing the directory " + folder +
                                            "; nothing was changed. Try again when it is done.");
        return Denied(err) ? DirectoryDenied(shown, dir, err, drives_)
                           : CannotWrite(shown, Reason(err));
    }
    const Recovery recovery = FinishInterruptedCommit(dir, calls_);
    if (recovery.outcome == Recovery::Outcome::Failed)
        return model::FsResult::Failure(
            "An earlier Finish in the directory " + folder +
            " was interrupted and cannot be completed: " + recovery.problem);
    // Only now: the files of an interrupted commit look like stale ones.
    RemoveStaleTemporaryFiles(dir);
    locks_.push_back(std::move(lock));
    return model::FsResult::Success();
}

model::FsResult HostFileSystem::FinishInterruptedChanges(const std::string& dir) {
    // Without a journal no commit was interrupted, and a start leaves the
    // folder as it found it: taking the lock would add and remove its file,
    // which marks the folder changed and costs the listing read ahead of it.
    // The stale temporary files of a run that ended before its commit are
    // hidden and harmless; the next change sweeps them.
    if (const auto native = drives_.toNative(dir)) {
        struct stat journal {};
        if (::lstat((*native / kJournalName).c_str(), &journal) != 0 && errno == ENOENT)
            return model::FsResult::Success();
    }
    const bool wasHolding = holding_;
    model::FsResult held = HoldFolder(dir);
    if (!wasHolding) DiscardChanges();
    return held;
}

model::FsResult HostFileSystem::HoldFolder(const std::string& dir) {
    const auto native = drives_.toNative(dir);
    if (!native) return CannotWrite(dir, "no such drive or path");
    if (!holding_) BeginChanges();
    return EnterFolder(*native, dir);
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

// The entry of one prepared content: its old file's second name is chosen
// now, so that the journal can name it.
JournalEntry Plan(const fs::path& temporary, const fs::path& target, int fd) {
    JournalEntry e{temporary, target, {}, 0, 0};
    struct stat status {};
    if (::lstat(target.c_str(), &status) == 0) e.aside = NewTemporaryName(target.parent_path());
    if (::fstat(fd, &status) == 0) {
        e.device = static_cast<std::uint64_t>(status.st_dev);
        e.inode = static_cast<std::uint64_t>(status.st_ino);
    }
    return e;
}

// The refusals of a file system without hard links (FAT and exFAT give
// EPERM) or of a link the system does not allow: not faults of the disk.
bool NoHardLink(int err) {
    return err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK || err == EXDEV ||
           err == EACCES;
}

// Keeps the old file under its second name, then gives the new content the
// name. A file system without hard links keeps it by a rename instead.
int Place(const JournalEntry& e, Kept& kept, FileCalls& calls) {
    kept = Kept::Nothing;
    if (!e.aside.empty()) {
        if (const int err = calls.Link(e.target.c_str(), e.aside.c_str()); err == 0) {
            kept = Kept::Linked;
        } else if (!NoHardLink(err)) {
            return err;
        } else if (const int moved = calls.RenameNoReplace(e.target.c_str(), e.aside.c_str())) {
            return moved;
        } else {
            kept = Kept::MovedAside;
        }
    }
    if (const int err = calls.Rename(e.temporary.c_str(), e.target.c_str())) {
        if (kept == Kept::MovedAside) calls.Rename(e.aside.c_str(), e.target.c_str());
        if (kept == Kept::Linked) ::unlink(e.aside.c_str());
        return err;
    }
    return 0;
}

// Puts back the old file of an entry whose new content took its name.
void Undo(const JournalEntry& e, Kept kept, FileCalls& calls) {
    if (kept == Kept::Nothing)
        ::unlink(e.target.c_str());
    else
        calls.Rename(e.aside.c_str(), e.target.c_str());
}

}  // namespace

model::FsResult HostFileSystem::PutInPlace(std::vector<Prepared>& prepared) {
    std::vector<JournalEntry> plan;
    plan.reserve(prepared.size());
    for (const Prepared& p : prepared) plan.push_back(Plan(p.file.path(), p.target, p.file.fd()));
    const fs::path journalDir = prepared.front().target.parent_path();
    if (const int err = WriteJournal(journalDir, plan))
        return CannotWrite(prepared.front().shown, Reason(err));

    // A signal that would end the program waits until every name is in place
    // (or put back) and the second names are gone; a kill is what the
    // journal is for.
    const SignalsHeldBack held;
    std::vector<Kept> kept(plan.size(), Kept::Nothing);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (const int err = Place(plan[i], kept[i], calls_)) {
            for (std::size_t j = i; j-- > 0;) Undo(plan[j], kept[j], calls_);
            SyncTargetDirectories(plan);
            RemoveJournal(journalDir);
            return CannotWrite(prepared[i].shown, Reason(err));
        }
        prepared[i].file.Keep();
    }
    // The new names on the disk before the journal goes, then the old files.
    SyncTargetDirectories(plan);
    RemoveJournal(journalDir);
    for (const JournalEntry& e : plan)
        if (!e.aside.empty()) ::unlink(e.aside.c_str());
    return model::FsResult::Success();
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
