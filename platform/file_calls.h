#pragma once
// The few system calls that put a commit's files in place, behind one small
// interface: tests replace one of them to act out a file system without hard
// links, a user who may not replace a file, a disk that fails to remove a
// file or to sync a folder, or a program ended between two renames. Every
// name is a plain name in the folder open as `dir`, so that no call reaches
// outside it or through a symbolic link on the way.

#include <sys/types.h>

#include <filesystem>

namespace platform {

class FileCalls {
  public:
    virtual ~FileCalls() = default;
    // Each returns 0, or the errno of the failure.
    virtual int Link(int dir, const char* existing, const char* name);
    virtual int Rename(int dir, const char* from, const char* to);
    // A rename that fails with EEXIST rather than replace `to`.
    virtual int RenameNoReplace(int dir, const char* from, const char* to);
    // Removes a name; a symbolic link goes itself, never what it names.
    virtual int Unlink(int dir, const char* name);
    // Puts the folder's names on the disk. A file system that refuses to
    // sync a directory (some do) gives 0: nothing is left to do there.
    virtual int SyncDirectory(int dir);
    virtual uid_t EffectiveUser();
};

// The system's own calls.
FileCalls& SystemFileCalls();

// An open descriptor, closed with its owner; -1 when the open failed (errno
// then tells why).
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The folder `dir` open for the *at calls.
Descriptor OpenFolder(const std::filesystem::path& dir);

}  // namespace platform
