#include "preview/drawing/decoded_bitmaps.h"

#include <QFile>
#include <QHash>
#include <QImageReader>

#include "disc/cd_lookups.h"
#include "disc/cd_path.h"

namespace preview {

BitmapFile LoadBitmapFile(const QString& dir, const QString& name) {
    BitmapFile b =
        MeasureBitmapFile(name, disc::ResolveOnCd(dir.toStdString(), name.toStdString()));
    if (!b.ok()) return b;
    QFile file(b.path);
    if (!file.open(QIODevice::ReadOnly)) {
        b.problem = QStringLiteral("cannot be opened: %1").arg(file.errorString());
        return b;
    }
    QImageReader reader(&file, "bmp");
    // A bitmap the player shows is a BMP, whatever its bytes look like: no
    // image plugin is asked whether it reads them (each would be loaded).
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) {
        b.problem = QStringLiteral("cannot be read as a bitmap: %1").arg(reader.errorString());
        return b;
    }
    b.size = image.size();
    b.image = std::make_shared<const QImage>(std::move(image));
    return b;
}

MenuDocument LoadMenuDocument(const QString& path) {
    disc::CdLookups lookups;
    // Buttons often share their bitmaps: each name is decoded once.
    QHash<QString, BitmapFile> loaded;
    return ReadMenuDocument(
        path,
        [&loaded](const QString& dir, const QString& name) {
            auto it = loaded.constFind(name);
            if (it == loaded.constEnd()) it = loaded.insert(name, LoadBitmapFile(dir, name));
            return *it;
        },
        lookups);
}

const QImage& Pixels(const BitmapFile& b) {
    static const QImage none;
    return b.image ? *b.image : none;
}

}  // namespace preview
