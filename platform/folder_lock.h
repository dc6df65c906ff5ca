#pragma once
// One writer at a time in a folder: a run that changes files there holds an
// exclusive lock on a hidden lock file in it, and removes the file when it
// lets go, so that the folder keeps nothing of it.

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
    // or the errno of the failure (a folder that cannot be written).
    int Acquire(const std::filesystem::path& dir, std::chrono::milliseconds patience);
    void Release();

    bool held() const { return fd_ >= 0; }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    int fd_ = -1;
    std::filesystem::path dir_;
};

// The name of the lock file in a folder.
inline constexpr const char* kFolderLockName = ".plinthar.lock";

}  // namespace platform
