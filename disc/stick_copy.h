#pragma once
// A CD folder copied to a USB stick: refused before a byte is copied when
// the stick's file system cannot hold it, copied with progress and a stop
// flag, flushed to the device, then read back and compared. No toolkit: a
// window runs it on a worker thread.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace disc {

// A removable medium mounted on this system.
struct Stick {
    std::filesystem::path mount;  // its mount point
    std::string fileSystem;       // the mount table's type: "vfat", "exfat", "ext4"
    std::uint64_t capacity = 0;   // bytes in all
    std::uint64_t available = 0;  // bytes free for an ordinary user
};

// The removable media of the mount table text (/proc/self/mounts): those
// under /media, /run/media and /mnt, as the drive table finds them, each
// with its type, and its sizes from statvfs.
std::vector<Stick> SticksOf(std::string_view mountTable);
// Those of this system.
std::vector<Stick> ListSticks();

// Whether the file system type names FAT (vfat, msdos), which holds no
// file of 4 GiB or more.
bool IsFat(std::string_view fileSystem);
// Whether its names follow Windows' rules (FAT, exFAT, NTFS).
bool HasWindowsNames(std::string_view fileSystem);

// Why Windows' file systems cannot hold `name` (one name, UTF-8); empty
// when they can.
std::string WindowsNameProblem(std::string_view name);

struct StickCopyRequest {
    std::string root;    // native: the CD folder, copied whole
    std::string target;  // native: the folder on the stick that receives it
    // The stick's file system as the mount table names it; its rules apply.
    std::string fileSystem;
    std::uint64_t available = 0;     // bytes free on the stick
    std::uint64_t blockSize = 4096;  // what a file takes at least, rounded up to it
    // An autorun.inf to write at the target (the folder holds none); empty: none.
    std::string autorun;
    // Told of the bytes done so far and of the whole, copying and then
    // reading back.
    std::function<void(bool verifying, std::uint64_t done, std::uint64_t total)> progress;
    const std::atomic<bool>* cancel = nullptr;  // set from any thread to stop
};

enum class StickOutcome { Copied, Refused, Cancelled, Failed, VerifyFailed };

struct StickCopyResult {
    StickOutcome outcome = StickOutcome::Failed;
    // With Refused: every reason, one a sentence; otherwise at most one.
    std::vector<std::string> reasons;
    std::uint64_t bytes = 0;  // of the files copied
    int files = 0;
};

// The request filled in for the stick `target` lies on (statvfs and the
// mount table's type of the mount holding it).
void DescribeTarget(StickCopyRequest& request);

// Every reason the stick cannot take the folder: a file of 4 GiB or more on
// FAT, a name Windows' file systems cannot hold, two names that differ only
// in letter case, a symbolic link (FAT and exFAT hold none), a name the
// target holds already, too little room. Empty when it can.
std::vector<std::string> StickRefusals(const StickCopyRequest& request);

// Refuses (StickRefusals), then copies the folder (the program's own hidden
// files left out), flushes every file and folder to the device and reads
// every file back to compare. On cancel or failure what was copied is
// removed again: the stick is left as it was.
StickCopyResult CopyToStick(const StickCopyRequest& request);

}  // namespace disc
