#include "preview/cd_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace preview {

FoundPath FindOnDisk(const QString& root, const QString& relative) {
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    QString path = root;
    bool found = QFileInfo::exists(root);
    for (const QString& name : relative.split(separators, Qt::SkipEmptyParts)) {
        QString next = QDir(path).filePath(name);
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

}  // namespace preview
