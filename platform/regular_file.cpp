#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace platform {

std::string TooLargeProblem(std::uint64_t limit) {
    return "it is larger than " + std::to_string(limit >> 20) +
           " MB, far more than a menu definition file holds";
}

namespace {

std::string Reason(int err) { return std::generic_category().message(err); }

// Opens `path` without waiting and makes sure that it is a regular file; the
// descriptor, or -1 with `out.problem` set.
int OpenRegular(const std::filesystem::path& path, WholeFile& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        out.problem = Reason(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        out.problem = Reason(errno);
    else if (S_ISDIR(status.st_mode))
        out.problem = "it is a directory";
    else if (!S_ISREG(status.st_mode))
        out.problem = "it is not a regular file";
    else
        out.size = static_cast<std::uint64_t>(status.st_size);
    if (out.problem.empty()) return fd;
    ::close(fd);
    return -1;
}

// Reads into `out.bytes` until its end or `most` bytes; false with the
// reason when a read fails.
bool ReadUpTo(int fd, std::size_t most, WholeFile& out) {
    std::size_t got = 0;
    out.bytes.resize(std::min<std::uint64_t>(out.size + 1, most));
    while (got < most) {
        if (got == out.bytes.size()) out.bytes.resize(std::min<std::size_t>(got * 2 + 1, most));
        const ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.problem = Reason(errno);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.bytes.resize(got);
    return true;
}

}  // namespace

WholeFile ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit) {
    WholeFile out;
    const int fd = OpenRegular(path, out);
    if (fd < 0) return out;
    // One byte more than the limit tells a file that grew meanwhile.
    if (out.size > limit) {
        out.problem = TooLargeProblem(limit);
    } else if (ReadUpTo(fd, static_cast<std::size_t>(limit) + 1, out)) {
        if (out.bytes.size() > limit)
            out.problem = TooLargeProblem(limit);
        else
            out.ok = true;
    }
    ::close(fd);
    if (!out.ok) out.bytes.clear();
    return out;
}

WholeFile ReadFileStart(const std::filesystem::path& path, std::size_t count) {
    WholeFile out;
    const int fd = OpenRegular(path, out);
    if (fd < 0) return out;
    out.ok = ReadUpTo(fd, count, out);
    ::close(fd);
    if (!out.ok) out.bytes.clear();
    return out;
}

}  // namespace platform
