#pragma once
// Qt warns on every start that XDG_RUNTIME_DIR is not set when a program
// runs outside a desktop session (as root, under xvfb-run, in a build).
// Header-only, so that the build's tools can use it without the widgets.

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace widgets {

// The directory Qt would fall back to itself, made ours and private, so that
// nothing new is left in the temporary directory. One that is not ours, or
// is a link, is left alone: Qt then warns, rightly.
inline void PrepareRuntimeDirectory() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const passwd* account = getpwuid(getuid());
    const QString name =
        QStringLiteral("runtime-%1")
            .arg(account ? QString::fromLocal8Bit(account->pw_name) : QString::number(getuid()));
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions wanted = owner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QFileInfo info(path);
    if (!info.exists() && !QDir().mkdir(path, owner)) return;
    info.refresh();
    if (info.isSymLink() || !info.isDir() || info.ownerId() != getuid()) return;
    if (info.permissions() != wanted && !QFile::setPermissions(path, owner)) return;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
}

}  // namespace widgets
