#pragma once
// One writer at a time in a folder: a run that changes files there holds an
// exclusive lock on a hidden lock file in it, and removes the file when it
// lets go, so that the folder keeps nothing of it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>

namespace platform {

class FolderLock {
  public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock() { Release(); }

    // Takes the lock of `dir`, waiting up to `patience` for another holder
    // to let go. 0; EWOULDBLOCK when another holder kept it all that time;
    // or the errno of the failure (a folder that cannot be written; EEXIST
    // when something other than a regular file stands at the lock's name).
    // The name is never followed through a link, and nothing but a regular
    // file there is opened.
    int Acquire(const std::filesystem::path& dir, std::chrono::milliseconds patience);
    void Release();
    // Lets go but leaves the lock's file: the mark that a run left files
    // behind it could not remove, which the next start sees and sweeps.
    void ReleaseLeavingMark();

    bool held() const { return fd_ >= 0; }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    void Let(bool removeFile);

    int fd_ = -1;
    std::filesystem::path dir_;
};

// The name of the lock file in a folder.
inline constexpr const char* kFolderLockName = ".plinthar.lock";

// What stands at the lock's name in `dir`, as seen by `user`: for telling
// the author why the lock could not be taken.
enum class LockName { Nothing, OwnFile, OthersFile, Link, Folder, Special };
LockName WhatStandsAtLockName(const std::filesystem::path& dir, uid_t user);

}  // namespace platform
