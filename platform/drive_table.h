#pragma once
// Drive letters on a system without them. C: is the root of the file system,
// D: the program's directory (the CD being authored), E: onwards mounted
// removable media. Paths in drive-letter form are UTF-8 texts such as "D:\"
// or "D:\SETUP"; directories carry a trailing "\" only at a drive's root.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Drive {
    char letter = 'C';           // upper case
    std::filesystem::path root;  // native directory the drive's root stands for
};

class DriveTable {
  public:
    // `currentDrive` is a letter of `drives`; `currentDirectory` a native
    // directory on it (the working directory).
    DriveTable(std::vector<Drive> drives, char currentDrive,
               const std::filesystem::path& currentDirectory);

    // The table of this machine: C: "/", D: `programDir`, E: onwards the
    // removable media in the mount table; the current drive is D: when
    // `workingDir` lies inside `programDir`, else C:.
    static DriveTable ForHost(const std::filesystem::path& programDir,
                              const std::filesystem::path& workingDir);

    // Mount points of removable media in a mount table (the text of
    // /proc/self/mounts): those under /media, /run/media and /mnt, in the
    // table's order, each once.
    static std::vector<std::filesystem::path> RemovableMounts(std::string_view mountTable);

    const std::vector<Drive>& drives() const { return drives_; }
    const Drive* find(char letter) const;  // case-insensitive; null when unknown

    // A drive whose root is missing or unreadable is not ready.
    bool isReady(char letter) const;

    char currentDrive() const { return current_; }
    // The drive's current directory in drive-letter form: the working
    // directory for the current drive, the root ("E:\") for every other one.
    std::string currentDirectory(char letter) const;

    // "D:\SETUP\X.EXE" -> native path. Accepts "D:" and "D:\" for the root,
    // collapses repeated "\", compares the letter regardless of case. Nothing
    // for an unknown drive or a text that is not in drive-letter form.
    std::optional<std::filesystem::path> toNative(const std::string& drivePath) const;

    // Native path -> drive-letter form, on the drive whose root holds it most
    // closely (D: before C: for the program's directory). Nothing when a name
    // on the way holds a "\", which drive-letter form cannot express.
    std::optional<std::string> toDrivePath(const std::filesystem::path& native) const;

  private:
    std::vector<Drive> drives_;
    char current_;
    std::filesystem::path currentDir_;
};

}  // namespace platform
