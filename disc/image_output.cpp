/*
 * Judges whether a new image may take a given output path. ImageOutputProblem looks at the name
 * itself, turns away what is not a regular file with a single name, then weighs where the file
 * lies (InsideFolder) and what it contains (IsDiscImage). The first reason found comes back as
 * text; an empty string means yes. Nothing is kept between calls, so asking again just before the
 * rename judges the file as it then is.
 */
#include "disc/image_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "disc/disc_kind.h"

namespace disc {

namespace {

// Type 1 (primary), "CD001", version 1.
constexpr char kPrimaryDescriptor[] = {'\x01', 'C', 'D', '0', '0', '1', '\x01'};
constexpr std::size_t kDescriptorBytes = sizeof kPrimaryDescriptor;
// A folder nested deeper than this is taken to lie outside.
constexpr int kMostLevels = 4096;

bool Same(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the folder `dir` is `root` or lies inside it, found by walking up
// through ".." from the folder itself, so that no spelling of its name (a
// link on the way, "..") hides it.
bool InsideFolder(const std::filesystem::path& dir, const struct stat& root) {
    int fd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    bool inside = false;
    for (int level = 0; fd >= 0 && level < kMostLevels; ++level) {
        struct stat here {
        }, up{};
        if (::fstat(fd, &here) != 0) break;
        if (Same(here, root)) {
            inside = true;
            break;
        }
        // The parent is opened through the child's descriptor, so the child can be closed only
        // afterwards.
        const int parent = ::openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = parent;
        // At the top of the file system ".." leads back to the same folder, which ends the walk
        // with the answer no.
        if (fd < 0 || ::fstat(fd, &up) != 0 || Same(up, here)) break;  // "/"
    }
    if (fd >= 0) ::close(fd);
    return inside;
}

std::string NotAFile(mode_t mode) {
    const char* what = S_ISDIR(mode)                    ? "a folder"
                       : S_ISLNK(mode)                  ? "a symbolic link"
                       : S_ISFIFO(mode)                 ? "a FIFO (a named pipe)"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "a special file";
    std::string why = std::string("it is ") + what + ", not a regular file";
    if (S_ISLNK(mode)) why += ": name the file it leads to";
    return why;
}

}  // namespace

bool IsDiscImage(const std::string& path) {
    // O_NOFOLLOW makes a symbolic link fail here, and O_NONBLOCK keeps a FIFO from holding up the
    // open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    char bytes[kDescriptorBytes];
    struct stat st {};
    // A file shorter than 16 * 2048 + 7 = 32,775 bytes gives a short read, and so is no image.
    const bool image = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                       ::pread(fd, bytes, sizeof bytes, static_cast<off_t>(16 * kSector)) ==
                           static_cast<ssize_t>(sizeof bytes) &&
                       std::memcmp(bytes, kPrimaryDescriptor, sizeof bytes) == 0;
    ::close(fd);
    return image;
}

std::string ImageOutputProblem(const std::string& output, const std::string& root) {
    struct stat st {};
    if (::lstat(output.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return std::string("it cannot be examined: ") + std::strerror(errno);
    }
    if (!S_ISREG(st.st_mode)) return NotAFile(st.st_mode);
    if (st.st_nlink > 1)
        return "it has other names (hard links), which would keep the older file: remove "
               "them, or name another file";
    struct stat top {};
    const std::filesystem::path path(output);
    // A bare name such as disc.iso has no parent path and lies in the current folder.
    const bool inside = ::stat(root.c_str(), &top) == 0 &&
                        InsideFolder(path.has_parent_path() ? path.parent_path() : ".", top);
    // Asked before `inside` is used, so that an older image within the CD folder can be replaced,
    // while an empty file is accepted only outside it.
    if (IsDiscImage(output)) return {};
    if (inside) return "it is a file of the CD folder, which the disc holds";
    if (st.st_size == 0) return {};
    return "it is not a disc image, and only an older image is written over";
}

}  // namespace disc
