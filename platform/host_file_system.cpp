#include "platform/host_file_system.h"

#include <fcntl.h>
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

std::variant<Target, model::FsResult> ResolveTarget(const fs::path& named, const std::string& shown,
                                                    const DriveTable& drives) {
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
    auto resolved = ResolveTarget(named, shown, drives_);
    if (auto* refused = std::get_if<model::FsResult>(&resolved)) return std::move(*refused);
    const Target& target = std::get<Target>(resolved);
    const fs::path dir = target.path.parent_path();

    if (std::find(swept_.begin(), swept_.end(), dir) == swept_.end()) {
        RemoveStaleTemporaryFiles(dir);
        swept_.push_back(dir);
    }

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
    swept_.clear();
    holding_ = false;
}

model::FsResult HostFileSystem::CommitChanges() {
    if (!holding_) return model::FsResult::Success();
    std::vector<Prepared> prepared = std::move(prepared_);
    DiscardChanges();

    // Every content on the disk before any name changes.
    for (const Prepared& p : prepared) {
        if (::fsync(p.file.fd()) != 0) return CannotWrite(p.shown, Reason(errno));
    }

    // Then the renames. Each replaced file keeps a second name until all are
    // done, so that a rename that fails can put back the ones before it. A
    // file system without hard links gives no second name: such a file
    // cannot be put back, which only matters when a later rename fails.
    struct Replaced {
        fs::path target;
        TemporaryFile old;
        bool existed;
    };
    // A signal that would end the program waits until every name is in place
    // (or put back) and the second names are gone.
    const SignalsHeldBack held;
    std::vector<Replaced> done;
    for (Prepared& p : prepared) {
        Replaced r{p.target, TemporaryFile(), false};
        struct stat status {};
        r.existed = ::lstat(p.target.c_str(), &status) == 0;
        if (r.existed) r.old.CreateLink(p.target, p.target.parent_path());
        if (::rename(p.file.path().c_str(), p.target.c_str()) != 0) {
            const int err = errno;
            for (auto it = done.rbegin(); it != done.rend(); ++it) {
                if (it->old.exists()) {
                    if (::rename(it->old.path().c_str(), it->target.c_str()) == 0) it->old.Keep();
                } else if (!it->existed) {
                    ::unlink(it->target.c_str());
                }
            }
            return CannotWrite(p.shown, Reason(err));
        }
        p.file.Keep();
        done.push_back(std::move(r));
    }

    // And the new names on the disk. A directory that cannot be synced (some
    // file systems refuse it) leaves nothing to undo: the files are in place.
    std::vector<fs::path> dirs;
    for (const Replaced& r : done) {
        const fs::path dir = r.target.parent_path();
        if (std::find(dirs.begin(), dirs.end(), dir) != dirs.end()) continue;
        dirs.push_back(dir);
        const Descriptor d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (d.get() >= 0) ::fsync(d.get());
    }
    return model::FsResult::Success();  // the second names go with `done`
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
