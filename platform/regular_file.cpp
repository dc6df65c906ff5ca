#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

namespace {

std::string Reason(int err) { return std::generic_category().message(err); }

std::string TooLarge(std::uint64_t limit) {
    return "it is larger than " + std::to_string(limit >> 20) +
           " MB, far more than a menu definition file holds";
}

}  // namespace

WholeFile ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit) {
    WholeFile out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        out.problem = Reason(errno);
        return out;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        out.problem = Reason(errno);
    } else if (S_ISDIR(status.st_mode)) {
        out.problem = "it is a directory";
    } else if (!S_ISREG(status.st_mode)) {
        out.problem = "it is not a regular file";
    } else if (static_cast<std::uint64_t>(status.st_size) > limit) {
        out.problem = TooLarge(limit);
    } else {
        // One byte more than the limit tells a file that grew meanwhile.
        out.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
        std::size_t got = 0;
        for (;;) {
            if (got == out.bytes.size())
                out.bytes.resize(std::min<std::uint64_t>(got * 2, limit + 1));
            if (got > limit) {
                out.problem = TooLarge(limit);
                break;
            }
            const ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.problem = Reason(errno);
                break;
            }
            if (n == 0) {
                out.bytes.resize(got);
                out.ok = true;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (!out.ok) out.bytes.clear();
    return out;
}

}  // namespace platform
