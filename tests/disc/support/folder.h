#pragma once
// A CD folder in a temporary directory for the disc's tests.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace disc::testing {

class Folder {
  public:
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "disc_tests-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string root() const { return path_.string(); }

    void write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // A file of `size` bytes that takes no room on disk: a hole.
    void sparse(const std::string& name, std::uint64_t size) const {
        write(name, "");
        std::filesystem::resize_file(path_ / name, size);
    }

  private:
    std::filesystem::path path_;
};

}  // namespace disc::testing
