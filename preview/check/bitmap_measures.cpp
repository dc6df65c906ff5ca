/*
 * Answers a bitmap request from two caches in turn, by directory and spelling and then by resolved
 * path, and opens the file when both miss. LoadMenuDocument passes this to the document reader, so
 * documents loaded through the same measures share the results.
 */
#include "preview/check/bitmap_measures.h"

namespace preview {

BitmapFile BitmapMeasures::measure(const QString& dir, const QString& name) {
    QHash<QString, BitmapFile>& named = byName_[dir];
    if (const auto known = named.constFind(name); known != named.constEnd()) return *known;
    // Another spelling of a file measured already ("BACK.BMP", "back.bmp")
    // is found again but not read again.
    const disc::CdEntry& found = lookups_.resolve(dir.toStdString(), name.toStdString());
    BitmapFile b;
    if (const auto known = byPath_.constFind(QString::fromStdString(found.path));
        found.file && known != byPath_.constEnd()) {
        b = *known;
        b.name = name;
    } else {
        b = MeasureBitmapFile(name, found);
        // A name without a file is remembered under its spelling only and is not counted.
        if (b.found) {
            ++filesMeasured_;
            byPath_.insert(b.path, b);
        }
    }
    named.insert(name, b);
    return b;
}

MenuDocument LoadMenuDocument(const QString& path, BitmapMeasures& measures) {
    return ReadMenuDocument(
        path,
        [&measures](const QString& dir, const QString& name) {
            return measures.measure(dir, name);
        },
        measures.lookups());
}

}  // namespace preview
