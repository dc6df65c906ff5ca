/*
 * Runs the --burn and --list-drives command lines from option parsing to exit status, with plain
 * files reached through stdio: addresses in place of a real drive. Each test fills a temporary CD
 * folder, passes an argument list through the parser, hands the result to RunBurn or RunListDrives
 * and looks at the status, the two output texts and the files left behind. Status 0 means done, 1
 * a refused burn or a drive that cannot be listed, and 2 a menu that cannot be read.
 */
#include "preview/check/burn_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "preview/command_line.h"
#include "support/cd_folder.h"

namespace {

using preview::testing::CdFolder;
using preview::testing::HealthyMenu;
using preview::testing::Ran;

// Puts the program's name in front, because the parser expects a full argument list and reads
// options from the second entry on.
preview::PreviewOptions Parsed(const QStringList& arguments) {
    return preview::ParsePreviewOptions(QStringList{QStringLiteral("plinthar-preview")} +
                                        arguments);
}

// Goes through the real parser, so a burn here takes the same options as one typed by hand; extra
// options land between the drive and the menu file. The mode is checked with EXPECT because ASSERT
// needs a function that returns void.
Ran Burn(const CdFolder& cd, const QString& target, const QStringList& extra = {},
         bool progress = false) {
    const preview::PreviewOptions o =
        Parsed(QStringList{QStringLiteral("--burn"), QStringLiteral("--drive"),
                           QStringLiteral("stdio:") + target} +
               extra + QStringList{cd.file(QStringLiteral("plinthr.ini"))});
    EXPECT_EQ(o.mode, preview::PreviewOptions::Mode::Burn) << o.text.toStdString();
    Ran r;
    // The streams write straight into the strings of r, so r has to be declared before them and
    // outlive them.
    QTextStream out(&r.out), err(&r.err);
    r.status = preview::RunBurn(preview::BurnCommandOf(o, progress), out, err);
    return r;
}

// Gives an empty array for a file that cannot be opened, the same as for an empty file.
QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file of the folder with its bytes, to see that a run left it alone.
QMap<QString, QByteArray> Snapshot(const QString& dir) {
    // Keyed by path, so two snapshots compare equal whatever order the iterator visits the files
    // in.
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(file, Bytes(file));
    }
    return files;
}

