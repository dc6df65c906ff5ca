#pragma once
// The burning library for the disc's own use: started once, one caller at a
// time, and a drive held for the length of one job.

#include <mutex>
#include <string>

#include "disc/burn_drives.h"

// The library declares itself in this namespace when included from C++.
namespace burn {
struct burn_drive;
struct burn_drive_info;
}  // namespace burn

namespace disc::burning {

using burn::burn_drive;
using burn::burn_drive_info;

// Holds the library for one job: the library keeps drives and messages in
// one global state, so jobs from several threads take turns.
class LibraryTurn {
  public:
    LibraryTurn();
    LibraryTurn(const LibraryTurn&) = delete;
    LibraryTurn& operator=(const LibraryTurn&) = delete;
    // False when the library could not start.
    bool ready() const { return ready_; }

  private:
    std::unique_lock<std::mutex> hold_;
    bool ready_ = false;
};

// One drive, taken for a job and given back at the end (the disc ejected
// when asked). Take it within a LibraryTurn.
class HeldDrive {
  public:
    // `address` as the library takes it: "/dev/sr0", "stdio:/path".
    explicit HeldDrive(const std::string& address);
    ~HeldDrive();
    HeldDrive(const HeldDrive&) = delete;
    HeldDrive& operator=(const HeldDrive&) = delete;

    burn_drive* get() const { return drive_; }
    const burn_drive_info& info() const { return *info_; }
    explicit operator bool() const { return drive_ != nullptr; }
    // Why the drive could not be taken.
    const std::string& error() const { return error_; }
    void ejectAtRelease() { eject_ = true; }

  private:
    burn_drive_info* info_ = nullptr;
    burn_drive* drive_ = nullptr;
    std::string error_;
    bool eject_ = false;
};

// The medium in a drive that is held.
MediumInfo MediumOf(const HeldDrive& drive);

// The library's most serious message since the last call, for a reason
// shown to the author; `fallback` when it left none.
std::string LastMessage(const std::string& fallback);

// Whether the library's messages since the last call hold one of the code
// `refusal`; the others are dropped.
bool Refused(int refusal);

// "YOYODYNE WARP DRIVE": the drive's maker and model as it reports them.
std::string ModelOf(const burn_drive_info& info);

}  // namespace disc::burning
