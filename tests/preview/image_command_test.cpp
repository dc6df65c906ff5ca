/*
 * Takes image writing from the command line to a finished ISO file and reads the result back with
 * xorriso. RunImage drives the parser, ImageRequestOf and preview::RunImage in turn and keeps the
 * exit status and both output texts; Extracted pulls one file out of the image, so that tests can
 * compare the bytes on the disc and not just messages. One CdFolder is the source and a second
 * takes the image, which lets several tests show a refusal by the second folder staying empty.
 * Status 0 means written, 1 refused, and 2 that the menu file could not be read.
 */
#include "preview/check/image_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "preview/command_line.h"
#include "support/cd_folder.h"

namespace {

using preview::testing::CdFolder;
using preview::testing::HealthyMenu;
using preview::testing::Ran;

// `extra` goes between the image path and the menu file. The mode is checked first, so that a
// mistake in a test's options shows up with the parser's own text and not just as an odd status.
Ran RunImage(const CdFolder& cd, const QString& image, const QStringList& extra = {}) {
    const preview::PreviewOptions o = preview::ParsePreviewOptions(
        QStringList{QStringLiteral("plinthar-preview"), QStringLiteral("--image"), image} + extra +
        QStringList{cd.file(QStringLiteral("plinthr.ini"))});
    EXPECT_EQ(o.mode, preview::PreviewOptions::Mode::Image) << o.text.toStdString();
    Ran r;
    QTextStream out(&r.out), err(&r.err);
    // The build's writer, not an installed one.
    r.status = preview::RunImage(preview::ImageRequestOf(o), out, err, PLINTHAR_IMAGE_WRITER);
    return r;
}

// Reads one file out of the image by way of a temporary copy in `dir`. The paths are put between
// single quotes for the shell, so they must not contain one. A failure is recorded against the
// test, and the bytes returned are then no evidence.
QByteArray Extracted(const QString& image, const QString& name, const QString& dir) {
    const QString to = QDir(dir).filePath(QStringLiteral("extracted"));
    const std::string command = "LC_ALL=C.UTF-8 xorriso -osirrox on -indev '" +
                                image.toStdString() + "' -extract '" + name.toStdString() + "' '" +
                                to.toStdString() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    QFile f(to);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // Takes the copy away again, so that the next call can use the same name and the folder holds
    // just what the test put there.
    QFile::remove(to);
    return bytes;
}

TEST(ImageCommand, WrittenWithTheCaptionAsLabelAndAnAutorunInTheImageOnly) {
    CdFolder cd, out;
    HealthyMenu(cd);
    const QString image = out.file(QStringLiteral("menu.iso"));
    const Ran r =
        RunImage(cd, image, {QStringLiteral("--autorun"), QStringLiteral("setup/setup.exe")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // No --label is given, so the label is the menu's caption, "Simple".
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("bytes, label Simple.\n"))) << r.out.toStdString();
    // The autorun.inf is made for the image alone; the source folder must stay as it was.
    EXPECT_FALSE(QFile::exists(cd.file(QStringLiteral("autorun.inf"))));
    EXPECT_EQ(Extracted(image, QStringLiteral("/autorun.inf"), out.path()),
              // Named as the disc holds it.
              QByteArray("[autorun]\r\nopen=SETUP\\SETUP.EXE\r\nicon=SETUP\\SETUP.EXE\r\n"));
    EXPECT_EQ(Extracted(image, QStringLiteral("/SETUP/SETUP.EXE"), out.path()), QByteArray("MZ"));
}

// The program with its arguments as one command line, and what the disc
// cannot start refused before anything is written.
TEST(ImageCommand, AutorunTakesArgumentsAndRefusesTheMenuFile) {
    CdFolder cd, out;
    HealthyMenu(cd);
    const QString image = out.file(QStringLiteral("menu.iso"));
    // The file exists on the CD, so this refusal is about its kind and not about a missing name.
    Ran r = RunImage(cd, image, {QStringLiteral("--autorun"), QStringLiteral("plinthr.ini")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("--autorun: \"plinthr.ini\" is a menu definition file, which Windows would "
                       "only show as text")))
        << r.err.toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    // The leading backslash is dropped and the program is split from its arguments: open= keeps
    // "/S", while icon= names the program alone.
    r = RunImage(cd, image, {QStringLiteral("--autorun"), QStringLiteral("\\SETUP\\SETUP.EXE /S")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(Extracted(image, QStringLiteral("/autorun.inf"), out.path()),
              QByteArray("[autorun]\r\nopen=SETUP\\SETUP.EXE /S\r\nicon=SETUP\\SETUP.EXE\r\n"));
}

// An autorun.inf already in the folder wins over --autorun, whatever the letter case of its name.
// The run still succeeds and says so on standard error.
TEST(ImageCommand, TheFoldersOwnAutorunIsKept) {
    CdFolder cd, out;
    HealthyMenu(cd);
    // The "/S" and the absent icon= line tell this file from the one that --autorun would have
    // written, so the comparison at the end shows which of the two is on the disc.
    const QByteArray own = "[autorun]\r\nopen=SETUP\\SETUP.EXE /S\r\n";
    cd.write(QStringLiteral("AUTORUN.INF"), own);
    const QString image = out.file(QStringLiteral("menu.iso"));
    const Ran r =
        RunImage(cd, image, {QStringLiteral("--autorun"), QStringLiteral("\\SETUP\\SETUP.EXE")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("autorun.inf is kept"))) << r.err.toStdString();
    EXPECT_EQ(Extracted(image, QStringLiteral("/AUTORUN.INF"), out.path()), own);
}

TEST(ImageCommand, RefusedWritesNothing) {
    CdFolder cd, out;
    HealthyMenu(cd);
    cd.write(QStringLiteral("Setup/x.txt"), "");  // beside SETUP: Windows cannot tell them apart
    const QString image = out.file(QStringLiteral("menu.iso"));

    // The problems go to standard output and the refusal to standard error. The menu and the disc
    // are counted apart: the menu has no problems, yet the one on the disc is enough to refuse.
    Ran r = RunImage(cd, image);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("disc: \"SETUP\" and \"Setup\" differ only")))
        << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("not written: No problems in 1 menu (plinthr.ini); 1 problem on the disc")))
        << r.err.toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    // A program missing from the CD is named as it was typed, with its leading backslash.
    r = RunImage(cd, image, {QStringLiteral("--autorun"), QStringLiteral("\\GONE.EXE")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(
        r.err.contains(QStringLiteral("--autorun: \"\\GONE.EXE\" is not a file on the CD")));
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    // Forced, it is written with the problems listed; the label shown is
    // Windows's, as typed and cut to 16 characters.
    r = RunImage(cd, image,
                 {QStringLiteral("--force"), QStringLiteral("--label"),
                  QStringLiteral("my disc of the year")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // "my disc of the year" has 19 characters; the first 16 are "my disc of the y". The full stop
    // after it ends the message.
    EXPECT_TRUE(r.out.contains(QStringLiteral("label my disc of the y."))) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(image));
}

// What an older image is known by: a primary volume descriptor at sector 16.
QByteArray OlderImage() {
    // Sectors 0 to 15 stay zero, so the descriptor starts at byte 16 x 2048 = 32768 and the whole
    // file is 17 x 2048 = 34816 bytes. This is enough to be recognised as an image, though there
    // are no files in it.
    constexpr qsizetype kSector = 2048;
    QByteArray bytes(17 * kSector, '\0');
    // The literal is split after "\x01" because C and D are hex digits, which the escape would
    // otherwise swallow. The bytes are the type 1, the identifier CD001 and the version 1; the
    // length 7 is given explicitly.
    bytes.replace(16 * kSector, 7,
                  QByteArray("\x01"
                             "CD001"
                             "\x01",
                             7));
    return bytes;
}

// A fingerprint of a path: mode, inode and, for a regular file, its bytes in hex. Equal
// fingerprints before and after a run show that the file was neither changed nor replaced by
// another with the same content.
std::string Described(const QString& path) {
    struct stat st {};
    // lstat describes a symbolic link itself and not its target, so a link replaced by a file
    // would be noticed.
    if (::lstat(path.toLocal8Bit().constData(), &st) != 0) return "missing";
    QFile f(path);
    // The type is tested before the open, since opening a FIFO for reading would wait for a
    // writer.
    const QByteArray bytes =
        S_ISREG(st.st_mode) && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return std::to_string(st.st_mode) + ":" + std::to_string(st.st_ino) + ":" +
           bytes.toHex().toStdString();
}

// The image never takes the place of what it reads, of a file that is not
// an image, or of anything but a regular file, under any of its names; an
// older image is replaced, and an empty file outside the folder taken.
TEST(ImageCommand, TheOutputRules) {
    CdFolder cd, out;
    HealthyMenu(cd);
    out.write(QStringLiteral("notes.txt"), "my notes");
    out.write(QStringLiteral("old.iso"), OlderImage());
    out.write(QStringLiteral("empty.iso"), "");
    ASSERT_EQ(::mkfifo(out.file(QStringLiteral("fifo")).toLocal8Bit().constData(), 0600), 0);
    QDir(out.path()).mkdir(QStringLiteral("folder"));
    ASSERT_TRUE(
        QFile::link(out.file(QStringLiteral("old.iso")), out.file(QStringLiteral("link.iso"))));
    // With two names for one file, notes.txt meets the hard link rule before anyone asks whether
    // it is an image. The second name is removed further down to reach that other rule.
    ASSERT_EQ(::link(out.file(QStringLiteral("notes.txt")).toLocal8Bit().constData(),
                     out.file(QStringLiteral("notes2.txt")).toLocal8Bit().constData()),
              0);
    // The CD folder by another name: a file on it is told by its inode.
    ASSERT_TRUE(QFile::link(cd.path(), out.file(QStringLiteral("cd-link"))));
    // Making a device node usually needs root. Where it fails, the row below gets an empty path
    // and the loop passes over it.
    const bool device = ::mknod(out.file(QStringLiteral("null")).toLocal8Bit().constData(),
                                S_IFCHR | 0600, makedev(1, 3)) == 0;

    struct Case {
        QString output;
        const char* says;  // empty: written
    };
    // The refused outputs come first and the written ones last. This matters for link.iso, which
    // points to old.iso: its row runs while old.iso is still the small older image.
    const Case cases[] = {
        {cd.file(QStringLiteral("plinthr.ini")), "it is the menu definition file itself"},
        {cd.file(QStringLiteral("back.bmp")), "it is the background of the menu"},
        {cd.file(QStringLiteral("b1u.bmp")), "it is button 1's image of the menu"},
        {cd.file(QStringLiteral("SETUP/SETUP.EXE")),
         "it is a file of the CD folder, which the disc holds"},
        {out.file(QStringLiteral("cd-link/SETUP/SETUP.EXE")),
         "it is a file of the CD folder, which the disc holds"},
        {out.file(QStringLiteral("notes.txt")), "it has other names (hard links)"},
        {out.file(QStringLiteral("fifo")), "it is a FIFO (a named pipe), not a regular file"},
        {out.file(QStringLiteral("folder")), "it is a folder, not a regular file"},
        {out.file(QStringLiteral("link.iso")), "it is a symbolic link, not a regular file"},
        {device ? out.file(QStringLiteral("null")) : QString(),
         "it is a device, not a regular file"},
        {out.file(QStringLiteral("old.iso")), ""},
        {out.file(QStringLiteral("empty.iso")), ""},
        {out.file(QStringLiteral("new.iso")), ""},
    };
    for (const Case& c : cases) {
        if (c.output.isEmpty()) continue;
        SCOPED_TRACE(c.output.toStdString());
        const std::string before = Described(c.output);
        const Ran r = RunImage(cd, c.output);
        // An empty text marks an output that must be written. Reading SETUP.EXE back shows that a
        // real image has taken the place of the older or empty file.
        if (*c.says == '\0') {
            EXPECT_EQ(r.status, 0) << r.err.toStdString();
            EXPECT_EQ(Extracted(c.output, QStringLiteral("/SETUP/SETUP.EXE"), out.path()), "MZ");
            continue;
        }
        EXPECT_EQ(r.status, 1);
        // The message must open standard error and repeat the path as it was given, also for
        // cd-link, where the file is really in the CD folder.
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("plinthar-preview: %1 not written: %2")
                                         .arg(c.output, QLatin1String(c.says))))
            << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << "refused before the check";
        // Being refused is not enough: the file must have the same mode, inode and bytes as
        // before.
        EXPECT_EQ(Described(c.output), before);
    }
    // A file outside the folder that is not an image, under its only name.
    QFile::remove(out.file(QStringLiteral("notes2.txt")));
    const Ran r = RunImage(cd, out.file(QStringLiteral("notes.txt")));
    EXPECT_TRUE(r.err.contains(QStringLiteral(
        "not written: it is not a disc image, and only an older image is written over")))
        << r.err.toStdString();
    // No hidden file with ".plinthar" in its name may be left, neither by the refused runs nor by
    // the written ones.
    const QStringList hidden = QDir(out.path()).entryList(QDir::Hidden | QDir::Files);
    EXPECT_TRUE(hidden.filter(QStringLiteral(".plinthar")).isEmpty())
        << hidden.join(' ').toStdString();
    // Skipping comes last, so that the other rows have run and their failures still count.
    if (!device) GTEST_SKIP() << "mknod is not permitted here: the device case did not run";
}

