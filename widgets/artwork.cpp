#include "widgets/artwork.h"

#include <QFile>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace widgets {

namespace {

// A small fixed noise source, so that the texture is the same on every run.
class Grain {
  public:
    int next(int range) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(range));
    }

  private:
    std::uint32_t state_ = 0x2f6b1d3u;
};

const QColor kGround(74, 44, 24);
const QColor kYellow(255, 214, 40);

void PaintTexturedGround(QImage& image) {
    Grain grain;
    for (int y = 0; y < image.height(); ++y) {
        // A slow vertical swell under a fine grain, like worn leather.
        const int swell = ((y / 7) % 5) - 2;
        for (int x = 0; x < image.width(); ++x) {
            const int d = grain.next(19) - 9 + swell;
            image.setPixelColor(x, y,
                                QColor(std::clamp(kGround.red() + d, 0, 255),
                                       std::clamp(kGround.green() + d * 2 / 3, 0, 255),
                                       std::clamp(kGround.blue() + d / 2, 0, 255)));
        }
    }
}

QFont BannerFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
                      QStringLiteral("serif")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace

QImage DrawSideBanner() {
    QImage image(43, 350, QImage::Format_RGB888);
    PaintTexturedGround(image);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Dark edges so the banner reads as a strip of its own.
    p.setPen(QColor(40, 22, 10));
    p.drawLine(0, 0, 0, 349);
    p.drawLine(42, 0, 42, 349);

    // The recessed panel at the foot: shadow at the top and left, light at the
    // bottom and right, a darker ground inside.
    const QRect panel(3, 290, 37, 56);
    p.fillRect(panel, QColor(48, 27, 13));
    p.setPen(QColor(28, 14, 6));
    p.drawLine(panel.topLeft(), panel.topRight());
    p.drawLine(panel.topLeft(), panel.bottomLeft());
    p.setPen(QColor(132, 92, 58));
    p.drawLine(panel.bottomLeft(), panel.bottomRight());
    p.drawLine(panel.topRight(), panel.bottomRight());

    QFont small = BannerFont(10, true);
    p.setFont(small);
    p.setPen(QColor(236, 222, 190));
    p.drawText(panel.adjusted(1, 6, -1, -28), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Setup"));
    p.drawText(panel.adjusted(1, 28, -1, -6), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Wizard"));

    // The product name, written upwards: baseline along the strip, read from
    // the bottom to the top.
    QFont title = BannerFont(27, true);
    p.setFont(title);
    const QString name = QStringLiteral("Plinthar Graphic");
    const QRect column(0, 8, 43, 274);
    p.save();
    p.translate(column.center().x() + 10, column.bottom());
    p.rotate(-90);
    QPainterPath path;
    const QFontMetrics metrics(title);
    const int textWidth = metrics.horizontalAdvance(name);
    const qreal scale = textWidth > column.height() ? qreal(column.height()) / textWidth : 1.0;
    p.scale(scale, 1.0);
    const qreal start = (column.height() / scale - textWidth) / 2.0;
    path.addText(start, 0, title, name);
    // A dark drop shadow, then the yellow letters with a thin darker rim.
    p.translate(1.5, 1.5);
    p.fillPath(path, QColor(20, 10, 4, 200));
    p.translate(-1.5, -1.5);
    QLinearGradient gold(0, -metrics.ascent(), 0, 0);
    gold.setColorAt(0.0, QColor(255, 242, 120));
    gold.setColorAt(1.0, kYellow);
    p.fillPath(path, gold);
    p.setPen(QPen(QColor(150, 96, 10), 0.6));
    p.drawPath(path);
    p.restore();

    return image;
}

QImage ProgramIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = size / 16.0;
    // A monitor in the banner's brown with a yellow menu on its screen.
    p.setPen(Qt::NoPen);
    p.setBrush(kGround);
    p.drawRoundedRect(QRectF(0.5 * u, 1 * u, 15 * u, 11 * u), 1.5 * u, 1.5 * u);
    p.drawRect(QRectF(6 * u, 12 * u, 4 * u, 1.5 * u));
    p.drawRoundedRect(QRectF(3.5 * u, 13.5 * u, 9 * u, 2 * u), 0.8 * u, 0.8 * u);
    p.setBrush(QColor(40, 70, 110));
    p.drawRect(QRectF(2 * u, 2.5 * u, 12 * u, 8 * u));
    p.setBrush(kYellow);
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(9.5 * u, (3.5 + 2.3 * i) * u, 3.5 * u, 1.6 * u));
    p.setBrush(QColor(236, 222, 190));
    p.drawRect(QRectF(3 * u, 3.5 * u, 5.5 * u, 6 * u));
    p.end();
    return image;
}

