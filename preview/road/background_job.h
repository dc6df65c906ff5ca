#pragma once
// Work run off the window's thread, so that the window stays responsive
// while an image is written, a disc burnt or a stick copied.

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>

namespace preview {

class BackgroundJob : public QObject {
    Q_OBJECT
  public:
    explicit BackgroundJob(QObject* parent = nullptr) : QObject(parent) {}
    // Asks the work to stop and waits for it: nothing outlives the dialog.
    ~BackgroundJob() override;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    bool running() const { return thread_ != nullptr; }
    // Runs `work` on a thread of its own, then `done` on this object's
    // thread. One at a time: false while one runs.
    bool start(std::function<void()> work, std::function<void()> done);
    // From the work: `f` to run on this object's thread (a progress bar's
    // step). Dropped once the object is gone.
    void post(std::function<void()> f);

    // The flag the work's library stops at; cleared by start().
    const std::atomic<bool>* cancelFlag() const { return &cancel_; }
    void cancel() { cancel_.store(true); }
    bool cancelled() const { return cancel_.load(); }

  private:
    QThread* thread_ = nullptr;
    std::atomic<bool> cancel_{false};
};

// Progress told from the work, posted only when its percentage changes.
class PostedPercent {
  public:
    PostedPercent(BackgroundJob* job, std::function<void(int percent)> show)
        : job_(job), show_(std::move(show)) {}
    void operator()(std::uint64_t done, std::uint64_t total);

  private:
    BackgroundJob* job_;
    std::function<void(int)> show_;
    int shown_ = -1;
};

}  // namespace preview
