// The wizard: one window, loaded and then shown; the program ends when it closes.
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QTimer>
#include <QWindow>

#include "wizard/artwork.h"
#include "wizard/form1.h"
#include "wizard/qt_host.h"

namespace {

// For the start-up benchmark only: with PLINTHAR_EXIT_AFTER_EXPOSE=1 the
// program quits once its window has been exposed and painted for the first
// time, so that a script can time launch to first window.
class ExitAfterFirstExpose : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // Queued, so the expose's own painting and flush finish first.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("sans-serif")});
    font.setPointSizeF(8.25);
    // A stand-in is a little wider than the design's font, for which the
    // pages' labels were sized; a touch narrower keeps their text inside them.
    if (QFontInfo(font).family() != QLatin1String("MS Sans Serif")) font.setStretch(96);
    QApplication::setFont(font);
    QApplication::setWindowIcon(wizard::ProgramIcon());

    wizard::QtHost host;
    wizard::Form1 window(host);
    window.Load();
    window.show();
    ExitAfterFirstExpose exitAfterExpose;
    if (qEnvironmentVariableIntValue("PLINTHAR_EXIT_AFTER_EXPOSE") == 1)
        window.windowHandle()->installEventFilter(&exitAfterExpose);
    return app.exec();
}
