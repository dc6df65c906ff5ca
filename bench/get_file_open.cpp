// How long the file location dialog takes to open: from its construction to
// its first exposed window, in the working directory, which is where a fresh
// dialog starts. As in use, the wizard has started and its window is up
// before the dialog opens over it. Run by bench/startup.sh in the same
// folders as the wizard, so the two can be compared in one run.
//
//   get_file_open        prints the time in milliseconds on one line

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "widgets/app_font.h"
#include "widgets/qt_host.h"
#include "wizard/form1.h"
#include "wizard/pages/get_file.h"

namespace {

// Ends the dialog once it is first exposed, after that expose's painting,
// and notes when.
class EndOnExpose : public QObject {
  public:
    EndOnExpose(wizard::GetFile& dialog, QElapsedTimer& clock) : dialog_(dialog), clock_(clock) {}
    qint64 elapsedNs = -1;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, &dialog_, [this] {
                elapsedNs = clock_.nsecsElapsed();
                dialog_.done(QDialog::Accepted);
            });
        }
        return false;
    }

  private:
    wizard::GetFile& dialog_;
    QElapsedTimer& clock_;
};

// The window's handle exists once the dialog is shown; the filter goes on it
// then.
class WatchShow : public QObject {
  public:
    explicit WatchShow(EndOnExpose& end) : end_(end) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (QWindow* window = static_cast<QWidget*>(watched)->windowHandle()) {
                window->installEventFilter(&end_);
                watched->removeEventFilter(this);
            }
        }
        return false;
    }

  private:
    EndOnExpose& end_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    widgets::SetApplicationFont();
    widgets::QtHost host;
    wizard::Form1 owner(host);
    owner.Load();
    owner.show();
    while (!owner.windowHandle()->isExposed()) app.processEvents(QEventLoop::WaitForMoreEvents);
    app.processEvents();  // the window's first paint

    QElapsedTimer clock;
    clock.start();
    wizard::GetFile dialog(host, &owner);
    EndOnExpose end(dialog, clock);
    WatchShow watch(end);
    dialog.installEventFilter(&watch);
    dialog.showModal();
    if (end.elapsedNs < 0) return 1;
    std::printf("%.3f\n", static_cast<double>(end.elapsedNs) / 1e6);
    return 0;
}
