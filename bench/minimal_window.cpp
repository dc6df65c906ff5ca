// The start-up reference: a minimal Qt Widgets program, one label and one
// push button in a window, everything else as the toolkit sets it by default.
// It holds nothing of the wizard's, not even its font setup, so that the
// ratio shows all that the wizard adds.
//
//   minimal_window [--exit-after-expose]
// With the flag the program quits right after its window's first expose, so
// that a script can time launch to the first window.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "quit_on_expose.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Hello")));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    window.show();

    bench::QuitOnExpose quit(argc, argv, window);
    return app.exec();
}
