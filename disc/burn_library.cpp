/*
 * Gives one caller at a time the use of libburn, holds a drive for that turn, and makes readable
 * reasons from the library's message queue. A LibraryTurn comes first: it locks the mutex, starts
 * the library and empties the queue, and a HeldDrive is then built inside it. LastMessage and
 * Refused both drain that one queue, so whichever is called first takes the messages from the
 * other.
 */
#include "disc/burn_library.h"

#include <libburn/libburn.h>

#include <cstring>

namespace disc::burning {

using namespace burn;  // the library's declarations

namespace {

std::mutex gTurns;

// The library speaks only through its queue, read into the reasons; it
// prints nothing of its own.
bool Start() {
    // The first outcome is kept, a failure too, so a failed start is not tried again in this
    // process.
    static const bool started = [] {
        if (burn_initialize() == 0) return false;
        char never[] = "NEVER";
        char queued[] = "SORRY";
        char prefix[] = "";
        burn_msgs_set_severities(queued, never, prefix);
        // A stdio: file that cannot be written is a read-only medium, not
        // a medium that fails part-way.
        burn_allow_drive_role_4(1 | 2);
        return true;
    }();
    return started;
}

std::string Trimmed(const char* text, std::size_t size) {
    // strnlen bounds the read when a field is filled to its end without a NUL.
    std::string s(text, strnlen(text, size));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

LibraryTurn::LibraryTurn() : hold_(gTurns), ready_(Start()) {
    if (ready_) LastMessage({});  // what an earlier job left is not this job's
}

HeldDrive::HeldDrive(const std::string& address) {
    std::string copy = address;
    const int r = burn_drive_scan_and_grab(&info_, copy.data(), 1);
    if (r == 1) {
        // info_ stays allocated because info() reads it while the drive is held; the destructor
        // frees it after the release.
        drive_ = info_[0].drive;
        return;
    }
    if (info_) burn_drive_info_free(info_);
    info_ = nullptr;
    error_ = LastMessage(r == 0 ? "no such drive" : "the drive cannot be used");
}

HeldDrive::~HeldDrive() {
    if (!drive_) return;
    burn_drive_release(drive_, eject_ ? 1 : 0);
    burn_drive_info_free(info_);
}

std::string LastMessage(const std::string& fallback) {
    std::string worst;
    int worstSeverity = -1;
    for (;;) {
        int code = 0;
        int osErrno = 0;
        int severity = 0;
        char text[BURN_MSGS_MESSAGE_LEN];
        char severityName[80];
        char minimum[] = "ALL";
        if (burn_msgs_obtain(minimum, &code, text, &osErrno, severityName) <= 0) break;
        // A later message of equal severity replaces the earlier one.
        if (burn_text_to_sev(severityName, &severity, 0) > 0 && severity >= worstSeverity) {
            worstSeverity = severity;
            worst = text;
            if (osErrno != 0) worst += std::string(": ") + std::strerror(osErrno);
        }
    }
    return worst.empty() ? fallback : worst;
}

bool Refused(int refusal) {
    bool found = false;
    for (;;) {
        int code = 0;
        int osErrno = 0;
        char text[BURN_MSGS_MESSAGE_LEN];
        char severityName[80];
        char minimum[] = "ALL";
        if (burn_msgs_obtain(minimum, &code, text, &osErrno, severityName) <= 0) break;
        // No early exit on a match: the queue must end up empty, so that StartWriting's check
        // after a write does not see older messages.
        found = found || code == refusal;
    }
    return found;
}

std::string ModelOf(const burn_drive_info& info) {
    std::string model = Trimmed(info.vendor, sizeof info.vendor);
    const std::string product = Trimmed(info.product, sizeof info.product);
    if (!model.empty() && !product.empty()) model += ' ';
    return model + product;
}

}  // namespace disc::burning
