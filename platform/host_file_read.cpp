// Reading the start of a file through the drive table: the bitmaps' headers,
// the head of a file the menu would replace, a menu definition to edit.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host_file_system.h"

namespace platform {

model::FileHead HostFileSystem::ReadHead(const std::string& path, std::size_t count) {
    model::FileHead head;
    const auto native = drives_.toNative(path);
    if (!native) {
        head.error = "its drive is unknown";
        return head;
    }
    const int fd = ::open(native->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        head.error = std::strerror(errno);
        return head;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (known && S_ISDIR(info.st_mode)) {
        // In the words the wizard has always used for it.
        ::close(fd);
        head.error = "file to open is a directory";
        return head;
    }
    head.bytes.resize(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, head.bytes.data() + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            head.error = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    head.bytes.resize(got);
    const std::uint64_t stated =
        known ? static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0)) : 0;
    head.size = std::max<std::uint64_t>(stated, got);
    return head;
}

}  // namespace platform
