#pragma once
// The program's temporary files: hidden files of one naming, made beside the
// files that they are to replace. Each is removed when the program is ended
// by SIGTERM, SIGINT or SIGHUP while it exists, and one that a crash or a
// power cut left behind is removed by a later run.

#include <filesystem>
#include <string_view>

namespace platform {

// The two namings of the program's temporary files: a Finish's staged files,
// and a disc image, whose name also carries the writer's process id, so that
// a sweep of the image's folder never takes a running writer's file for a
// leftover, nor touches what a Finish holds there.
enum class TemporaryKind { Staged, Image };

class TemporaryFile {
  public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    ~TemporaryFile() { Remove(); }

    // Creates a new, empty file of the program's naming in `dir`, open for
    // writing (and reading back, to measure what was written) and locked
    // for as long as it stays open, so that no other run takes it for a
    // leftover. 0, or the errno of the failure.
    int Create(const std::filesystem::path& dir, TemporaryKind kind = TemporaryKind::Staged);

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }
    bool exists() const { return !path_.empty(); }

    // The file was renamed to its final name: closes it and stops watching.
    void Keep();
    // Removes and closes the file; nothing when there is none.
    void Remove();

  private:
    void Forget();

    int fd_ = -1;
    int slot_ = -1;
    std::filesystem::path path_;
};

// While one lives, SIGTERM, SIGINT and SIGHUP wait: such a signal ends the
// program when the last one is gone. It spans the renames that put several
// files in place, so that a signal never leaves some of them done.
class SignalsHeldBack {
  public:
    SignalsHeldBack();
    ~SignalsHeldBack();
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;
};

// A new name of the program's temporary naming in `dir`, not yet made: a
// commit names the second names of its old files before it makes them, so
// that its journal can list them.
std::filesystem::path NewTemporaryName(const std::filesystem::path& dir);

// Whether `name` is of the program's temporary naming, of either kind.
bool IsTemporaryFileName(std::string_view name);

// Removes from `dir` every file of the program's temporary naming that no
// running program holds open; an image temporary only once its writer is
// gone too. Files that cannot be examined stay.
void RemoveStaleTemporaryFiles(const std::filesystem::path& dir);

// Removes from `dir` the image temporaries whose writer is gone: no running
// program holds them open and their process no longer runs. A Finish's
// files stay.
void RemoveStaleImageTemporaryFiles(const std::filesystem::path& dir);

}  // namespace platform
