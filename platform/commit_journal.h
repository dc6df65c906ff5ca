#pragma once
// The journal of a commit: the list of the new contents (temporary files)
// and the names they take, written to the disk before the first name
// changes. A run that ends in the middle of the renames (a kill, a power
// cut) leaves it behind, and the next run that writes in the folder, or
// starts there, finishes that commit before anything else: every new content
// that is still whole takes its name; when one is missing the old files
// are put back instead. Either way the folder holds one whole menu.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_calls.h"

namespace platform {

struct JournalEntry {
    std::filesystem::path temporary;  // the new content until it takes its name
    std::filesystem::path target;
    // The old file's second name while the commit runs; empty when the
    // target did not exist.
    std::filesystem::path aside;
    // The new content's identity, which tells whether the target holds it.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// The journal's name in its folder.
inline constexpr const char* kJournalName = ".plinthar-commit.journal";

// Writes the journal into `dir` and syncs it and the folder. 0 or an errno.
int WriteJournal(const std::filesystem::path& dir, const std::vector<JournalEntry>& entries);

// Syncs every folder that holds a target of `entries`, each once.
void SyncTargetDirectories(const std::vector<JournalEntry>& entries);

// Removes the journal of `dir` and syncs the folder.
void RemoveJournal(const std::filesystem::path& dir);

struct Recovery {
    enum class Outcome { NothingToDo, Completed, PutBack, Failed };
    Outcome outcome = Outcome::NothingToDo;
    std::string problem;  // for Failed: what stopped it; the journal stays
};

// Finishes the commit whose journal lies in `dir`, if any. The caller holds
// the folder's lock, and removes the program's stale temporary files only
// after this, since the journal's contents look just like them.
Recovery FinishInterruptedCommit(const std::filesystem::path& dir,
                                 FileCalls& calls = SystemFileCalls());

}  // namespace platform
