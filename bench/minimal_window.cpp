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
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>

namespace {

// The same exit point as the wizard's: once the first expose has been
// painted and flushed.
class ExitAfterFirstExpose : public QObject {
public:
    using QObject::QObject;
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
    bool exitAfterExpose = qEnvironmentVariableIntValue("PLINTHAR_EXIT_AFTER_EXPOSE") == 1;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--exit-after-expose") == 0) exitAfterExpose = true;

    QApplication app(argc, argv);

    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("sans-serif")});
    font.setPointSizeF(8.25);
    if (QFontInfo(font).family() != QLatin1String("MS Sans Serif")) font.setStretch(96);
    QApplication::setFont(font);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.setFixedSize(345, 353);
    QLabel text(QStringLiteral("To begin setting up your menu, click next..."), &window);
    text.setGeometry(64, 80, 257, 17);
    QPushButton button(QStringLiteral("&Next >"), &window);
    button.setGeometry(152, 320, 81, 25);
    button.setDefault(true);

    window.show();
    ExitAfterFirstExpose exitFilter;
    if (exitAfterExpose) window.windowHandle()->installEventFilter(&exitFilter);
    return app.exec();
}
