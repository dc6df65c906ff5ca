#pragma once
// Every reader of a CD folder reads it through here: each folder once,
// through a descriptor of the folder above it, its entries stated without
// following links. It holds the one rule for what never goes on the disc:
// the program's own hidden files (the folder's lock, the commit journal,
// the temporaries) and the files named to it by identity (the image being
// written).

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace disc {

// Whether `name` is one of the program's own hidden files, which never go
// on the disc.
bool IsProgramFileName(std::string_view name);

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// Device and inode of `path`, links followed; nothing when there is no such file.
std::vector<FileIdentity> IdentitiesOf(const std::vector<std::string>& paths);

struct CdFolderEntry {
    std::string name;
    struct stat st;  // the entry itself, a link not followed
};

// One folder of the CD, read at once: the entries that go on the disc, in
// name order (bytes), "." and ".." left out.
class CdFolder {
  public:
    // The CD's root, a native directory, leaving out `excluded` wherever it lies.
    static CdFolder OpenRoot(const std::string& root, std::vector<FileIdentity> excluded = {});
    // The folder `entry` of this folder (one of its entries).
    CdFolder Open(const CdFolderEntry& entry) const;

    CdFolder(CdFolder&& other) noexcept;
    CdFolder& operator=(CdFolder&& other) noexcept;
    CdFolder(const CdFolder&) = delete;
    CdFolder& operator=(const CdFolder&) = delete;
    ~CdFolder();

    // 0, or the errno of the folder that could not be opened or read.
    int error() const { return error_; }
    // On the disc, from its root, names joined by "/": "" for the root, "SETUP/DOCS".
    const std::string& path() const { return path_; }
    // The folder's native path.
    const std::string& native() const { return native_; }
    // How many folders lie above it: 0 for the root.
    int depth() const { return depth_; }
    // An open descriptor of the folder (for *at calls on its entries), -1 on error.
    int fd() const { return fd_; }
    const std::vector<CdFolderEntry>& entries() const { return entries_; }
    // The path on the disc of one of its entries.
    std::string PathOf(const CdFolderEntry& entry) const;
    // The native path of one of its entries, for calls that take a path.
    std::string NativePathOf(const CdFolderEntry& entry) const;

  private:
    CdFolder() = default;
    void Read(int fd);

    int fd_ = -1;
    int error_ = 0;
    int depth_ = 0;
    std::string native_;
    std::string path_;
    std::vector<CdFolderEntry> entries_;
    std::vector<FileIdentity> excluded_;
};

}  // namespace disc
