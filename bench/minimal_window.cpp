// The start-up reference: the least a Qt Widgets program of the wizard's kind
// does before its first window appears. One window of the wizard's client
// size (345 x 353 pixels at 96 dots per inch) with a line of text and a push
// button, so that fonts and the style load as they do for any wizard, with
// the wizard's application font.
//
//   minimal_window [--exit-after-expose]
// With the flag, or with PLINTHAR_EXIT_AFTER_EXPOSE=1 as for the wizard, the
// program quits right after its window's first expose.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <cstring>

#include "widgets/app_font.h"
#include "widgets/exit_after_expose.h"

int main(int argc, char** argv) {
    bool exitAfterExpose = widgets::ExitAfterFirstExpose::requested();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--exit-after-expose") == 0) exitAfterExpose = true;

    QApplication app(argc, argv);

    widgets::SetApplicationFont();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.setFixedSize(345, 353);
    QLabel text(QStringLiteral("To begin setting up your menu, click next..."), &window);
    text.setGeometry(64, 80, 257, 17);
    QPushButton button(QStringLiteral("&Next >"), &window);
    button.setGeometry(152, 320, 81, 25);
    button.setDefault(true);

    window.show();
    widgets::ExitAfterFirstExpose exitFilter;
    if (exitAfterExpose) window.windowHandle()->installEventFilter(&exitFilter);
    return app.exec();
}
