#pragma once
// For the start-up references: with --exit-after-expose a reference quits
// right after its window's first expose, so that a script can time launch to
// the first window. Header-only, Qt alone: a reference links nothing of the
// wizard's.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>

namespace bench {

// Quits once the window is first exposed, after that expose's painting.
class QuitOnExpose : public QObject {
  public:
    // Watches `window` when the command line asks for it.
    QuitOnExpose(int argc, char** argv, QWidget& window) {
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], "--exit-after-expose") == 0)
                window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

}  // namespace bench
