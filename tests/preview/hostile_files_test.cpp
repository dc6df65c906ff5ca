// Files that would hang or exhaust a reader: a FIFO, a device without end, a
// huge file and a menu of too many buttons, in every mode of the real
// program, each bounded in time and memory; and a picture that must not land
// on the files it shows.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QTextStream>

#include "preview/command_line.h"
#include "preview/snapshot_command.h"
#include "support/cd_folder.h"

namespace {

using preview::testing::CdFolder;
using preview::testing::SimpleBitmaps;
using preview::testing::SimpleFit;
using preview::testing::SimpleMenu;

// Far above what a run needs (some tens of megabytes), far below what
// reading a device whole would take.
constexpr long kMostKilobytes = 1024L * 1024L;
constexpr int kMostMilliseconds = 10000;

struct Outcome {
    bool finished = false;
    int status = -1;
    QString output;  // standard output and error
};

Outcome RunPreview(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PLINTHAR_EXIT_AFTER_EXPOSE"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PLINTHAR_PREVIEW_PROGRAM), arguments);
    Outcome run;
    run.finished = process.waitForFinished(kMostMilliseconds);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// Largest resident size of any child waited for so far, in kilobytes.
long LargestChild() {
    struct rusage usage {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

TEST(HostileFiles, EveryModeRefusesThemInBoundedTimeAndMemory) {
    CdFolder cd;
    SimpleBitmaps(cd, 1);
    const QString fifo = cd.file(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString huge = cd.file(QStringLiteral("huge.ini"));
    cd.write(QStringLiteral("huge.ini"), "");
    ASSERT_EQ(::truncate(huge.toLocal8Bit().constData(), (16 << 20) + 1), 0);
    for (const int buttons : {21, 100000}) {
        model::MenuSetup many = SimpleMenu(std::vector<std::string>(buttons, "\\GONE.EXE"));
        for (auto& b : many.Buttons) b.ImageFile = "b1u.bmp";
        cd.menu(QStringLiteral("many%1.ini").arg(buttons), many, SimpleFit());
    }

    struct Case {
        QString file;
        const char* says;
    };
    const Case cases[] = {
        {fifo, "it is not a regular file"},
        {QStringLiteral("/dev/zero"), "it is not a regular file"},
        {huge, "larger than 16 MB"},
        {cd.file(QStringLiteral("many21.ini")), "Line 128: button 21 begins there"},
        {cd.file(QStringLiteral("many100000.ini")), "this one has 100000"},
    };
    const QString png = cd.file(QStringLiteral("out.png"));
    for (const Case& c : cases) {
        for (const QStringList& mode :
             {QStringList{QStringLiteral("--check")},
              QStringList{QStringLiteral("--snapshot"), png}, QStringList{}}) {
            SCOPED_TRACE((c.file + QLatin1Char(' ') + mode.join(QLatin1Char(' '))).toStdString());
            const Outcome run = RunPreview(mode + QStringList{c.file});
            ASSERT_TRUE(run.finished) << "still running after " << kMostMilliseconds << " ms";
            if (mode.isEmpty()) {
                EXPECT_EQ(run.status, 0) << "the window shows the refusal";
            } else {
                EXPECT_EQ(run.status, 2);
                EXPECT_TRUE(run.output.contains(QLatin1String(c.says))) << run.output.toStdString();
            }
        }
    }
    EXPECT_FALSE(QFileInfo::exists(png));
    EXPECT_LT(LargestChild(), kMostKilobytes);
}

// The picture never replaces the menu file or a bitmap the menu shows (under
// any of its names), and it is written whole or not at all.
TEST(HostileFiles, TheSnapshotRefusesTheMenusOwnFiles) {
    CdFolder cd;
    model::MenuSetup menu = SimpleMenu({"\\GONE.EXE"});
    cd.menu(QStringLiteral("plinthr.ini"), menu, SimpleFit());
    SimpleBitmaps(cd, 1);
    cd.bitmap(QStringLiteral("b1d.bmp"), {60, 20}, QColor(0, 200, 0));
    ASSERT_TRUE(
        QFile::link(cd.file(QStringLiteral("back.bmp")), cd.file(QStringLiteral("alias.png"))));
    const QString ini = cd.file(QStringLiteral("plinthr.ini"));

    struct Case {
        const char* out;
        const char* says;
    };
    for (const Case& c :
         {Case{"plinthr.ini", "the menu definition file itself"},
          Case{"back.bmp", "the background of the menu"},
          Case{"alias.png", "the background of the menu"}, Case{"b1u.bmp", "button 1's image"},
          Case{"b1d.bmp", "button 1's down image"}}) {
        SCOPED_TRACE(c.out);
        QFile file(cd.file(QLatin1String(c.out)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QString err;
        QTextStream stream(&err);
        EXPECT_EQ(preview::RunSnapshot(ini, cd.file(QLatin1String(c.out)), stream), 1);
        EXPECT_TRUE(err.contains(QLatin1String(c.says))) << err.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }

    QString err;
    QTextStream stream(&err);
    EXPECT_EQ(preview::RunSnapshot(ini, QStringLiteral("/dev/full"), stream), 1);
    EXPECT_TRUE(err.contains(QLatin1String("cannot write /dev/full: it is not a regular file")))
        << err.toStdString();

    const QString png = cd.file(QStringLiteral("menu.png"));
    EXPECT_EQ(preview::RunSnapshot(ini, png, stream), 0) << err.toStdString();
    EXPECT_EQ(QImage(png).size(), QSize(300, 200));
    const QStringList hidden = QDir(cd.path()).entryList(QDir::Hidden | QDir::Files);
    EXPECT_TRUE(hidden.filter(QStringLiteral(".plinthar")).isEmpty())
        << hidden.join(' ').toStdString();
}

}  // namespace
