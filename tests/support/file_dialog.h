#pragma once
// Tests that drive the toolkit's file dialog: it runs its own event loop
// while it is open, so the test acts on it from a timer of that loop.

#include <QApplication>
#include <QFileDialog>
#include <QObject>
#include <QTimer>
#include <functional>

namespace test_support {

// Runs `open`, and acts on the modal file dialog once it is shown, while
// `open` waits for it. Whether the dialog opened, and so was acted on.
inline bool WithFileDialog(const std::function<void()>& open,
                           const std::function<void(QFileDialog*)>& act) {
    bool acted = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (acted || !dialog || !dialog->isVisible()) return;
        acted = true;
        act(dialog);
    });
    poll.start();
    open();
    return acted;
}

}  // namespace test_support
