/*
 * Translates between names on the disc and paths on this machine. FindOnDisk walks a disc path one
 * name at a time and lists a directory only when the exact name is absent. OnDiscForm goes the
 * other way by comparing path text alone, without reading the disk.
 */
#include "preview/cd_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace preview {

FoundPath FindOnDisk(const QString& root, const QString& relative) {
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // "." and ".." are taken by their text first, as Windows does.
    QStringList names;
    for (const QString& name : relative.split(separators, Qt::SkipEmptyParts)) {
        if (name == QLatin1String("..")) {
            // At the top ".." is dropped, so "..\A\..\B" leaves just B.
            if (!names.isEmpty()) names.removeLast();
        } else if (name != QLatin1String(".")) {
            names.append(name);
        }
    }
    QString path = root;
    bool found = QFileInfo::exists(root);
    for (const QString& name : names) {
        QString next = QDir(path).filePath(name);
        // After a name that matches nothing, found stays false and the remaining names are
        // appended as spelled, without further lookups.
        if (found && !QFileInfo::exists(next)) {
            found = false;
            const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                    next = QDir(path).filePath(entry);
                    found = true;
                    break;
                }
            }
        }
        path = next;
    }
    return {QDir::cleanPath(path), found};
}

QString OnDiscForm(const QString& native, const QString& root, const QString& drive) {
    const QString cleanRoot = QDir::cleanPath(root);
    const QString clean = QDir::cleanPath(native);
    if (clean == cleanRoot) return drive + QLatin1Char('\\');
    // The closing slash keeps "/cd2/A" from passing as a path under "/cd"; the root "/" already
    // has it.
    const QString prefix =
        cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot : cleanRoot + QLatin1Char('/');
    if (!clean.startsWith(prefix)) return native;
    return drive + QLatin1Char('\\') +
           clean.mid(prefix.size()).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

}  // namespace preview
