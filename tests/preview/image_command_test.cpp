#include "preview/check/image_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "preview/command_line.h"
#include "support/cd_folder.h"

namespace {

using preview::testing::CdFolder;

// A healthy menu whose first button runs SETUP\SETUP.EXE.
void Healthy(const CdFolder& cd) {
    cd.menu(QStringLiteral("plinthr.ini"), preview::testing::SimpleMenu({"\\SETUP\\SETUP.EXE", ""}),
            preview::testing::SimpleFit());
    preview::testing::SimpleBitmaps(cd, 2);
    cd.write(QStringLiteral("SETUP/SETUP.EXE"), "MZ");
}

struct Ran {
    int status = 0;
    QString out, err;
};

Ran RunImage(const CdFolder& cd, const QString& image, const QStringList& extra = {}) {
    const preview::PreviewOptions o = preview::ParsePreviewOptions(
        QStringList{QStringLiteral("plinthar-preview"), QStringLiteral("--image"), image} + extra +
        QStringList{cd.file(QStringLiteral("plinthr.ini"))});
    EXPECT_EQ(o.mode, preview::PreviewOptions::Mode::Image) << o.text.toStdString();
    Ran r;
    QTextStream out(&r.out), err(&r.err);
    r.status = preview::RunImage(preview::ImageRequestOf(o), out, err);
    return r;
}

QByteArray Extracted(const QString& image, const QString& name, const QString& dir) {
    const QString to = QDir(dir).filePath(QStringLiteral("extracted"));
    const std::string command = "LC_ALL=C.UTF-8 xorriso -osirrox on -indev '" +
                                image.toStdString() + "' -extract '" + name.toStdString() + "' '" +
                                to.toStdString() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    QFile f(to);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    QFile::remove(to);
    return bytes;
}

TEST(ImageCommand, WrittenWithTheCaptionAsLabelAndAnAutorunInTheImageOnly) {
    CdFolder cd, out;
    Healthy(cd);
    const QString image = out.file(QStringLiteral("menu.iso"));
    const Ran r =
        RunImage(cd, image, {QStringLiteral("--autorun"), QStringLiteral("setup/setup.exe")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("bytes, label SIMPLE.\n"))) << r.out.toStdString();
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
    Healthy(cd);
    const QString image = out.file(QStringLiteral("menu.iso"));
    Ran r = RunImage(cd, image, {QStringLiteral("--autorun"), QStringLiteral("plinthr.ini")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("--autorun: \"plinthr.ini\" is a menu definition file, which Windows would "
                       "only show as text")))
        << r.err.toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    r = RunImage(cd, image, {QStringLiteral("--autorun"), QStringLiteral("\\SETUP\\SETUP.EXE /S")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(Extracted(image, QStringLiteral("/autorun.inf"), out.path()),
              QByteArray("[autorun]\r\nopen=SETUP\\SETUP.EXE /S\r\nicon=SETUP\\SETUP.EXE\r\n"));
}

TEST(ImageCommand, TheFoldersOwnAutorunIsKept) {
    CdFolder cd, out;
    Healthy(cd);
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
    Healthy(cd);
    cd.write(QStringLiteral("Setup/x.txt"), "");  // beside SETUP: Windows cannot tell them apart
    const QString image = out.file(QStringLiteral("menu.iso"));

    Ran r = RunImage(cd, image);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("disc: \"SETUP\" and \"Setup\" differ only")))
        << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("not written: No problems in 1 menu (plinthr.ini); 1 problem on the disc")))
        << r.err.toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    r = RunImage(cd, image, {QStringLiteral("--autorun"), QStringLiteral("\\GONE.EXE")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(
        r.err.contains(QStringLiteral("--autorun: \"\\GONE.EXE\" is not a file on the CD")));
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    // Forced, it is written with the problems listed; a label is made valid.
    r = RunImage(cd, image,
                 {QStringLiteral("--force"), QStringLiteral("--label"), QStringLiteral("my disc")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("label MY_DISC.")));
    EXPECT_TRUE(QFile::exists(image));
}

TEST(ImageCommand, LargerThanTheDiscIsRefused) {
    CdFolder cd, out;
    Healthy(cd);
    {
        QFile big(cd.file(QStringLiteral("VIDEO.MPG")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(690'000'000));  // a hole: no room taken
    }
    const Ran r = RunImage(cd, out.file(QStringLiteral("menu.iso")),
                           {QStringLiteral("--disc"), QStringLiteral("cd74")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("disc: the CD folder needs about ")));
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST(ImageCommand, ProgressOnStandardErrorForAnImageOver50Megabytes) {
    CdFolder cd, out;
    Healthy(cd);
    {
        QFile big(cd.file(QStringLiteral("VIDEO.MPG")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(60'000'000));
    }
    const QString image = out.file(QStringLiteral("menu.iso"));
    const Ran r = RunImage(cd, image);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 10) << r.err.toStdString();
    EXPECT_EQ(lines.front(),
              QStringLiteral("plinthar-preview: %1: 10% of 60 MB written").arg(image));
    EXPECT_EQ(lines.back(),
              QStringLiteral("plinthar-preview: %1: 100% of 60 MB written").arg(image));
}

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
    const Ran r = RunImage(cd, out.file(QStringLiteral("menu.iso")));
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot be read")));
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

}  // namespace