namespace {

// `shape` moved outwards by `d` on every side (inwards for a negative `d`),
// its corners mitred. What a pen of width 2d draws along the outline lies
// between the shape moved out and moved in by d: filling the two draws it
// without the toolkit's stroker, whose corner joins call the math library's
// tables in, about 130 KB of it, for two small icons.
QPolygonF Moved(const QPolygonF& shape, qreal d) {
    const qsizetype n = shape.size();
    qreal area = 0;  // twice the signed area: its sign says which way round
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF& a = shape[i];
        const QPointF& b = shape[(i + 1) % n];
        area += a.x() * b.y() - b.x() * a.y();
    }
    const qreal outwards = area > 0 ? d : -d;
    // The unit normal of the side from corner i to the next one.
    const auto normal = [&](qsizetype i) {
        const QPointF side = shape[(i + 1) % n] - shape[i];
        const qreal length = std::sqrt(QPointF::dotProduct(side, side));
        return QPointF(side.y(), -side.x()) / length;
    };
    QPolygonF moved;
    moved.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF before = normal((i + n - 1) % n), after = normal(i);
        // The point at distance d from both sides' lines.
        const QPointF sum = before + after;
        moved << shape[i] + sum * (outwards / (1 + QPointF::dotProduct(before, after)));
    }
    return moved;
}

// `shape` filled with `fill` and outlined `width` wide, as a pen of that
// width would draw it.
void DrawOutlined(QPainter& p, const QPolygonF& shape, const QColor& outline, const QColor& fill,
                  qreal width) {
    p.setBrush(outline);
    p.drawPolygon(Moved(shape, width / 2));
    p.setBrush(fill);
    p.drawPolygon(Moved(shape, -width / 2));
}

QImage FolderImage(bool open, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal u = size / 16.0;
    const QColor outline(120, 90, 20);
    // The back with its tab, then the front: flat when closed, tilted open.
    DrawOutlined(p,
                 QPolygonF({QPointF(1.5, 3.5) * u, QPointF(6, 3.5) * u, QPointF(7.5, 5) * u,
                            QPointF(14.5, 5) * u, QPointF(14.5, 13.5) * u, QPointF(1.5, 13.5) * u}),
                 outline, QColor(230, 190, 80), u);
    const QPolygonF front = open ? QPolygonF({QPointF(3.5, 7.5) * u, QPointF(15.5, 7.5) * u,
                                              QPointF(13.5, 13.5) * u, QPointF(1.5, 13.5) * u})
                                 : QPolygonF({QPointF(1.5, 6.5) * u, QPointF(14.5, 6.5) * u,
                                              QPointF(14.5, 13.5) * u, QPointF(1.5, 13.5) * u});
    DrawOutlined(p, front, outline, QColor(250, 220, 120), u);
    p.end();
    return image;
}

}  // namespace

QIcon FolderIcon(bool open) {
    QIcon icon;
    for (int size : {16, 32}) icon.addPixmap(QPixmap::fromImage(FolderImage(open, size)));
    return icon;
}

QImage SideBanner() {
    // Drawn once by tools/make_banner from DrawSideBanner and committed as
    // its bare pixels, rows of 43 x 3 bytes: taking them over costs nothing
    // beside drawing them (and loading the serif font they are drawn in) or
    // decoding a picture file, which looks for image plugins first.
    QFile file(QStringLiteral(":/widgets/side_banner.rgb"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray pixels = file.readAll();
    constexpr int kWidth = 43, kHeight = 350, kRowBytes = kWidth * 3;
    if (pixels.size() != qsizetype{kRowBytes} * kHeight) return {};
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), kWidth, kHeight, kRowBytes,
                  QImage::Format_RGB888)
        .copy();
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : kProgramIconSizes) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}

}  // namespace widgets
