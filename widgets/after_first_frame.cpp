#include "widgets/after_first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace widgets {

namespace {

// A child of the window, so that it goes with it: watches the widget until
// it has a native window, then that window until its first expose.
class FirstFrameWatch : public QObject {
  public:
    FirstFrameWatch(QWidget* window, std::function<void()> work)
        : QObject(window), window_(window), work_(std::move(work)) {
        if (window->windowHandle())
            window->windowHandle()->installEventFilter(this);
        else
            window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && window_->windowHandle()) {
            window_->removeEventFilter(this);
            window_->windowHandle()->installEventFilter(this);
        } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose &&
                   window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            // Queued, so that the expose's own painting is flushed first.
            QTimer::singleShot(0, window_, std::move(work_));
            deleteLater();
        }
        return false;
    }

  private:
    QWidget* window_;
    std::function<void()> work_;
};

}  // namespace

void AfterFirstFrame(QWidget* window, std::function<void()> work) {
    new FirstFrameWatch(window, std::move(work));
}

}  // namespace widgets
