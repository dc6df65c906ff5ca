#pragma once
// The file system as the model sees it. Paths are in drive-letter form and
// UTF-8; the host layer translates them to native paths. Tests inject faults
// through this interface.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model {

struct FsResult {
    bool ok = true;
    std::string error;  // why it failed, for the author; empty on success
    // On success, what the author should still be told: what the disk
    // refused once the changes were in place. Empty when nothing was.
    std::string note;

    static FsResult Success() { return {}; }
    static FsResult Failure(std::string why) { return {false, std::move(why), {}}; }
};

// Which file a path reaches: two paths with the same identity reach one file,
// whatever their texts (links, other letter case, two drives over one folder).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The first bytes of a file and its whole size, or why it cannot be read.
struct FileHead {
    std::string bytes;
    std::uint64_t size = 0;  // at least bytes.size()
    std::string error;       // empty when read

    bool ok() const { return error.empty(); }
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Up to `count` bytes from the start of the file at `path` (a full path),
    // and the file's size; a file too short gives what it holds.
    virtual FileHead ReadHead(const std::string& path, std::size_t count) = 0;

    // The name under which directory `dir` holds exactly `name` (never a
    // wildcard match), or nothing when it holds no such file.
    virtual std::optional<std::string> FindFile(const std::string& dir,
                                                const std::string& name) = 0;

    // The names of the regular files in `dir`, in no particular order; none
    // when it cannot be read. A file system that cannot list (a test's fake)
    // lists nothing unless it overrides this.
    virtual std::vector<std::string> ListFileNames(const std::string& dir) {
        (void)dir;
        return {};
    }

    // Why directory `dir` could not tell whether it holds `name`, for the
    // author: a look-up that failed (an input/output error, a loop of
    // links) is not an absent file. Empty when the look-up gave an answer.
    virtual std::string LookUpProblem(const std::string& /*dir*/, const std::string& /*name*/) {
        return {};
    }

    // Whether two directory texts name the same directory on disk.
    virtual bool SameDirectory(const std::string& a, const std::string& b) = 0;

    // The identity of the regular file at `path` (a full path, links
    // followed), or nothing when there is no such file or it cannot be
    // examined.
    virtual std::optional<FileIdentity> IdentifyFile(const std::string& path) = 0;

    // Copies the file `source` (a full path) to `destination` (a full path),
    // replacing it. A failed copy leaves an existing destination unchanged.
    virtual FsResult CopyFile(const std::string& source, const std::string& destination) = 0;

    // Writes `bytes` as the whole content of `dir` "\" `name`, creating or
    // replacing it. A failed write leaves an existing file unchanged.
    virtual FsResult ReplaceFile(const std::string& dir, const std::string& name,
                                 const std::string& bytes) = 0;

    // Changes that land together or not at all. After BeginChanges, CopyFile
    // and ReplaceFile prepare each new content beside its destination and
    // change no destination; CommitChanges then puts every one in place, and
    // DiscardChanges, like a commit that fails, removes what was prepared
    // and leaves every destination as it was. A file system that holds
    // nothing on disk (a test's fake) may apply each change at once: these
    // do nothing unless overridden.
    virtual void BeginChanges() {}
    virtual FsResult CommitChanges() { return FsResult::Success(); }
    virtual void DiscardChanges() {}
    // After BeginChanges: keeps every other writer out of directory `dir`
    // until the changes are committed or discarded. A failure (another run
    // writes there) leaves everything as it was.
    virtual FsResult HoldFolder(const std::string& /*dir*/) { return FsResult::Success(); }
};

// Joins a directory and a name with one "\" between them.
inline std::string JoinPath(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '\\') return dir + name;
    return dir + "\\" + name;
}

}  // namespace model
