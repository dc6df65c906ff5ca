/*
 * Funnels the messages of libisofs into one object per piece of work. The first use initialises
 * the library exactly once, even with several threads, and sets its queue to hold warnings and
 * worse; making an IsofsMessages drops older messages, and each Take drains the queue into an
 * error or warnings. The queue belongs to the whole library, so two pieces of work at once would
 * take each other's messages.
 */
#include "disc/isofs_library.h"

#define LIBISOFS_WITHOUT_LIBBURN yes
#include <libisofs/libisofs.h>

#include <mutex>

namespace disc {

namespace {

int Severity(const char* name) {
    int rank = 0;
    iso_text_to_sev(const_cast<char*>(name), &rank);
    return rank;
}

}  // namespace

void InitIsofs() {
    static std::once_flag once;
    std::call_once(once, [] {
        iso_init();
        char queued[] = "WARNING";
        char printed[] = "NEVER";
        char prefix[] = "";
        iso_set_msgs_severities(queued, printed, prefix);
        // The library would otherwise turn every other character into "_"
        // in a locale that is not UTF-8.
        char utf8[] = "UTF-8";
        iso_set_local_charset(utf8, 0);
    });
}

IsofsMessages::IsofsMessages() {
    InitIsofs();
    char never[] = "NEVER";
    int code = 0, image = 0;
    char text[ISO_MSGS_MESSAGE_LEN];
    char severity[80];
    // Asking for at least "NEVER" makes the library discard everything below it.
    iso_obtain_msgs(never, &code, &image, text, severity);
}

bool IsofsMessages::Take() {
    static const int kError = Severity("SORRY");
    char least[] = "WARNING";
    int code = 0, image = 0;
    char text[ISO_MSGS_MESSAGE_LEN];
    char severity[80];
    while (iso_obtain_msgs(least, &code, &image, text, severity) == 1) {
        if (Severity(severity) >= kError) {
            if (error_.empty()) error_ = text;
        } else if (warnings_.size() < kKept) {
            warnings_.emplace_back(text);
        } else {
            ++more_;
        }
    }
    // The error is not cleared, so later calls return false too.
    return error_.empty();
}

std::vector<std::string> IsofsMessages::warnings() const {
    std::vector<std::string> out = warnings_;
    if (more_ > 0) out.push_back("and " + std::to_string(more_) + " more warnings like these");
    return out;
}

}  // namespace disc
