#include "preview/bitmap_file.h"

#include <QFile>
#include <QImageReader>
#include <cstdint>
#include <string_view>
#include <variant>

#include "model/bitmap_header.h"

namespace preview {

namespace {

// Measures the file that `name` was found as; `decode` reads its pixels as
// well. The file is opened once for both.
BitmapFile ReadBitmapFile(const QString& name, const disc::CdEntry& found, bool decode) {
    BitmapFile b;
    b.name = name;
    if (name.isEmpty()) {
        b.problem = QStringLiteral("is not named");
        return b;
    }
    // A name is looked for beside the menu file only, as the player does.
    const bool plainName = !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/'));
    b.path = QString::fromStdString(found.path);
    if (!plainName || !found.file) {
        b.problem = QStringLiteral("is missing");
        return b;
    }
    b.found = true;

    QFile file(b.path);
    if (!file.open(QIODevice::ReadOnly)) {
        b.problem = QStringLiteral("cannot be opened: %1").arg(file.errorString());
        return b;
    }
    // The header tells why a file is no bitmap better than the decoder does.
    const QByteArray head = file.read(static_cast<qint64>(model::kBitmapHeadBytes));
    const auto size = model::ReadBitmapSize(
        std::string_view(head.constData(), static_cast<std::size_t>(head.size())),
        static_cast<std::uint64_t>(file.size()));
    if (const auto* problem = std::get_if<model::BitmapProblem>(&size)) {
        b.problem = QString::fromStdString(model::DescribeBitmapProblem(*problem));
        return b;
    }
    const auto& measured = std::get<model::BitmapSize32>(size);
    b.size = QSize(measured.width, measured.height);
    if (!decode) return b;
    file.seek(0);
    QImageReader reader(&file, "bmp");
    b.image = reader.read();
    if (b.image.isNull())
        b.problem = QStringLiteral("cannot be read as a bitmap: %1").arg(reader.errorString());
    else
        b.size = b.image.size();
    return b;
}

}  // namespace

BitmapFile LoadBitmapFile(const QString& dir, const QString& name) {
    return ReadBitmapFile(name, disc::ResolveOnCd(dir.toStdString(), name.toStdString()), true);
}

BitmapFile MeasureBitmapFile(const QString& name, const disc::CdEntry& found) {
    return ReadBitmapFile(name, found, false);
}

}  // namespace preview
