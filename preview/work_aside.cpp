/*
 * Runs one piece of work on a waiting thread, gated by a state that a mutex guards. The thread
 * sleeps until release() or finish() moves the state on from Waiting, and runs the work only if it
 * finds Released. finish() joins the thread, or does released work itself where none could start.
 */
#include "preview/work_aside.h"

#include <system_error>

namespace preview {

WorkAside::WorkAside(std::function<void()> work) : work_(std::move(work)) {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread: finish() does the work.
    }
}

WorkAside::~WorkAside() { finish(); }

void WorkAside::run() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ != State::Waiting; });
    if (state_ != State::Released) return;  // dropped
    lock.unlock();
    work_();
}

void WorkAside::release() {
    {
        const std::lock_guard lock(mutex_);
        if (state_ == State::Waiting) state_ = State::Released;
    }
    changed_.notify_one();
}

void WorkAside::finish() {
    bool runHere = false;
    {
        const std::lock_guard lock(mutex_);
        // Work never released is dropped.
        if (state_ == State::Waiting) state_ = State::Done;
        // Decided before the join, after which no thread is joinable and the work would run a
        // second time.
        runHere = state_ == State::Released && !thread_.joinable();
    }
    changed_.notify_one();
    if (thread_.joinable()) thread_.join();
    if (runHere) work_();
    const std::lock_guard lock(mutex_);
    state_ = State::Done;
}

}  // namespace preview
