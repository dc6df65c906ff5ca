#pragma once
// The model's file system over the drive table and std::filesystem.

#include "model/file_system.h"
#include "platform/drive_table.h"

namespace platform {

class HostFileSystem : public model::FileSystem {
public:
    explicit HostFileSystem(const DriveTable& drives) : drives_(drives) {}

    std::optional<std::string> FindFile(const std::string& dir, const std::string& name) override;
    bool SameDirectory(const std::string& a, const std::string& b) override;
    std::optional<model::FileIdentity> IdentifyFile(const std::string& path) override;
    model::FsResult CopyFile(const std::string& source, const std::string& destination) override;
    model::FsResult ReplaceFile(const std::string& dir, const std::string& name,
                                const std::string& bytes) override;

private:
    const DriveTable& drives_;
};

}  // namespace platform
