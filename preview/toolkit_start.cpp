#include "preview/toolkit_start.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace preview {

namespace {

// Beside the program first, so that a build runs its own module; then where
// an installation puts it, relative to the program's folder.
void* OpenModule(std::string& problem) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    for (const std::filesystem::path& dir :
         {program.parent_path(), program.parent_path() / PLINTHAR_MODULE_DIR}) {
        if (program.empty()) break;
        const std::filesystem::path module = dir / kToolkitModule;
        if (!std::filesystem::exists(module, error)) continue;
        if (void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
        problem = ::dlerror();
        return nullptr;
    }
    problem = std::string(kToolkitModule) + " is not installed beside the program nor in " +
              (program.parent_path() / PLINTHAR_MODULE_DIR).lexically_normal().string();
    return nullptr;
}

}  // namespace

int RunWithToolkit(char** argv, PreviewOptions& options) {
    std::string problem;
    void* handle = OpenModule(problem);
    auto entry = handle ? reinterpret_cast<ToolkitEntry>(::dlsym(handle, kToolkitEntry)) : nullptr;
    if (!entry) {
        if (handle) problem = ::dlerror();
        std::fprintf(stderr, "plinthar-preview: cannot start the toolkit: %s\n", problem.c_str());
        return 1;
    }
    // Never closed: the toolkit's threads and exit handlers live in it.
    return entry(argv, &options);
}

}  // namespace preview
