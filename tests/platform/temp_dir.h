/*
 * Names a random directory under the system's temporary path, creates it on construction and
 * deletes the tree on destruction, so paths taken from a TempDir must not be used after it. Write
 * and Mkdir fill the tree, making missing parents; Entries and ReadAll take any path, which lets a
 * test compare a directory before and after an action.
 */
#pragma once
// A fresh directory for one test, removed with everything in it afterwards.

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

namespace platform_test {

class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        const auto base = std::filesystem::temp_directory_path();
        // create_directory returns false for a name that already exists, so a clash draws another
        // number; a real failure throws and ends the loop.
        for (;;) {
            path_ = base / ("plinthar-test-" + std::to_string(rd()));
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~TempDir() {
        // The error_code overloads report errors here instead of throwing, which a destructor must
        // not do.
        std::error_code ec;
        // Restore write access first, or removal fails under a non-root user.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream is flushed and closed at the end of this statement, before the caller
        // gets the path.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::filesystem::path Mkdir(const std::string& relative) const {
        auto dir = path_ / relative;
        std::filesystem::create_directories(dir);
        return dir;
    }

  private:
    std::filesystem::path path_;
};

// Every name in a directory, hidden ones included: a leftover temporary file
// shows up here.
inline std::set<std::string> Entries(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

inline std::string ReadAll(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace platform_test
