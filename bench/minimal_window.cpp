// The start-up reference: a minimal Qt Widgets program, one label and one
// push button in a window, everything else as the toolkit sets it by default.
// It holds nothing of the wizard's, not even its font setup, so that the
// ratio shows all that the wizard adds.
//
//   minimal_window [--exit-after-expose]
// With the flag the program quits right after its window's first expose, so
// that a script can time launch to the first window.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstring>

namespace {

// Quits once the window is first exposed, after that expose's painting.
class QuitOnExpose : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    bool exitAfterExpose = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--exit-after-expose") == 0) exitAfterExpose = true;

    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Hello")));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    window.show();

    QuitOnExpose quit;
    if (exitAfterExpose) window.windowHandle()->installEventFilter(&quit);
    return app.exec();
}
