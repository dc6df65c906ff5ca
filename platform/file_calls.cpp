#include "platform/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int FileCalls::Link(const char* existing, const char* name) {
    return ::link(existing, name) == 0 ? 0 : errno;
}

int FileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to) == 0 ? 0 : errno;
}

int FileCalls::RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
    // A file system that cannot refuse a replacement by itself: look first.
    // The name is a fresh random one, so nothing else races for it.
    if (::access(to, F_OK) == 0) return EEXIST;
    return Rename(from, to);
}

uid_t FileCalls::EffectiveUser() { return ::geteuid(); }

void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FileCalls& SystemFileCalls() {
    static FileCalls calls;
    return calls;
}

}  // namespace platform
