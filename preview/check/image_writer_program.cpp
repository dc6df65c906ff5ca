/*
 * Looks for an executable writer in the running program's own directory, then in the module
 * directory relative to it.
 */
#include "preview/check/image_writer_program.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace preview {

std::string ImageWriterProgram() {
    constexpr const char* kWriter = "plinthar-image-writer";
    std::error_code error;
    // A link that cannot be read leaves `program` empty instead of throwing, and the search is
    // then skipped.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path installed = program.parent_path() / PLINTHAR_MODULE_DIR;
    if (!program.empty())
        for (const std::filesystem::path& dir : {program.parent_path(), installed}) {
            const std::filesystem::path writer = dir / kWriter;
            if (::access(writer.c_str(), X_OK) == 0) return writer.string();
        }
    return (installed / kWriter).lexically_normal().string();
}

}  // namespace preview
