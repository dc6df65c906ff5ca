/*
 * Lists the burners through libburn and describes the medium in one of them, turning the library's
 * status, profile and drive role into a MediumInfo. ListDrives and InspectMedium each take a
 * LibraryTurn before their first library call and keep it until they return; MediumOf works on a
 * drive its caller already holds. MediumRefusal and MediumSummary read only the MediumInfo, so
 * they need neither the turn nor the drive.
 */
#include "disc/burn_drives.h"

#include <libburn/libburn.h>
#include <time.h>

#include "disc/burn_library.h"
#include "disc/disc_kind.h"

namespace disc {

using namespace burn;  // the library's declarations

namespace {

// The library's drive roles that matter here.
constexpr int kRealDrive = 1;
// Compared in MediumOf with what burn_drive_get_drive_role returns; a role without a constant here
// counts as readable but not erasable.
constexpr int kWriteOnlyFile = 3;
constexpr int kReadOnlyFile = 4;
constexpr int kWriteOnlyRandomFile = 5;

void Pause() {
    const timespec tenth{0, 100'000'000};
    nanosleep(&tenth, nullptr);
}

// The state once the drive has made up its mind: a disc just loaded
// reports "not ready" for a while.
burn_disc_status SettledStatus(burn_drive* drive) {
    burn_disc_status status = burn_disc_get_status(drive);
    // At most 100 pauses of a tenth of a second, about ten seconds; a drive still unready after
    // that goes back as it is, and StateOf makes it Unsuitable.
    for (int tries = 0; status == BURN_DISC_UNREADY && tries < 100; ++tries) {
        Pause();
        status = burn_disc_get_status(drive);
    }
    return status;
}

MediumState StateOf(burn_disc_status status) {
    switch (status) {
        case BURN_DISC_BLANK:
            return MediumState::Blank;
        case BURN_DISC_EMPTY:
            return MediumState::Empty;
        case BURN_DISC_APPENDABLE:
            return MediumState::Appendable;
        case BURN_DISC_FULL:
            return MediumState::Full;
        default:
            return MediumState::Unsuitable;
    }
}

}  // namespace

DriveList ListDrives() {
    const burning::LibraryTurn turn;
    DriveList list;
    if (!turn.ready()) return {{}, "the burning library could not start"};
    burn_drive_info* infos = nullptr;
    unsigned int count = 0;
    // burn_drive_scan returns 0 while the scan is still running, so it is called again after a
    // pause; a negative result is a failure.
    int r = 0;
    while ((r = burn_drive_scan(&infos, &count)) == 0) Pause();
    if (r < 0) return {{}, burning::LastMessage("the drives could not be listed")};
    for (unsigned int i = 0; i < count; ++i) {
        char address[BURN_DRIVE_ADR_LEN] = {};
        // A drive without a readable address is left out, since nothing could name it to the burn.
        if (burn_drive_get_adr(&infos[i], address) <= 0) continue;
        list.drives.push_back({address, burning::ModelOf(infos[i])});
    }
    // Forgotten, not released: listing takes no drive away from anyone.
    for (unsigned int i = 0; i < count; ++i) burn_drive_info_forget(&infos[i], 0);
    // The array goes only after each entry is forgotten; the list keeps strings of its own.
    burn_drive_info_free(infos);
    return list;
}

// A drive that could not be taken leaves the state at NoDrive, with the reason in `error`.
MediumInfo burning::MediumOf(const HeldDrive& drive) {
    MediumInfo medium;
    if (!drive) {
        medium.error = drive.error();
        return medium;
    }
    medium.model = burning::ModelOf(drive.info());
    medium.state = StateOf(SettledStatus(drive.get()));
    int profile = 0;
    char name[80] = {};
    // Without a known profile the type stays empty, and MediumSummary says "disc" instead.
    if (burn_disc_get_profile(drive.get(), &profile, name) == 1) medium.type = name;
    const int role = burn_drive_get_drive_role(drive.get());
    medium.readOnly = role == kReadOnlyFile;
    // The role overrides the state: a read-only file is not writable even when the library calls
    // it blank.
    medium.writable = !medium.readOnly && (medium.state == MediumState::Blank ||
                                           medium.state == MediumState::Appendable);
    medium.readable = role != kWriteOnlyFile && role != kWriteOnlyRandomFile;
    medium.erasable = role == kRealDrive && burn_disc_erasable(drive.get()) != 0;
    if (medium.writable) {
        const off_t space = burn_disc_available_space(drive.get(), nullptr);
        // off_t is signed, and a negative figure cast directly would become an enormous size; it
        // turns into 0, which MediumRefusal reports as no room.
        medium.space = space > 0 ? static_cast<std::uint64_t>(space) : 0;
    }
    return medium;
}

MediumInfo InspectMedium(const std::string& address) {
    const burning::LibraryTurn turn;
    if (!turn.ready()) {
        MediumInfo medium;
        medium.error = "the burning library could not start";
        return medium;
    }
    // The temporary HeldDrive lives until MediumOf has returned and is destroyed before `turn`, so
    // the drive is never held outside the turn.
    return burning::MediumOf(burning::HeldDrive(address));
}

// The first obstacle found is the one reported. Read-only comes before the state, because such a
// file can be in any state; past the switch only a blank medium remains.
std::string MediumRefusal(const MediumInfo& m, std::uint64_t bytes, bool verify) {
    if (m.readOnly) return "the file cannot be written: it, or the place it is in, is read-only";
    switch (m.state) {
        case MediumState::NoDrive:
            return m.error;
        case MediumState::Empty:
            return "there is no disc in the drive";
        case MediumState::Unsuitable:
            return "the disc in the drive can be neither written nor read";
        case MediumState::Full:
            return m.erasable ? "the disc is written and closed; blank it first"
                              : "the disc is written and closed, or can only be read";
        case MediumState::Appendable:
            // An image is made to start at the disc's first sector: as a later
            // session it would not be found.
            return "the disc already holds data; use a blank disc" +
                   std::string(m.erasable ? " or blank this one first" : "");
        case MediumState::Blank:
            break;
    }
    if (!m.writable) return "the drive cannot write this disc";
    // Tested apart from the size, since with `bytes` 0 the comparison below would let a full
    // medium through.
    if (m.space == 0) return "the disc has no room left";
    // An image that fills the medium exactly is accepted: with 737,280,000 bytes free, that size
    // passes and one byte more is refused.
    if (bytes > m.space)
        return "the image is " + GroupedNumber(bytes) + " bytes; the disc holds " +
               GroupedNumber(m.space);
    if (verify && !m.readable) return "what is written cannot be read back to verify it";
    return {};
}

std::string MediumSummary(const MediumInfo& m) {
    std::string type = m.type.empty() ? "disc" : m.type;
    if (m.readOnly) return "read-only " + type;
    switch (m.state) {
        case MediumState::NoDrive:
            return "no drive: " + m.error;
        case MediumState::Empty:
            return "no disc";
        case MediumState::Blank:
            return "blank " + type + ", " + GroupedNumber(m.space) + " bytes free";
        case MediumState::Appendable:
            return "appendable " + type + ", " + GroupedNumber(m.space) + " bytes free";
        case MediumState::Full:
            return "closed " + type + (m.erasable ? " (rewritable)" : "");
        case MediumState::Unsuitable:
            return "unusable " + type;
    }
    // Each enumerator has returned above; this serves a value outside the enumeration.
    return type;
}

}  // namespace disc
