#include "widgets/program_settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>

namespace widgets {

namespace {

constexpr int kWaitMs = 500;
// A lock file without its owner's name is one whose writer was stopped
// between making it and filling it in: left for good once this old.
constexpr qint64 kUnnamedLockAgeMs = 30000;

bool OwnerGone(const QLockFile& lock, const QString& lockName) {
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application)) {
        const QDateTime changed = QFileInfo(lockName).lastModified();
        return changed.isValid() &&
               changed.msecsTo(QDateTime::currentDateTime()) > kUnnamedLockAgeMs;
    }
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

}  // namespace

bool ProgramSettings::readyToWrite() const {
    // No folder yet, so no lock either: the toolkit makes the folder.
    if (!QFileInfo(fileName()).dir().exists()) return true;
    const QString lockName = fileName() + QStringLiteral(".lock");
    QLockFile lock(lockName);
    // Released at once, when `lock` goes: the toolkit takes it again to write.
    if (lock.tryLock(kWaitMs)) return true;
    if (lock.error() != QLockFile::LockFailedError || !OwnerGone(lock, lockName)) return false;
    if (!lock.removeStaleLockFile()) return false;
    // The locks of the lock that killed programs left, which the toolkit
    // would meet again the next time.
    for (QString name = lockName + QStringLiteral(".rmlock"); QFileInfo::exists(name);
         name += QStringLiteral(".rmlock")) {
        QLockFile left(name);
        if (!left.tryLock(0) && OwnerGone(left, name)) left.removeStaleLockFile();
    }
    return lock.tryLock(kWaitMs);
}

}  // namespace widgets
