#pragma once
// SIGINT, SIGTERM and SIGHUP turned into a request to stop, for work that
// must leave things in order (a drive, a stick) rather than end at once.

#include <atomic>

namespace preview {

// While one lives, the three signals set Stop() rather than end the
// program; afterwards a signal that came ends the program as it would have.
class StopOnSignals {
  public:
    StopOnSignals();
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // Set by a signal; cleared when one is made.
    static const std::atomic<bool>& Stop();

  private:
    struct Saved;
    Saved* saved_;
};

}  // namespace preview