// SOURCE_DATE_EPOCH fixes the image's times; a value that is not whole
// seconds is refused, not ignored.
TEST(ImageCommand, SourceDateEpochIsTheImagesTime) {
    CdFolder cd, out;
    HealthyMenu(cd);
    const QString image = out.file(QStringLiteral("menu.iso"));
    // The variable belongs to the whole test process, so it stays set until it is taken away
    // below.
    qputenv("SOURCE_DATE_EPOCH", "1e9");
    Ran r = RunImage(cd, image);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("SOURCE_DATE_EPOCH \"1e9\" is not a number of seconds since 1970")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(image));
    qputenv("SOURCE_DATE_EPOCH", "1700000000");
    r = RunImage(cd, image);
    // Unset before the checks that follow: a failed ASSERT leaves the test at once and would pass
    // the fixed time on to later tests.
    qunsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    QFile f(image);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte 813 of the primary volume descriptor starts the volume creation time: 16 digits for
    // year, month, day, hour, minute, second and hundredths. 1700000000 is 2023-11-14 22:13:20
    // UTC, hence 20231114 221320 00 without the spaces.
    EXPECT_EQ(f.readAll().mid(16 * 2048 + 813, 16), QByteArray("2023111422132000"));
}

TEST(ImageCommand, LargerThanTheDiscIsRefused) {
    CdFolder cd, out;
    HealthyMenu(cd);
    {
        QFile big(cd.file(QStringLiteral("VIDEO.MPG")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(690'000'000));  // a hole: no room taken
    }
    // A 74-minute CD holds 74 x 60 x 75 = 333,000 sectors of 2048 bytes, which is 681,984,000
    // bytes, so the 690,000,000 of the video alone are too many.
    const Ran r = RunImage(cd, out.file(QStringLiteral("menu.iso")),
                           {QStringLiteral("--disc"), QStringLiteral("cd74")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("disc: the CD folder needs about ")));
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST(ImageCommand, ProgressOnStandardErrorForAnImageOver50Megabytes) {
    CdFolder cd, out;
    HealthyMenu(cd);
    {
        QFile big(cd.file(QStringLiteral("VIDEO.MPG")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // Above the 50 MB from which progress is shown, and again without real data, so the file
        // itself takes next to no room.
        ASSERT_TRUE(big.resize(60'000'000));
    }
    const QString image = out.file(QStringLiteral("menu.iso"));
    const Ran r = RunImage(cd, image);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line for each tenth, from 10% to 100%, and nothing else on standard error. It is an
    // ASSERT because front() and back() need a list that is not empty. MB means 1,000,000 bytes
    // here: 60,000,000 bytes are shown as 60 MB.
    ASSERT_EQ(lines.size(), 10) << r.err.toStdString();
    EXPECT_EQ(lines.front(),
              QStringLiteral("plinthar-preview: %1: 10% of 60 MB written").arg(image));
    EXPECT_EQ(lines.back(),
              QStringLiteral("plinthar-preview: %1: 100% of 60 MB written").arg(image));
}

// A value may follow its option after "=" or as the next argument. --force needs a mode that it
// can apply to, and --image does not go together with --check.
TEST(ImageCommand, OptionsGoWithImage) {
    const auto parse = [](const QStringList& arguments) {
        return preview::ParsePreviewOptions(QStringList{QStringLiteral("p")} + arguments);
    };
    const preview::PreviewOptions o =
        parse({QStringLiteral("--image"), QStringLiteral("a.iso"), QStringLiteral("--label=X"),
               QStringLiteral("--autorun"), QStringLiteral("M.EXE"), QStringLiteral("--force")});
    EXPECT_EQ(o.mode, preview::PreviewOptions::Mode::Image);
    EXPECT_EQ(o.image, QStringLiteral("a.iso"));
    EXPECT_EQ(o.label, QStringLiteral("X"));
    EXPECT_EQ(o.autorun, QStringLiteral("M.EXE"));
    EXPECT_TRUE(o.force);
    EXPECT_EQ(parse({QStringLiteral("--force")}).mode, preview::PreviewOptions::Mode::Error);
    EXPECT_EQ(parse({QStringLiteral("--image=a.iso"), QStringLiteral("--check")}).mode,
              preview::PreviewOptions::Mode::Error);
}

TEST(ImageCommand, UnreadableFileIsStatus2) {
    CdFolder cd, out;
    // The CD folder is empty, so there is no plinthr.ini to read: status 2, apart from the 1 of a
    // menu that was read and then refused.
    const Ran r = RunImage(cd, out.file(QStringLiteral("menu.iso")));
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot be read")));
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

}  // namespace
