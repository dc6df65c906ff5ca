#include "preview/cd_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>
#include <string>
#include <vector>

#include "model/player_names.h"

namespace preview {

FoundPath FindOnDisk(const QString& root, const QString& relative) {
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    QString path = root;
    bool found = QFileInfo::exists(root);
    for (const QString& name : relative.split(separators, Qt::SkipEmptyParts)) {
        QString next = QDir(path).filePath(name);
        if (found && !QFileInfo::exists(next)) {
            std::vector<std::string> entries;
            for (const QString& entry : QDir(path).entryList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot))
                entries.push_back(entry.toStdString());
            const std::optional<std::string> match =
                model::FindPlayerName(entries, name.toStdString());
            found = match.has_value();
            if (found) next = QDir(path).filePath(QString::fromStdString(*match));
        }
        path = next;
    }
    return {QDir::cleanPath(path), found};
}

}  // namespace preview
