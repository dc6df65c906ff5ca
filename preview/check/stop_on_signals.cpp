/*
 * Swaps in a handler that only records a signal, and restores the former handlers before the
 * recorded signal is raised again.
 */
#include "preview/check/stop_on_signals.h"

#include <signal.h>

namespace preview {

namespace {

constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};

// The signal that asked to stop, 0 while none came.
std::atomic<int> gStopSignal{0};
std::atomic<bool> gStop{false};
extern "C" void StopWork(int signal) {
    gStopSignal.store(signal);
    gStop.store(true);
}

}  // namespace

struct StopOnSignals::Saved {
    struct sigaction previous[3]{};
};

StopOnSignals::StopOnSignals() : saved_(new Saved) {
    gStop.store(false);
    // With no SA_RESTART among the flags, a blocking call can return early.
    struct sigaction action {};
    action.sa_handler = StopWork;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &action, &saved_->previous[i]);
}

StopOnSignals::~StopOnSignals() {
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &saved_->previous[i], nullptr);
    delete saved_;
    // The exchange clears the number, so a later object does not raise it again.
    if (const int signal = gStopSignal.exchange(0)) ::raise(signal);
}

const std::atomic<bool>& StopOnSignals::Stop() { return gStop; }

}  // namespace preview
