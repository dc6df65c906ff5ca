#include "preview/document/bitmap_file.h"

#include <cstdint>
#include <string_view>
#include <variant>

#include "model/bitmap_header.h"
#include "platform/regular_file.h"

namespace preview {

BitmapFile MeasureBitmapFile(const QString& name, const disc::CdEntry& found) {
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
    return b;
}

}  // namespace preview
