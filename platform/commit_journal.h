#pragma once
// The journal of a commit: the list of the new contents (temporary files)
// and the names they take, written to the disk before the first name
// changes. A run that ends in the middle of the renames (a kill, a power
// cut) leaves it behind, and the next run that writes in the folder, or
// starts there, finishes that commit before anything else: when every new
// content is still whole it takes its name; when one is missing or changed
// the old files are put back instead. Either way the folder holds one whole
// menu.
//
// A folder may come from anyone (a colleague, an archive, a stick), and so
// may a journal in it. A journal holds plain names of its own folder only,
// and knows each new content by its size and checksum, so that a folder
// moved or copied after a kill is completed in itself and nowhere else.
// A journal that is unreadable, of another version, or that names anything
// else (a path, a way up, a control character, a temporary or second name
// not of the program's own naming) is not acted on at all: the author is
// told, and may set it aside.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_calls.h"

namespace platform {

// One file of a commit; every name is a plain name in the journal's folder.
struct JournalEntry {
    std::string temporary;  // the new content until it takes its name
    std::string target;
    // The old file's second name while the commit runs; empty when the
    // target did not exist.
    std::string aside;
    // The new content, which tells whether a file holds it.
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
};

// The journal's name in its folder.
inline constexpr const char* kJournalName = ".plinthar-commit.journal";

// The size and checksum of the content of the open file `fd`, read from its
// start. 0 or an errno.
int MeasureContent(int fd, std::uint64_t& size, std::uint64_t& checksum);

// Writes the journal into the folder `dir` (open as `folder`) and syncs it
// and the folder. 0 or an errno.
int WriteJournal(const std::filesystem::path& dir, int folder,
                 const std::vector<JournalEntry>& entries, FileCalls& calls = SystemFileCalls());

// Removes the journal of the open folder and syncs the folder. 0 or the
// errno of the removal (none when there was no journal).
int RemoveJournal(int folder, FileCalls& calls = SystemFileCalls());

struct Recovery {
    enum class Outcome {
        NothingToDo,
        Completed,
        PutBack,
        // The journal cannot be trusted: nothing in the folder was changed.
        NotActedOn,
        // An action on the folder failed part way; the journal stays.
        Failed,
    };
    Outcome outcome = Outcome::NothingToDo;
    // For NotActedOn and Failed: what is wrong, as the end of a sentence
    // that names the journal ("it is damaged ...").
    std::string problem;
};

// Finishes the commit whose journal lies in `dir`, if any. The caller holds
// the folder's lock, and removes the program's stale temporary files only
// after this, since the journal's contents look just like them.
Recovery FinishInterruptedCommit(const std::filesystem::path& dir,
                                 FileCalls& calls = SystemFileCalls());

// Renames the journal of `dir` to a visible name of its own that no file
// holds yet, "plinthar-commit-journal-set-aside-N.txt", for the author to
// look at; `keptAs` is that name. 0 or an errno.
int SetJournalAside(const std::filesystem::path& dir, std::string& keptAs,
                    FileCalls& calls = SystemFileCalls());

}  // namespace platform
