#include "disc/disc_burner.h"

#include <libburn/libburn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "disc/burn_library.h"
#include "disc/disc_kind.h"

namespace disc {

using namespace burn;  // the library's declarations

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

struct SourceFree {
    void operator()(burn_source* s) const { burn_source_free(s); }
};
using Source = std::unique_ptr<burn_source, SourceFree>;

// One data track of the whole image in one closed session: what the
// library writes, owning its parts.
class DiscLayout {
  public:
    DiscLayout()
        : disc_(burn_disc_create()), session_(burn_session_create()), track_(burn_track_create()) {
        burn_disc_add_session(disc_, session_, BURN_POS_END);
        burn_track_define_data(track_, 0, 0, 1, BURN_MODE1);
        burn_session_add_track(session_, track_, BURN_POS_END);
    }
    ~DiscLayout() {
        burn_track_free(track_);
        burn_session_free(session_);
        burn_disc_free(disc_);
    }
    DiscLayout(const DiscLayout&) = delete;
    DiscLayout& operator=(const DiscLayout&) = delete;

    bool setSource(burn_source* source) {
        return burn_track_set_source(track_, source) == BURN_SOURCE_OK;
    }
    burn_disc* disc() const { return disc_; }

  private:
    burn_disc* disc_;
    burn_session* session_;
    burn_track* track_;
};

struct OptsFree {
    void operator()(burn_write_opts* o) const { burn_write_opts_free(o); }
};

// The image read from its start; null when it cannot be. Straight from the
// file: the library's own buffer keeps the drive fed from a local file, and
// a fifo between them only slows the burn down (several times, measured).
Source ImageSource(int image, std::uint64_t bytes, std::string& error) {
    const int fd = ::dup(image);
    if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        if (fd >= 0) ::close(fd);
        error = "the image cannot be read";
        return nullptr;
    }
    // The source closes its descriptor when freed.
    Source file(burn_fd_source_new(fd, -1, static_cast<off_t>(bytes)));
    if (!file) {
        ::close(fd);
        error = burning::LastMessage("the image cannot be read");
    }
    return file;
}

// Waits for the library's writing thread to end, telling the progress and
// passing on a cancel. Whether anything was written.
bool FollowWriting(burn_drive* drive, const BurnRequest& r, std::uint64_t bytes, bool& cancelled) {
    bool touched = false;
    cancelled = false;
    burn_progress p{};
    for (;;) {
        const burn_drive_status status = burn_drive_get_status(drive, &p);
        if (status == BURN_DRIVE_IDLE) break;
        if (status != BURN_DRIVE_SPAWNING && status != BURN_DRIVE_GRABBING) touched = true;
        if (status == BURN_DRIVE_WRITING && p.sectors > 0 && r.progress) {
            const std::uint64_t done = static_cast<std::uint64_t>(p.sector) * kSector;
            r.progress(BurnStage::Writing, done < bytes ? done : bytes, bytes);
        }
        if (r.cancel && r.cancel->load() && !cancelled) {
            cancelled = true;
            burn_drive_cancel(drive);
        }
        std::this_thread::sleep_for(kPoll);
    }
    return touched;
}

