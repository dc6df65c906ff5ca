// Writes the bitmaps of a small demo CD into a folder: a background whose
// name the wizard proposes ("back.bmp") and three buttons, each with its
// down and over variants ("playu.bmp", "playd.bmp", "playo.bmp").
//   make-demo-cd FOLDER
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>

#include "widgets/runtime_dir.h"

namespace {

bool Save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "make-demo-cd: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage Background() {
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0.0, QColor(18, 40, 92));
    sky.setColorAt(1.0, QColor(8, 12, 30));
    p.fillRect(image.rect(), sky);
    QRadialGradient glow(110, 120, 140);
    glow.setColorAt(0.0, QColor(90, 140, 230, 150));
    glow.setColorAt(1.0, QColor(90, 140, 230, 0));
    p.fillRect(image.rect(), glow);
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(240, 232, 200));
    p.drawText(QRect(20, 24, 360, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Demo CD"));
    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(13);
    p.setFont(sub);
    p.setPen(QColor(170, 190, 230));
    p.drawText(QRect(22, 62, 360, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("A sample disc for the setup wizard"));
    return image;
}

// state 0 up, 1 down (pressed, darker and shifted), 2 over (lit).
QImage Button(const QString& label, int state) {
    QImage image(110, 30, QImage::Format_RGB32);
    image.fill(QColor(8, 12, 30));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = state == 1   ? QColor(120, 86, 20)
                        : state == 2 ? QColor(250, 200, 70)
                                     : QColor(200, 150, 40);
    QLinearGradient g(0, 0, 0, 30);
    g.setColorAt(0.0, face.lighter(state == 1 ? 100 : 130));
    g.setColorAt(1.0, face.darker(140));
    p.setBrush(g);
    p.setPen(QPen(face.darker(200), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 107, 27), 8, 8);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(state == 1 ? QColor(230, 220, 200) : QColor(40, 24, 6));
    p.drawText(QRect(state == 1 ? 1 : 0, state == 1 ? 1 : 0, 110, 30), Qt::AlignCenter, label);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    widgets::PrepareRuntimeDirectory();
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-cd FOLDER\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make-demo-cd: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = Save(Background(), dir, QStringLiteral("back.bmp"));
    const struct {
        const char* stem;
        const char* label;
    } buttons[] = {{"play", "Play"}, {"info", "Read Me"}, {"quit", "Quit"}};
    const char suffix[3] = {'u', 'd', 'o'};
    for (const auto& b : buttons) {
        for (int state = 0; state < 3; ++state) {
            ok = Save(Button(QString::fromLatin1(b.label), state), dir,
                      QStringLiteral("%1%2.bmp").arg(QLatin1String(b.stem)).arg(suffix[state])) &&
                 ok;
        }
    }
    return ok ? 0 : 1;
}
