#pragma once
// The few system calls that put a commit's files in place, behind one small
// interface: tests replace one of them to act out a file system without hard
// links, a user who may not replace a file, or a program ended between two
// renames.

#include <sys/types.h>

#include <filesystem>

namespace platform {

class FileCalls {
  public:
    virtual ~FileCalls() = default;
    // Each returns 0, or the errno of the failure.
    virtual int Link(const char* existing, const char* name);
    virtual int Rename(const char* from, const char* to);
    // A rename that fails with EEXIST rather than replace `to`.
    virtual int RenameNoReplace(const char* from, const char* to);
    virtual uid_t EffectiveUser();
};

// The system's own calls.
FileCalls& SystemFileCalls();

// Puts a directory's names on the disk; a file system that refuses to sync
// a directory (some do) leaves nothing to do.
void SyncDirectory(const std::filesystem::path& dir);

}  // namespace platform
