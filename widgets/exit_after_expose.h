#pragma once
// For scripts only: with PLINTHAR_EXIT_AFTER_EXPOSE=1 a program quits once
// its window has been exposed and painted for the first time, so that the
// start-up benchmark can time launch to first window and the command-line
// table can see a window open on its arguments. Header-only, shared by the
// programs and the reference program.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace widgets {

class ExitAfterFirstExpose : public QObject {
  public:
    using QObject::QObject;

    static bool requested() {
        return qEnvironmentVariableIntValue("PLINTHAR_EXIT_AFTER_EXPOSE") == 1;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // Queued, so the expose's own painting and flush finish first.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

}  // namespace widgets
