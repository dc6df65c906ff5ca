/*
 * Judges the program's directory by name, then contents, then write permission; a directory named
 * "bin" is rejected without touching the disk.
 */
#include "platform/cd_folder.h"

#include <unistd.h>

#include <system_error>

namespace platform {

namespace fs = std::filesystem;

bool StandsInCdFolder(const fs::path& programDir) {
    fs::path dir = programDir.lexically_normal();
    // "/opt/bin/" has an empty last component; its parent path "/opt/bin" ends in "bin".
    if (!dir.has_filename()) dir = dir.parent_path();
    if (dir.filename() == "bin") return false;
    std::error_code ec;
    if (fs::is_directory(dir / "CMakeFiles", ec)) return false;
    return ::access(dir.c_str(), W_OK) == 0;
}

fs::path DefaultCdFolder(const fs::path& programDir, const fs::path& workingDir) {
    return StandsInCdFolder(programDir) ? programDir : workingDir;
}

}  // namespace platform
