#include "preview/document/bitmap_file.h"

#include <QFile>
#include <QImageReader>
#include <cstdint>
#include <string_view>
#include <variant>

#include "model/bitmap_header.h"
#include "platform/regular_file.h"

namespace preview {

namespace {

// Measures the file that `name` was found as; `decode` reads its pixels as
// well.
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
    if (!plainName || !found.found) {
        b.problem = QStringLiteral("is missing");
        return b;
    }
    // A FIFO or a device would block the reader or never end.
    if (!found.file) {
        b.problem = QStringLiteral("is not a regular file");
        return b;
    }
    b.found = true;

    // The header tells why a file is no bitmap better than the decoder does;
    // a read that fails is told as such, not as a short file.
    const platform::WholeFile head = platform::ReadFileStart(found.path, model::kBitmapHeadBytes);
    if (!head.ok) {
        b.problem = QStringLiteral("cannot be read: %1").arg(QString::fromStdString(head.problem));
        return b;
    }
    const auto size = model::ReadBitmapSize(head.bytes, head.size);
    if (const auto* problem = std::get_if<model::BitmapProblem>(&size)) {
        b.problem = QString::fromStdString(model::DescribeBitmapProblem(*problem));
        return b;
    }
    const auto& measured = std::get<model::BitmapSize32>(size);
    b.size = QSize(measured.width, measured.height);
    if (!decode) return b;
    QFile file(b.path);
    if (!file.open(QIODevice::ReadOnly)) {
        b.problem = QStringLiteral("cannot be opened: %1").arg(file.errorString());
        return b;
    }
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
