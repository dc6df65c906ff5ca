#pragma once
// Start-up work that the first frame waits for but that needs no window, done
// on a thread of its own beside the toolkit's own set-up.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace preview {

// A thread started at once that runs `work` once released. Started before the
// application object, which the work needs, it is running by the time it is
// released rather than still being made, which on a busy machine takes
// milliseconds. Where no thread can be started, `finish` runs released work
// on its caller's thread.
class WorkAside {
  public:
    explicit WorkAside(std::function<void()> work);
    // finish()
    ~WorkAside();
    WorkAside(const WorkAside&) = delete;
    WorkAside& operator=(const WorkAside&) = delete;

    // The work may begin.
    void release();
    // Returns once released work is done; work not released by then is
    // dropped. Once done, again is nothing.
    void finish();

  private:
    // Done: the work has run, or was dropped.
    enum class State { Waiting, Released, Done };
    void run();

    std::function<void()> work_;
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Waiting;
    std::thread thread_;
};

}  // namespace preview