// A file that stands in for a drive is made empty before it is written, as
// a disc is blank: what a burn that did not end leaves is then plainly
// shorter than the image, never the image's start over older bytes.
std::string BlankStandIn(const std::string& address) {
    const std::string prefix = "stdio:";
    if (address.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string path = address.substr(prefix.size());
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return {};
    if (::truncate(path.c_str(), 0) == 0) return {};
    return path + ": " + std::strerror(errno);
}

// Starts the library's writing thread. The library refuses a new write
// while the thread of one just cancelled is still ending, though the drive
// already reports that it is idle: the start is tried again for a while.
bool StartWriting(burn_write_opts* opts, burn_disc* disc) {
    constexpr int kStillBusy = 0x00020102;  // "A drive operation is still going on"
    constexpr int kTries = 300;             // at kRetry: half a minute
    constexpr auto kRetry = std::chrono::milliseconds(100);
    for (int i = 0; i < kTries; ++i) {
        burning::Refused(kStillBusy);  // what earlier jobs left
        burn_disc_write(opts, disc);
        if (!burning::Refused(kStillBusy)) return true;
        std::this_thread::sleep_for(kRetry);
    }
    return false;
}

// Writes the image to the held drive; `result` tells how it went.
void Write(burn_drive* drive, const BurnRequest& r, BurnResult& result) {
    std::string error;
    const Source source = ImageSource(r.image, result.bytes, error);
    DiscLayout layout;
    if (!source || !layout.setSource(source.get())) {
        result.outcome = BurnOutcome::Failed;
        result.reason = error.empty() ? "the image cannot be read" : error;
        return;
    }
    const std::unique_ptr<burn_write_opts, OptsFree> opts(burn_write_opts_new(drive));
    burn_write_opts_set_multi(opts.get(), 0);  // closed: a menu disc is complete
    burn_write_opts_set_underrun_proof(opts.get(), 1);
    char reasons[BURN_REASONS_LEN] = {};
    if (burn_write_opts_auto_write_type(opts.get(), layout.disc(), reasons, 0) == BURN_WRITE_NONE) {
        result.outcome = BurnOutcome::Refused;
        result.reason = "the drive cannot write this disc: " + std::string(reasons);
        return;
    }
    if (!StartWriting(opts.get(), layout.disc())) {
        result.outcome = BurnOutcome::Failed;
        result.reason = "the drive is still busy with the burn before";
        return;
    }
    bool cancelled = false;
    result.touched = FollowWriting(drive, r, result.bytes, cancelled);
    if (burn_drive_wrote_well(drive) && !cancelled) {
        result.outcome = BurnOutcome::Burnt;
        result.complete = true;
        if (r.progress) r.progress(BurnStage::Writing, result.bytes, result.bytes);
        return;
    }
    result.outcome = cancelled ? BurnOutcome::Cancelled : BurnOutcome::Failed;
    result.reason = cancelled ? "cancelled" : burning::LastMessage("the writing failed");
}

}  // namespace

BurnResult BurnImage(const BurnRequest& r) {
    BurnResult result;
    struct stat st {};
    if (r.image < 0 || ::fstat(r.image, &st) != 0 || st.st_size <= 0) {
        result.reason = "the image cannot be read";
        return result;
    }
    result.bytes = static_cast<std::uint64_t>(st.st_size);
    {
        const burning::LibraryTurn turn;
        if (!turn.ready()) {
            result.reason = "the burning library could not start";
            return result;
        }
        burning::HeldDrive drive(r.drive);
        result.medium = burning::MediumOf(drive);
        result.reason = MediumRefusal(result.medium, result.bytes, r.verify);
        if (!result.reason.empty()) {
            result.outcome = BurnOutcome::Refused;
            return result;
        }
        if (r.cancel && r.cancel->load()) {
            result.outcome = BurnOutcome::Cancelled;
            result.reason = "cancelled";
            return result;
        }
        result.reason = BlankStandIn(r.drive);
        if (!result.reason.empty()) return result;
        Write(drive.get(), r, result);
        if (r.eject && (result.outcome != BurnOutcome::Burnt || !r.verify)) drive.ejectAtRelease();
    }
    if (result.outcome != BurnOutcome::Burnt || !r.verify) return result;

    if (r.afterWriting) r.afterWriting();
    const auto progress = [&r](std::uint64_t done, std::uint64_t total) {
        if (r.progress) r.progress(BurnStage::Verifying, done, total);
    };
    const VerifyResult verified = VerifyDisc(r.drive, r.image, progress, r.cancel, r.eject);
    if (!verified.same) {
        result.outcome = verified.cancelled ? BurnOutcome::Cancelled : BurnOutcome::VerifyFailed;
        result.reason = verified.reason;
    }
    return result;
}

}  // namespace disc
