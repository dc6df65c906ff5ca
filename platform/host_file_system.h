#pragma once
// The model's file system over the drive table and POSIX calls.

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/file_system.h"
#include "platform/commit_journal.h"
#include "platform/drive_table.h"
#include "platform/file_calls.h"
#include "platform/folder_lock.h"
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
// In a folder where only a file's owner may replace it (the sticky bit), a
// file of another user is refused before anything is made.
//
// While changes are held back, each folder written holds this run's lock
// (see FolderLock) until they are committed or discarded: a second run
// waits a moment, then is refused and changes nothing. The commit lists its
// files in a journal before the first rename (see commit_journal.h), and
// the first change in a folder finishes a commit that a killed run left
// there. On a file system without hard links the old files are renamed
// aside rather than linked, so that a failed rename can still put every
// one back. A target reached through a link lies in another folder, which
// has a journal (and a lock) of its own. Once every name is in place, a
// fault of the disk (a folder that cannot be synced, a file that cannot be
// removed) is told in the success's note, and what is left keeps the lock's
// file as its mark, so that the next start sweeps it.
class HostFileSystem : public model::FileSystem {
  public:
    explicit HostFileSystem(const DriveTable& drives, FileCalls& calls = SystemFileCalls());
    ~HostFileSystem() override;
    HostFileSystem(const HostFileSystem&) = delete;
    HostFileSystem& operator=(const HostFileSystem&) = delete;

    // In host_file_read.cpp.
    model::FileHead ReadHead(const std::string& path, std::size_t count) override;
    std::optional<std::string> FindFile(const std::string& dir, const std::string& name) override;
    std::vector<std::string> ListFileNames(const std::string& dir) override;
    std::string LookUpProblem(const std::string& dir, const std::string& name) override;
    bool SameDirectory(const std::string& a, const std::string& b) override;
    std::optional<model::FileIdentity> IdentifyFile(const std::string& path) override;
    model::FsResult CopyFile(const std::string& source, const std::string& destination) override;
    model::FsResult ReplaceFile(const std::string& dir, const std::string& name,
                                const std::string& bytes) override;
    // The same for a file named natively, which every message names as given.
    model::FsResult ReplaceNativeFile(const std::filesystem::path& file, const std::string& bytes);

    // While changes are held back, every content waits in its temporary
    // file, open and locked. Preparing the first file in a directory removes
    // the temporary files that an ended run left there.
    void BeginChanges() override;
    model::FsResult CommitChanges() override;
    void DiscardChanges() override;
    // Takes the folder's lock (and finishes an interrupted commit there) at
    // once, for a run that reads the folder before it prepares anything.
    model::FsResult HoldFolder(const std::string& dir) override;

    // At a start: finishes a commit that an ended run left in directory
    // `dir`, and sweeps what a run killed there left (HoldFolder, then
    // nothing changed). Where no run left a journal or a lock file, nothing
    // is done at all; a live holder of the lock is not waited for.
    struct Interrupted {
        model::FsResult result;
        // The directory holds a journal that was not acted on (the result
        // says why): SetJournalAside lets the author go on.
        bool canSetAside = false;
    };
    Interrupted FinishInterruptedChanges(const std::string& dir);

    // Keeps the journal of directory `dir` under a visible name of its own,
    // given as `keptAs` (drive-letter form), so that Finish can write there
    // again.
    model::FsResult SetJournalAside(const std::string& dir, std::string& keptAs);

    // How long a second run waits for the lock of a folder.
    static constexpr std::chrono::milliseconds kLockPatience{2000};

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
    // The lock of `dir`, an interrupted commit there finished and its stale
    // temporary files removed, once per set of changes.
    model::FsResult EnterFolder(const std::filesystem::path& dir, const std::string& shown,
                                std::chrono::milliseconds patience);
    struct FolderPart;
    // The journal entries of the prepared contents, folder by folder, and
    // where each content's entry is (folder, entry).
    model::FsResult Plan(std::vector<Prepared>& prepared, std::vector<FolderPart>& parts,
                         std::vector<std::pair<std::size_t, std::size_t>>& where);
    // Puts every prepared content in place, or none.
    model::FsResult PutInPlace(std::vector<Prepared>& prepared);
    // After the last rename: the names synced, the journals and the old
    // files removed, and any fault of the disk in the result's note.
    model::FsResult Finished(std::vector<FolderPart>& parts);
    // Runs one change by itself when no changes are held back.
    template <typename Change>
    model::FsResult Apply(Change change);

    const DriveTable& drives_;
    FileCalls& calls_;
    bool holding_ = false;
    std::vector<Prepared> prepared_;
    std::vector<FolderLock> locks_;
    bool leaveMarks_ = false;     // the locks' files stay as marks when let go
    std::string refusedJournal_;  // why the last journal found was not acted on
};

// ReplaceNativeFile for a program that speaks no drive letters: a host of
// no drive at all, so that nothing is named in drive-letter form.
model::FsResult ReplaceFileAtPath(const std::filesystem::path& file, const std::string& bytes);

}  // namespace platform
