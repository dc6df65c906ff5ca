#pragma once
// The burn: a disc image written to the disc in a drive, read back and
// compared with the image. No toolkit: a window runs it on a worker thread,
// told of the progress through a callback and stopped through a flag. The
// library serves one job at a time: a listing of the drives or a look at a
// medium (burn_drives.h) waits for a burn under way, so run those off the
// window's thread too.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "disc/burn_drives.h"

namespace disc {

enum class BurnStage { Writing, Verifying };

struct BurnRequest {
    std::string drive;  // the drive's address: "/dev/sr0", "stdio:/path/disc.iso"
    // An open, readable image file, read whole from its start (its offset
    // is moved); it stays open.
    int image = -1;
    bool verify = true;
    bool eject = false;  // eject the disc at the end, whatever the outcome
    // Told of the bytes done so far of the stage and of the whole, on the
    // thread that runs BurnImage, a few times a second.
    std::function<void(BurnStage stage, std::uint64_t done, std::uint64_t total)> progress;
    // Set from any thread to stop: the disc is left incomplete.
    const std::atomic<bool>* cancel = nullptr;
    // Between the writing and the reading back, on the burn's thread; for
    // tests to change what was written.
    std::function<void()> afterWriting;
};

enum class BurnOutcome {
    Burnt,         // written, and read back the same when verified
    Refused,       // the medium cannot take the image; nothing written
    Cancelled,     // stopped on request
    Failed,        // the writing failed
    VerifyFailed,  // written, but what was read back differs or cannot be read
};

struct BurnResult {
    BurnOutcome outcome = BurnOutcome::Failed;
    std::string reason;     // why not, for the author
    bool touched = false;   // whether anything reached the disc
    bool complete = false;  // whether the whole image did (a verify may still fail)
    std::uint64_t bytes = 0;
    MediumInfo medium;  // as found before the burn
};

// Burns the image to the drive's medium after refusing a medium that cannot
// take it (MediumRefusal), then verifies when asked.
BurnResult BurnImage(const BurnRequest& request);

struct VerifyResult {
    bool same = false;
    bool cancelled = false;
    std::string reason;  // where the disc differs, or why it cannot be read
};

// Reads the first bytes of the medium in `drive`, as many as `image` (an open
// file) holds, and compares them with it; ejects the disc after when asked.
VerifyResult VerifyDisc(const std::string& drive, int image,
                        const std::function<void(std::uint64_t, std::uint64_t)>& progress = {},
                        const std::atomic<bool>* cancel = nullptr, bool eject = false);

}  // namespace disc
