/*
 * Runs one piece of work on its own thread and brings results back through this object's event
 * queue, so posted steps and `done` run on the object's thread, in the order they were sent.
 */
#include "preview/road/background_job.h"

#include <QMetaObject>

namespace preview {

BackgroundJob::~BackgroundJob() {
    if (thread_ == nullptr) return;
    cancel_.store(true);
    thread_->wait();
    delete thread_;
}

bool BackgroundJob::start(std::function<void()> work, std::function<void()> done) {
    if (thread_ != nullptr) return false;
    cancel_.store(false);
    thread_ = QThread::create(std::move(work));
    // `thread_` is cleared before `done` runs, so that `done` may start the next job.
    connect(thread_, &QThread::finished, this, [this, done = std::move(done)] {
        thread_->deleteLater();
        thread_ = nullptr;
        if (done) done();
    });
    thread_->start();
    return true;
}

void BackgroundJob::post(std::function<void()> f) {
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

void PostedPercent::operator()(std::uint64_t done, std::uint64_t total) {
    // Rounded down: 2 of 3 gives 66. A total of 0 counts as 0%, and the first call posts even
    // that, as `shown_` starts at -1.
    const int percent = total == 0 ? 0 : static_cast<int>(done * 100 / total);
    if (percent == shown_) return;
    shown_ = percent;
    job_->post([show = show_, percent] { show(percent); });
}

}  // namespace preview
