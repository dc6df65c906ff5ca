/*
 * Turns a menu into PNG bytes in memory and then puts them in a file, each step answering with an
 * empty string or the reason it failed. SaveSnapshot runs the steps in order and stops at the
 * first reason, so the target is touched only once the whole picture has been made.
 */
#include "preview/drawing/snapshot_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <filesystem>
#include <string>

#include "platform/host_file_system.h"
#include "preview/document/own_files.h"
#include "preview/drawing/menu_surface.h"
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
    // Cuts the reason down to what follows the quoted path: "/tmp/a.png": disk full becomes disk
    // full. A reason without that path is returned whole.
    const QString quoted = QStringLiteral("\"%1\": ").arg(QString::fromStdString(file.string()));
    if (const qsizetype at = why.indexOf(quoted); at >= 0) why = why.mid(at + quoted.size());
    return why;
}

QString SnapshotPng(const MenuDocument& doc, QByteArray* png) {
    QBuffer buffer(png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(RenderMenu(doc))) return writer.errorString();
    return {};
}

QString SaveSnapshot(const MenuDocument& doc, const QString& out) {
    if (QString why = OwnFileProblem(doc, out); !why.isEmpty()) return why;
    QByteArray bytes;
    if (QString why = SnapshotPng(doc, &bytes); !why.isEmpty()) return why;
    return WriteSnapshotFile(out, bytes);
}

}  // namespace preview
