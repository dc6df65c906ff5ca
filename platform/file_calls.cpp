/*
 * Wraps the Linux directory-relative calls so that success is 0 and failure the errno, and owns
 * the folder descriptor they work on.
 */
#include "platform/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int FileCalls::Link(int dir, const char* existing, const char* name) {
    // With no flags, a symbolic link at `existing` is linked itself, not followed.
    return ::linkat(dir, existing, dir, name, 0) == 0 ? 0 : errno;
}

int FileCalls::Rename(int dir, const char* from, const char* to) {
    return ::renameat(dir, from, dir, to) == 0 ? 0 : errno;
}

int FileCalls::RenameNoReplace(int dir, const char* from, const char* to) {
    if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    // Only a missing flag or system call leads to the fallback; EEXIST, for one, is returned as it
    // is.
    if (err != EINVAL && err != ENOSYS) return err;
    // A file system that cannot refuse a replacement by itself: look first.
    // The name is a fresh one, so nothing else races for it.
    struct stat status {};
    // Not following links makes a dangling link at `to` count as taken.
    if (::fstatat(dir, to, &status, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    // Virtual, so a replaced Rename also sees this fallback.
    return Rename(dir, from, to);
}

int FileCalls::Unlink(int dir, const char* name) {
    return ::unlinkat(dir, name, 0) == 0 ? 0 : errno;
}

int FileCalls::SyncDirectory(int dir) {
    if (::fsync(dir) == 0) return 0;
    const int err = errno;
    return err == EINVAL || err == EROFS || err == ENOTSUP ? 0 : err;
}

uid_t FileCalls::EffectiveUser() { return ::geteuid(); }

FileCalls& SystemFileCalls() {
    static FileCalls calls;
    return calls;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        // Otherwise both destructors would close the same number, which may by then belong to
        // another file.
        other.fd_ = -1;
    }
    return *this;
}

Descriptor OpenFolder(const std::filesystem::path& dir) {
    return Descriptor(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace platform