// The burnt disc against the image that --image writes of the same folder
// at the same time stamp: the same bytes once the images are reproducible,
// and meanwhile the same files read back from both.
TEST(BurnCommand, TheBurntDiscHoldsTheFoldersImageAndTheFolderIsLeftAlone) {
    // The disc file goes to a folder of its own: a target inside the CD folder is refused, and
    // would also change the snapshot.
    CdFolder cd, out;
    HealthyMenu(cd);
    const QMap<QString, QByteArray> before = Snapshot(cd.path());
    // Set for the whole process and kept until both images below are written, so that the burn and
    // the images carry one time stamp.
    qputenv("SOURCE_DATE_EPOCH", "1700000000");
    const QString target = out.file(QStringLiteral("disc.bin"));
    const Ran r = Burn(cd, target, {QStringLiteral("--label"), QStringLiteral("My Disc")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("(YOYODYNE WARP DRIVE): blank stdio file, ")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(
        QStringLiteral("bytes, label My Disc, read back and the same as the image.\n")))
        << r.out.toStdString();
    EXPECT_EQ(Snapshot(cd.path()), before);

    // Two images a second apart: the same bytes when the time stamp holds.
    QStringList image;
    // The second pass waits 1.1 seconds, which always crosses a full second; a time taken from the
    // clock would then make b.iso differ from a.iso.
    for (const char* name : {"a.iso", "b.iso"}) {
        if (!image.isEmpty()) QTest::qSleep(1100);
        image << out.file(QString::fromLatin1(name));
        QString o, e;
        QTextStream os(&o), es(&e);
        preview::ImageRequest request;
        request.file = cd.file(QStringLiteral("plinthr.ini"));
        request.image = image.back();
        request.label = QStringLiteral("My Disc");
        ASSERT_EQ(preview::RunImage(request, os, es, PLINTHAR_IMAGE_WRITER), 0) << e.toStdString();
    }
    qunsetenv("SOURCE_DATE_EPOCH");
    const QByteArray burnt = Bytes(target);
    EXPECT_EQ(burnt.size(), Bytes(image.front()).size());
    // Equal images show that the bytes depend on the folder and the fixed time alone, so the disc
    // must match exactly. Otherwise the files are extracted from both and compared.
    if (Bytes(image.front()) == Bytes(image.back())) {
        EXPECT_TRUE(burnt == Bytes(image.front()));
    } else {
        // Both trees are extracted below the out folder and compared by diff -r. The && chain
        // gives 0 only when the extraction worked and the trees agree.
        const std::string command = "cd '" + out.path().toStdString() +
                                    "' && LC_ALL=C.UTF-8 xorriso -osirrox on -indev disc.bin "
                                    "-extract / burnt -indev a.iso -extract / imaged "
                                    ">/dev/null 2>&1 && diff -r burnt imaged >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
}

TEST(BurnCommand, RefusedByTheCheckOrTheMediumBurnsNothing) {
    CdFolder cd, out;
    HealthyMenu(cd);
    cd.write(QStringLiteral("Setup/x.txt"), "");  // beside SETUP: Windows cannot tell them apart
    const QString target = out.file(QStringLiteral("disc.bin"));
    // Without --force the one finding stops the burn. The finding itself goes to standard output,
    // the refusal with its summary to standard error.
    Ran r = Burn(cd, target);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("disc: \"SETUP\" and \"Setup\" differ only")));
    EXPECT_TRUE(r.err.contains(QStringLiteral(
        "nothing burnt: No problems in 1 menu (plinthr.ini); 1 problem on the disc")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(target));

    // A drive that writes but cannot read back, and a stand-in inside the
    // CD folder, which would be burnt onto itself.
    r = Burn(cd, QStringLiteral("/dev/null"), {QStringLiteral("--force")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.endsWith(
        QStringLiteral("not burnt: what is written cannot be read back to verify it\n")))
        << r.err.toStdString();
    r = Burn(cd, cd.file(QStringLiteral("disc.bin")), {QStringLiteral("--force")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("not burnt: the file is inside the CD folder\n")));
    EXPECT_FALSE(QFile::exists(cd.file(QStringLiteral("disc.bin"))));

    // The same target passes once nothing has to be read back, and the closing line says so.
    r = Burn(cd, QStringLiteral("/dev/null"),
             {QStringLiteral("--force"), QStringLiteral("--no-verify")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral(", not verified.\n")));

    // No menu file at all gives status 2, not 1. The target is still absent because none of the
    // runs above wrote to it.
    CdFolder empty;
    r = Burn(empty, target);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot be read")));
    EXPECT_FALSE(QFile::exists(target));
}

TEST(BurnCommand, ProgressOnlyWhenAsked) {
    CdFolder cd, out;
    HealthyMenu(cd);
    for (const bool progress : {false, true}) {
        // Both passes use the same disc.bin, so the second one burns over the disc the first one
        // left and must succeed as well.
        const Ran r = Burn(cd, out.file(QStringLiteral("disc.bin")), {}, progress);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // Comparing with the flag checks both directions: the lines appear when asked for and are
        // absent when not.
        EXPECT_EQ(r.err.contains(QStringLiteral(": burning: 100% of ")), progress)
            << r.err.toStdString();
        EXPECT_EQ(r.err.contains(QStringLiteral(": verifying: 100% of ")), progress);
    }
}

TEST(BurnCommand, OptionsGoWithBurnAndListDrives) {
    using Mode = preview::PreviewOptions::Mode;
    // The drive is given here as --drive=VALUE and further down as two arguments; both forms must
    // parse alike.
    preview::PreviewOptions o =
        Parsed({QStringLiteral("--burn"), QStringLiteral("--drive=/dev/sr1"),
                QStringLiteral("--no-verify"), QStringLiteral("--label"), QStringLiteral("X"),
                QStringLiteral("--force"), QStringLiteral("--disc"), QStringLiteral("dvd")});
    EXPECT_EQ(o.mode, Mode::Burn);
    EXPECT_EQ(o.drive, QStringLiteral("/dev/sr1"));
    EXPECT_FALSE(o.verify);
    EXPECT_EQ(o.label, QStringLiteral("X"));
    EXPECT_TRUE(o.force);
    EXPECT_EQ(o.disc, disc::DiscKind::Dvd);
    o = Parsed(
        {QStringLiteral("--list-drives"), QStringLiteral("--drive"), QStringLiteral("stdio:/x")});
    EXPECT_EQ(o.mode, Mode::ListDrives);
    EXPECT_EQ(o.drive, QStringLiteral("stdio:/x"));
    struct Case {
        QStringList arguments;
        const char* error;
    };
    // Each pair holds arguments that must be refused and a fragment of the message. An empty
    // value, as in --drive=, is an error and does not fall back to a default.
    for (const Case& c : std::vector<Case>{
             {{QStringLiteral("--drive"), QStringLiteral("/dev/sr0")},
              "--drive and --no-verify go with --burn"},
             {{QStringLiteral("--burn"), QStringLiteral("--list-drives")},
              "cannot be given together"},
             {{QStringLiteral("--burn"), QStringLiteral("--image"), QStringLiteral("a.iso")},
              "--burn cannot be given with --check"},
             {{QStringLiteral("--list-drives"), QStringLiteral("--force")},
              "--list-drives takes only --drive"},
             {{QStringLiteral("--burn"), QStringLiteral("--drive=")}, "--drive needs the address"},
         }) {
        o = Parsed(c.arguments);
        EXPECT_EQ(o.mode, Mode::Error) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(o.text.contains(QString::fromLatin1(c.error))) << o.text.toStdString();
    }
}

TEST(BurnCommand, ListDrivesShowsTheMediumOfAGivenDrive) {
    CdFolder out;
    QString o, e;
    QTextStream os(&o), es(&e);
    // Nothing has been written to disc.bin, yet its address is listed as a blank medium. Below, a
    // path whose folder does not exist gives status 1.
    const QString drive = QStringLiteral("stdio:") + out.file(QStringLiteral("disc.bin"));
    EXPECT_EQ(preview::RunListDrives(drive, os, es), 0) << e.toStdString();
    EXPECT_TRUE(o.startsWith(drive + QStringLiteral("\tYOYODYNE WARP DRIVE\tblank stdio file, ")))
        << o.toStdString();
    EXPECT_EQ(preview::RunListDrives(QStringLiteral("stdio:/no/such/folder/d"), os, es), 1);
}

}  // namespace
