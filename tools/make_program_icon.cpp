// Writes the program's icon, as the wizard draws it for its windows, into a
// hicolor icon theme folder for installing:
//   make-program-icon FOLDER NAME   ->  FOLDER/SIZExSIZE/apps/NAME.png
#include <QDir>
#include <QImage>
#include <cstdio>

#include "widgets/artwork.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-program-icon FOLDER NAME\n");
        return 2;
    }
    const QString top = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(top).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
        if (!QDir().mkpath(dir) || !widgets::ProgramIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "make-program-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
