#pragma once
// The CD folder a program works on when its command line names none. A copy
// of the program that an author put into a CD folder works on that folder,
// its own; an installed program, or one run from its build, works on the
// working directory, as a command-line tool does.

#include <filesystem>

namespace platform {

// Whether a program whose file lies in `programDir` stands in a CD folder:
// not when the directory is an installation's bin directory (named "bin"),
// a build's output directory (it holds "CMakeFiles"), or a directory the
// user may not write, where no menu could be made.
bool StandsInCdFolder(const std::filesystem::path& programDir);

// `programDir` when the program stands in a CD folder, else `workingDir`.
std::filesystem::path DefaultCdFolder(const std::filesystem::path& programDir,
                                      const std::filesystem::path& workingDir);

}  // namespace platform
