#include "preview/drawing/snapshot_file.h"

#include <QFileInfo>
#include <filesystem>
#include <string>

#include "platform/host_file_system.h"
#include "widgets/program_arguments.h"

namespace preview {

QString WriteSnapshotFile(const QString& out, const QByteArray& bytes) {
    // The bytes given, even those the locale cannot spell.
    const std::filesystem::path file = widgets::NativePath(widgets::AbsolutePath(out));
    const model::FsResult written =
        platform::ReplaceFileAtPath(file, std::string(bytes.constData(), bytes.size()));
    if (written.ok) return {};
    // The caller names the file; the reason alone follows.
    QString why = QString::fromStdString(written.error);
    const QString quoted = QStringLiteral("\"%1\": ").arg(QString::fromStdString(file.string()));
    if (const qsizetype at = why.indexOf(quoted); at >= 0) why = why.mid(at + quoted.size());
    return why;
}

}  // namespace preview
