/*
 * Lists a CD folder into memory in one go and opens its subfolders relative to its own descriptor.
 * A walk starts with OpenRoot and goes down through Open, which needs an entry of that same
 * folder; both leave the listing to Read, which filters and sorts. A failure is kept in the
 * returned folder, so error() tells an empty folder from an unreadable one. Each folder owns its
 * descriptor, and a parent has to stay alive until its subfolders have been opened.
 */
#include "disc/cd_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/commit_journal.h"
#include "platform/folder_lock.h"
#include "platform/temporary_files.h"

namespace disc {

bool IsProgramFileName(std::string_view name) {
    return name == platform::kFolderLockName || name == platform::kJournalName ||
           platform::IsTemporaryFileName(name);
}

std::vector<FileIdentity> IdentitiesOf(const std::vector<std::string>& paths) {
    std::vector<FileIdentity> out;
    for (const std::string& path : paths) {
        struct stat st {};
        // A path that cannot be stated is skipped, so results cannot be matched to paths by
        // position.
        if (::stat(path.c_str(), &st) == 0)
            out.push_back(
                {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)});
    }
    return out;
}

CdFolder CdFolder::OpenRoot(const std::string& root, std::vector<FileIdentity> excluded) {
    CdFolder folder;
    folder.native_ = root;
    folder.excluded_ = std::move(excluded);
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        folder.error_ = errno;
    else
        folder.Read(fd);
    return folder;
}

CdFolder CdFolder::Open(const CdFolderEntry& entry) const {
    CdFolder folder;
    folder.native_ = NativePathOf(entry);
    folder.path_ = PathOf(entry);
    folder.depth_ = depth_ + 1;
    // Handed down so that an excluded file is left out at every depth.
    folder.excluded_ = excluded_;
    // Never through a link, and only the folder that was listed: one put in
    // its place since is not read.
    const int fd =
        ::openat(fd_, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
        folder.error_ = errno;
    } else if (::fstat(fd, &st) != 0 || st.st_dev != entry.st.st_dev ||
               st.st_ino != entry.st.st_ino) {
        folder.error_ = ESTALE;
        ::close(fd);
    } else {
        folder.Read(fd);
    }
    return folder;
}

// The source is left with -1, so its destructor does not close the descriptor that moved.
CdFolder::CdFolder(CdFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      error_(other.error_),
      depth_(other.depth_),
      native_(std::move(other.native_)),
      path_(std::move(other.path_)),
      entries_(std::move(other.entries_)),
      excluded_(std::move(other.excluded_)) {}

CdFolder& CdFolder::operator=(CdFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        depth_ = other.depth_;
        native_ = std::move(other.native_);
        path_ = std::move(other.path_);
        entries_ = std::move(other.entries_);
        excluded_ = std::move(other.excluded_);
    }
    return *this;
}

CdFolder::~CdFolder() {
    if (fd_ >= 0) ::close(fd_);
}

// Lists the folder through a second descriptor, so that `fd` stays open for
// the calls on its entries once the listing is closed.
void CdFolder::Read(int fd) {
    // Owned from here on, so the destructor closes it even when the listing fails.
    fd_ = fd;
    const int listing = ::dup(fd);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!dir) {
        // Saved before the close, which may change errno.
        error_ = errno;
        if (listing >= 0) ::close(listing);
        return;
    }
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart;
        // entries read before an error are kept.
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            error_ = errno;
            break;
        }
        const std::string_view name = e->d_name;
        if (name == "." || name == ".." || IsProgramFileName(name)) continue;
        CdFolderEntry entry{std::string(name), {}};
        // One that went away since the listing is no longer there to take.
        if (::fstatat(fd, e->d_name, &entry.st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Compared by identity rather than name, so a second hard link to an excluded file is left
        // out as well.
        const bool excluded =
            std::any_of(excluded_.begin(), excluded_.end(), [&entry](const FileIdentity& id) {
                return id.device == static_cast<std::uint64_t>(entry.st.st_dev) &&
                       id.inode == static_cast<std::uint64_t>(entry.st.st_ino);
            });
        if (!excluded) entries_.push_back(std::move(entry));
    }
    ::closedir(dir);
    // readdir promises no order; sorting by bytes puts "B" before "a" and does not depend on the
    // locale.
    std::sort(entries_.begin(), entries_.end(),
              [](const CdFolderEntry& a, const CdFolderEntry& b) { return a.name < b.name; });
}

std::string CdFolder::PathOf(const CdFolderEntry& entry) const {
    // The root's own path is empty, so SETUP gets no leading slash and DOCS below it becomes
    // SETUP/DOCS.
    return path_.empty() ? entry.name : path_ + '/' + entry.name;
}

std::string CdFolder::NativePathOf(const CdFolderEntry& entry) const {
    std::string path = native_;
    // A root of "/" gives "/SETUP", not "//SETUP".
    if (!path.ends_with('/')) path += '/';
    path += entry.name;
    return path;
}

}  // namespace disc
