/*
 * Guards and performs the writing of a picture file. SnapshotTargetProblem() refuses a target that
 * is the menu file or one of its bitmaps, and WriteSnapshotFile() replaces the target through the
 * platform's file system. Both answer with an empty string for success and a reason otherwise; the
 * writer does not repeat the check, so callers must make it first.
 */
#include "preview/snapshot_file.h"

#include <QFileInfo>
#include <filesystem>
#include <string>

#include "platform/drive_table.h"
#include "platform/host_file_system.h"
#include "widgets/program_arguments.h"

namespace preview {

namespace {

namespace fs = std::filesystem;

// Compares the files themselves, not the spelling of their paths, so a link to the menu file
// counts as the same file. A target that does not exist yet matches nothing.
bool SameFile(const QString& a, const QString& b) {
    std::error_code ec;
    const bool same = fs::equivalent(widgets::NativePath(a), widgets::NativePath(b), ec);
    return !ec && same;
}

}  // namespace

QString SnapshotTargetProblem(const MenuDocument& doc, const QString& out) {
    if (SameFile(out, doc.path)) return QStringLiteral("it is the menu definition file itself");
    const auto uses = [&](const BitmapFile& b, const QString& role) {
        return b.found && SameFile(out, b.path) ? role : QString();
    };
    QString role = uses(doc.background, QStringLiteral("the background"));
    for (const MenuButtonDocument& b : doc.buttons) {
        const QString button = QStringLiteral("button %1's ").arg(b.number);
        for (const auto& [bitmap, what] :
             {std::pair{&b.normal, "image"}, std::pair{&b.down, "down image"},
              std::pair{&b.over, "over image"}}) {
            // The first match names the role and later ones are passed over: button 2's pressed
            // bitmap gives "it is button 2's down image of the menu".
            if (role.isEmpty()) role = uses(*bitmap, button + QLatin1String(what));
        }
    }
    if (role.isEmpty()) return {};
    return QStringLiteral("it is %1 of the menu").arg(role);
}

QString WriteSnapshotFile(const QString& out, const QByteArray& bytes) {
    // The whole file system as drive C:, so that the platform's replace,
    // which speaks drive-letter paths, reaches any directory.
    const platform::DriveTable drives({{'C', "/"}}, 'C', "/");
    platform::HostFileSystem files(drives);
    // Made absolute first, as the drive stands for the root: for /home/a/menu.png the directory
    // /home/a is translated and the name menu.png is passed on its own.
    const fs::path path = widgets::NativePath(widgets::AbsolutePath(out));
    const std::string name = path.filename().string();
    const auto dir = drives.toDrivePath(path.parent_path().string());
    if (!dir) return QStringLiteral("its directory cannot be named");
    const model::FsResult written =
        files.ReplaceFile(*dir, name, std::string(bytes.constData(), bytes.size()));
    if (written.ok) return {};
    // The reason names the file in drive-letter form; the author gave it natively.
    QString why = QString::fromStdString(written.error);
    const QString quoted =
        QStringLiteral("\"%1\": ").arg(QString::fromStdString(model::JoinPath(*dir, name)));
    // Drops the quoted path and whatever precedes it, so a reason of the form "path": disk full
    // becomes disk full. A reason without that path is given whole.
    if (const qsizetype at = why.indexOf(quoted); at >= 0) why = why.mid(at + quoted.size());
    return why;
}

}  // namespace preview
