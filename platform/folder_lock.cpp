#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform {

namespace fs = std::filesystem;

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_), dir_(std::move(other.dir_)) {
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        dir_ = std::move(other.dir_);
        other.fd_ = -1;
    }
    return *this;
}

namespace {

// The file was removed under us: try again at once. (EAGAIN is EWOULDBLOCK.)
constexpr int kRemoved = -1;

// One try: 0 with `fd` holding the lock, EWOULDBLOCK, kRemoved, or an errno.
int TryOnce(const fs::path& file, int& fd) {
    // Opening a device or a pipe may do something by itself: only a regular
    // file is opened, and one that replaced it in the meantime is let go.
    struct stat before {};
    if (::lstat(file.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return EEXIST;
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return errno == ELOOP ? EEXIST : errno;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        fd = -1;
        return err == EWOULDBLOCK ? EWOULDBLOCK : err;
    }
    // The holder before us removes the file as it lets go: a lock on a file
    // that no longer has the name locks nothing that others see.
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) == 0 && !S_ISREG(opened.st_mode)) {
        ::close(fd);
        fd = -1;
        return EEXIST;
    }
    if (::lstat(file.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino)
        return 0;
    ::close(fd);
    fd = -1;
    return kRemoved;
}

}  // namespace

int FolderLock::Acquire(const fs::path& dir, std::chrono::milliseconds patience) {
    Release();
    const fs::path file = dir / kFolderLockName;
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const int err = TryOnce(file, fd_);
        if (err == 0) {
            dir_ = dir;
            return 0;
        }
        if (err == kRemoved) continue;
        if (err != EWOULDBLOCK) return err;
        if (std::chrono::steady_clock::now() >= until) return EWOULDBLOCK;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void FolderLock::Release() { Let(true); }

void FolderLock::ReleaseLeavingMark() { Let(false); }

void FolderLock::Let(bool removeFile) {
    if (fd_ < 0) return;
    // Removed while still locked, so that no one takes the name's lock
    // between the removal and the unlock.
    if (removeFile) ::unlink((dir_ / kFolderLockName).c_str());
    ::close(fd_);
    fd_ = -1;
    dir_.clear();
}

LockName WhatStandsAtLockName(const fs::path& dir, uid_t user) {
    struct stat status {};
    if (::lstat((dir / kFolderLockName).c_str(), &status) != 0) return LockName::Nothing;
    if (S_ISLNK(status.st_mode)) return LockName::Link;
    if (S_ISDIR(status.st_mode)) return LockName::Folder;
    if (!S_ISREG(status.st_mode)) return LockName::Special;
    return status.st_uid == user ? LockName::OwnFile : LockName::OthersFile;
}

}  // namespace platform
