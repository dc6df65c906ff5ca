/*
 * Finds the installed sample menu and makes an editable copy of it. Both steps know a sample by
 * its menu file: SampleFolder() takes a folder only if it holds one, and CopySample() returns the
 * path of the one in the copy. A copy goes into a folder newly made for it, and if a file fails
 * the whole folder is removed, so the caller gets a full copy or an empty string with the reason.
 */
#include "preview/window/sample_menu.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace preview {

namespace {

const QString kMenuFile = QStringLiteral("plinthr.ini");

// Every file under `from` into `to`, which exists and is empty.
bool CopyTree(const QDir& from, const QDir& to, QString* why) {
    QDirIterator it(from.absolutePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // The path below `from` is kept: DATA/A.BMP there becomes DATA/A.BMP under `to`.
        const QString target = to.filePath(from.relativeFilePath(entry.absoluteFilePath()));
        // Folders are entries of their own, so an empty one is copied too.
        if (entry.isDir()) {
            if (!QDir().mkpath(target)) {
                *why = QStringLiteral("%1 cannot be made").arg(QDir::toNativeSeparators(target));
                return false;
            }
            continue;
        }
        QFile source(entry.absoluteFilePath());
        // QFile::copy does not overwrite, which is why the target has to start empty.
        if (!source.copy(target)) {
            *why = QStringLiteral("%1 cannot be copied: %2")
                       .arg(QDir::toNativeSeparators(target), source.errorString());
            return false;
        }
        // The installed files are read-only; the author's copy is theirs to change.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return true;
}

}  // namespace

QString SampleFolder() {
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& place :
         {QStringLiteral("../share/plinthar-graphic/sample"), QStringLiteral("../sample-cd")}) {
        QString folder = QDir::cleanPath(program.filePath(place));
        if (QFileInfo(QDir(folder).filePath(kMenuFile)).isFile()) return folder;
    }
    return {};
}

QString CopySample(const QString& sample, const QString& into, QString* why) {
    const QDir parent(into);
    QString name = QStringLiteral("Sample Menu");
    // Numbering starts at 2: with "Sample Menu" and "Sample Menu 2" taken, the loop stops at
    // "Sample Menu 3".
    for (int n = 2; parent.exists(name); ++n) name = QStringLiteral("Sample Menu %1").arg(n);
    if (!parent.mkdir(name)) {
        *why = QStringLiteral("%1 cannot be made in %2")
                   .arg(name, QDir::toNativeSeparators(parent.absolutePath()));
        return {};
    }
    const QDir copy(parent.filePath(name));
    if (!CopyTree(QDir(sample), copy, why)) {
        // Nothing half copied stays behind.
        QDir(copy).removeRecursively();
        return {};
    }
    return copy.filePath(kMenuFile);
}

}  // namespace preview
