#pragma once
// The model's file system over the drive table and POSIX calls.

#include <filesystem>
#include <string>
#include <vector>

#include "model/file_system.h"
#include "platform/drive_table.h"
#include "platform/temporary_files.h"

namespace platform {

// Every new content goes to a temporary file beside the file it replaces and
// takes that file's name by a rename, after it was synced to the disk: a
// reader, a crash or a power cut sees the old file or the whole new one,
// never a part. The directory is synced after the rename, so that the new
// name lasts too.
//
// A destination that is a symbolic link to a file keeps its link: the file
// it names is replaced, in that file's own directory, as editors do. A link
// to a directory is refused like a directory, and so is a link that names
// nothing (a dangling one): writing would create a file somewhere the
// author never chose, and replacing the link would lose it.
//
// A file that the running user may not write (asked of the system, so that
// owners, groups and ACLs count) or whose owner-write bit is clear (which
// root would otherwise pass) is refused as read-only; a directory that the
// user may not write cannot take the temporary file, and the failure says so.
class HostFileSystem : public model::FileSystem {
  public:
    explicit HostFileSystem(const DriveTable& drives) : drives_(drives) {}
    ~HostFileSystem() override;
    HostFileSystem(const HostFileSystem&) = delete;
    HostFileSystem& operator=(const HostFileSystem&) = delete;

    // In host_file_read.cpp.
    model::FileHead ReadHead(const std::string& path, std::size_t count) override;
    std::optional<std::string> FindFile(const std::string& dir, const std::string& name) override;
    bool SameDirectory(const std::string& a, const std::string& b) override;
    std::optional<model::FileIdentity> IdentifyFile(const std::string& path) override;
    model::FsResult CopyFile(const std::string& source, const std::string& destination) override;
    model::FsResult ReplaceFile(const std::string& dir, const std::string& name,
                                const std::string& bytes) override;

    // While changes are held back, every content waits in its temporary
    // file, open and locked. Preparing the first file in a directory removes
    // the temporary files that an ended run left there.
    void BeginChanges() override;
    model::FsResult CommitChanges() override;
    void DiscardChanges() override;

  private:
    struct Prepared {
        TemporaryFile file;
        // The file it replaces: the destination, or the file its link names.
        std::filesystem::path target;
        std::filesystem::path key;  // the target with every link on the way resolved
        std::string shown;          // the destination as the author knows it
    };

    // Prepares a new content for `named`; `fill` writes it into an open file.
    template <typename Fill>
    model::FsResult Prepare(const std::filesystem::path& named, const std::string& shown,
                            Fill fill);
    // Runs one change by itself when no changes are held back.
    template <typename Change>
    model::FsResult Apply(Change change);

    const DriveTable& drives_;
    bool holding_ = false;
    std::vector<Prepared> prepared_;
    std::vector<std::filesystem::path> swept_;
};

}  // namespace platform
