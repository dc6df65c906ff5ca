// The reading back of a burnt disc and its comparison with the image.
#include <fcntl.h>
#include <libburn/libburn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "disc/burn_library.h"
#include "disc/disc_burner.h"
#include "disc/disc_kind.h"

namespace disc {

using namespace burn;  // the library's declarations

namespace {

// Pieces of a size that keeps the reads few; a multiple of the sector.
constexpr std::size_t kPiece = std::size_t{1} << 20;
// Not to retry a failed piece sector by sector, nor to queue its messages:
// the first bad piece ends the verify.
constexpr int kReadQuietly = 2 | 4;

// Reads through pread at explicit offsets, so the descriptor's own position neither matters nor
// moves. A short read is continued: if 1,000,000 of 1,048,576 bytes arrive, the next call asks for
// 48,576 at at + 1,000,000. End of file before size bytes counts as failure.
bool ReadImage(int image, char* into, std::size_t size, std::uint64_t at) {
    for (std::size_t got = 0; got < size;) {
        const ssize_t n = ::pread(image, into + got, size - got, static_cast<off_t>(at + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::string Differs(std::uint64_t at) {
    return "the disc differs from the image at byte " + GroupedNumber(at) + " (sector " +
           GroupedNumber(at / kSector) + ")";
}

// Compares piece by piece; the result.
VerifyResult Compare(burn_drive* drive, int image, std::uint64_t bytes,
                     const std::function<void(std::uint64_t, std::uint64_t)>& progress,
                     const std::atomic<bool>* cancel) {
    std::vector<char> disc(kPiece);
    std::vector<char> wanted(kPiece);
    for (std::uint64_t at = 0; at < bytes;) {
        if (cancel && cancel->load()) return {false, true, "cancelled"};
        // The last piece is cut to what remains: an image of 2,621,440 bytes is read as two pieces
        // of 1,048,576 and one of 524,288.
        const std::size_t size =
            static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, bytes - at));
        off_t count = 0;
        // On failure count tells how many bytes were read before the bad spot, so a piece at
        // 1,048,576 with 4,096 good bytes is reported as byte 1,052,672.
        if (burn_read_data(drive, static_cast<off_t>(at), disc.data(), static_cast<off_t>(size),
                           &count, kReadQuietly) <= 0)
            return {false, false,
                    "the disc cannot be read at byte " +
                        GroupedNumber(at + static_cast<std::uint64_t>(std::max<off_t>(count, 0)))};
        if (!ReadImage(image, wanted.data(), size, at))
            return {false, false, std::string("the image cannot be read: ") + std::strerror(errno)};
        if (std::memcmp(disc.data(), wanted.data(), size) != 0) {
            // The search stops at size, as beyond it a shorter last piece leaves bytes of the
            // piece before in the buffers.
            const auto diff =
                std::mismatch(disc.begin(), disc.begin() + static_cast<long>(size), wanted.begin());
            return {false, false,
                    Differs(at + static_cast<std::uint64_t>(diff.first - disc.begin()))};
        }
        at += size;
        if (progress) progress(at, bytes);
    }
    return {true, false, {}};
}

}  // namespace

// Must not be called by a thread that holds a LibraryTurn: it takes its own, and the mutex is not
// recursive. BurnImage therefore ends its writing turn first.
VerifyResult VerifyDisc(const std::string& address, int image,
                        const std::function<void(std::uint64_t, std::uint64_t)>& progress,
                        const std::atomic<bool>* cancel, bool eject) {
    struct stat st {};
    if (image < 0 || ::fstat(image, &st) != 0) return {false, false, "the image cannot be read"};
    const auto bytes = static_cast<std::uint64_t>(st.st_size);
    ::posix_fadvise(image, 0, 0, POSIX_FADV_SEQUENTIAL);
    const burning::LibraryTurn turn;
    if (!turn.ready()) return {false, false, "the burning library could not start"};
    // Declared after turn and so destroyed before it: the drive is released while the library is
    // still held.
    burning::HeldDrive drive(address);
    if (!drive) return {false, false, drive.error()};
    // Set before the checks below, so the disc is ejected however the verify ends from here on, a
    // mismatch or a cancel included.
    if (eject) drive.ejectAtRelease();
    const MediumInfo medium = burning::MediumOf(drive);
    if (!medium.readable) return {false, false, "what is written cannot be read back"};
    if (medium.state == MediumState::Empty) return {false, false, "there is no disc in the drive"};
    return Compare(drive.get(), image, bytes, progress, cancel);
}

}  // namespace disc
