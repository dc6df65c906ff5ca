#include "widgets/recent_menus.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include "widgets/program_settings.h"

namespace {

// The list holds what a later run can open again: the latest first, each
// once, and never a name that only this run's descriptors reach.
TEST(RecentMenus, KeepsWhatALaterRunCanOpen) {
    widgets::RecentMenus recent;
    recent.clear();
    recent.remember(QStringLiteral("/cds/a/plinthr.ini"));
    recent.remember(QStringLiteral("/cds/b/plinthr.ini"));
    recent.remember(QStringLiteral("/proc/self/fd/5/plinthr.ini"));
    recent.remember(QStringLiteral("/cds/a/plinthr.ini"));
    EXPECT_EQ(recent.files(), (QStringList{QStringLiteral("/cds/a/plinthr.ini"),
                                           QStringLiteral("/cds/b/plinthr.ini")}));
    recent.clear();
    EXPECT_TRUE(recent.files().isEmpty());
}

// The lock beside the preview's settings, in a folder that exists.
QString SettingsLock() {
    const QFileInfo settings(
        widgets::ProgramSettings(QStringLiteral("plinthar-preview")).fileName());
    QDir().mkpath(settings.absolutePath());
    return settings.absoluteFilePath() + QStringLiteral(".lock");
}

// The file written, last changed `ageSeconds` ago.
void WriteFile(const QString& name, const QByteArray& bytes, int ageSeconds = 0) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.flush();
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                 QFileDevice::FileModificationTime));
}

// A program killed while it wrote the list leaves its lock; one killed while
// breaking such a lock leaves a lock of that lock beside it, and so on, each
// name longer, until the next would be longer than a name may be. From then
// on the toolkit alone waited on them for ever, at every start. The list is
// written all the same, at once.
TEST(RecentMenus, LocksLeftByKilledProgramsAreTakenAway) {
    widgets::RecentMenus recent;
    recent.clear();
    // A process number no process has.
    const QByteArray owner = QByteArrayLiteral("2147483646\nplinthar-preview\n") +
                             QSysInfo::machineHostName().toUtf8() + "\n";
    const QString lock = SettingsLock();
    QStringList left;
    for (QString name = lock; QFileInfo(name).fileName().size() <= 255;
         name += QStringLiteral(".rmlock")) {
        WriteFile(name, owner);
        left << name;
    }
    QElapsedTimer timer;
    timer.start();
    recent.remember(QStringLiteral("/cds/a/plinthr.ini"));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(recent.files(), QStringList{QStringLiteral("/cds/a/plinthr.ini")});
    for (const QString& name : left) EXPECT_FALSE(QFileInfo::exists(name)) << qPrintable(name);
    recent.clear();
}

// A lock that a running program holds is left to it: the change is given
// up after a moment rather than the window frozen.
TEST(RecentMenus, ALockStillHeldIsWaitedForOnlyAMoment) {
    widgets::RecentMenus recent;
    recent.clear();
    recent.remember(QStringLiteral("/cds/a/plinthr.ini"));
    QLockFile held(SettingsLock());
    ASSERT_TRUE(held.tryLock(0));
    QElapsedTimer timer;
    timer.start();
    recent.remember(QStringLiteral("/cds/b/plinthr.ini"));
    EXPECT_LT(timer.elapsed(), 5000);
    held.unlock();
    EXPECT_EQ(recent.files(), QStringList{QStringLiteral("/cds/a/plinthr.ini")});
    recent.clear();
}

}  // namespace
