// Reading the start of a file through the drive table: the bitmaps' headers,
// the head of a file the menu would replace, a menu definition to edit.
#include "platform/host_file_system.h"
#include "platform/regular_file.h"

namespace platform {

model::FileHead HostFileSystem::ReadHead(const std::string& path, std::size_t count) {
    model::FileHead head;
    const auto native = drives_.toNative(path);
    if (!native) {
        head.error = "its drive is unknown";
        return head;
    }
    // Only a regular file, opened without waiting: a FIFO or a device named
    // as a bitmap would hang the wizard or never end.
    WholeFile start = ReadFileStart(*native, count);
    if (!start.ok) {
        // In the words the wizard has always used for it.
        head.error = start.problem == "it is a directory" ? "file to open is a directory"
                                                          : std::move(start.problem);
        return head;
    }
    head.size = std::max<std::uint64_t>(start.size, start.bytes.size());
    head.bytes = std::move(start.bytes);
    return head;
}

}  // namespace platform
