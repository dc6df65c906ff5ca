// make-banner: draws the side banner and writes its bare pixels (rows of
// 43 x 3 bytes, red, green, blue), which the programs take at start
// (widgets/side_banner.rgb). Run again, and commit the result, whenever the
// banner's drawing changes:
//   QT_QPA_PLATFORM=offscreen build/tools/make-banner widgets/side_banner.rgb

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "widgets/artwork.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-banner OUTPUT.rgb\n");
        return 2;
    }
    const QImage banner = widgets::DrawSideBanner();
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    for (int y = 0; y < banner.height(); ++y) {
        const auto* row = reinterpret_cast<const char*>(banner.constScanLine(y));
        const qint64 rowBytes = qint64{banner.width()} * 3;
        if (out.write(row, rowBytes) != rowBytes) return 1;
    }
    return out.flush() ? 0 : 1;
}
