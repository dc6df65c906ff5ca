// make-banner: draws the side banner and writes it as the picture that the
// programs read at start (widgets/side_banner.png). Run again, and commit the
// result, whenever the banner's drawing changes:
//   QT_QPA_PLATFORM=offscreen build/tools/make-banner widgets/side_banner.png

#include <QGuiApplication>
#include <cstdio>

#include "widgets/artwork.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-banner OUTPUT.png\n");
        return 2;
    }
    return widgets::DrawSideBanner().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
