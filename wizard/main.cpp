// The wizard: one window, loaded and then shown; the program ends when it closes.
#include <QApplication>
#include <QFont>
#include <QFontInfo>

#include "wizard/artwork.h"
#include "wizard/form1.h"
#include "wizard/qt_host.h"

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
    return app.exec();
}
