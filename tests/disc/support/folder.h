#pragma once
// A CD folder in a temporary directory for the disc's tests.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/temp_dir.h"

namespace disc::testing {

class Folder : public platform_test::TempDir {
  public:
    std::string root() const { return path().string(); }

    void write(const std::string& name, const std::string& bytes) const { Write(name, bytes); }

    // A file of `size` bytes that takes no room on disk: a hole.
    void sparse(const std::string& name, std::uint64_t size) const {
        std::filesystem::resize_file(Write(name, ""), size);
    }
};

}  // namespace disc::testing
