/*
 * Runs the copy mode of the preview program in-process, with one CdFolder as the CD and others as
 * the sticks. RunCopy takes a command line through the parser, CopyCommandOf and RunCopyTo, and
 * hands back the exit status with both output texts. The tests then compare these with what Names
 * finds on the stick. Status 0 means copied, 1 refused, and 2 that the menu could not be read. The
 * last test stops at the parser.
 */
#include "preview/check/copy_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "preview/command_line.h"
#include "support/cd_folder.h"

namespace {

using preview::testing::CdFolder;
using preview::testing::HealthyMenu;
using preview::testing::Ran;

// `extra` goes between the target and the menu file. A command line that parses to another mode is
// recorded as a failure with the parser's text, but the copy is still tried.
Ran RunCopy(const CdFolder& cd, const QString& stick, const QStringList& extra = {}) {
    const preview::PreviewOptions o = preview::ParsePreviewOptions(
        QStringList{QStringLiteral("plinthar-preview"), QStringLiteral("--copy-to"), stick} +
        extra + QStringList{cd.file(QStringLiteral("plinthr.ini"))});
    EXPECT_EQ(o.mode, preview::PreviewOptions::Mode::CopyTo) << o.text.toStdString();
    Ran r;
    QTextStream out(&r.out), err(&r.err);
    r.status = preview::RunCopyTo(preview::CopyCommandOf(o, false), out, err);
    return r;
}

QStringList Names(const QString& dir) {
    // Hidden entries are listed too, so an empty result means that not even a dot file was left
    // behind.
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

TEST(CopyCommand, CopiesTheCheckedFolderAndWritesAutorunOnlyWhenAsked) {
    CdFolder cd, stick, other;
    HealthyMenu(cd);
    Ran r = RunCopy(cd, stick.path());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Five files: plinthr.ini, back.bmp, b1u.bmp, b2u.bmp and SETUP/SETUP.EXE. The SETUP folder
    // itself is not counted.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Copied to %1: 5 files").arg(stick.path())))
        << r.out.toStdString();
    EXPECT_EQ(Names(stick.path()), Names(cd.path()));
    QFile setup(QDir(stick.path()).filePath(QStringLiteral("SETUP/SETUP.EXE")));
    ASSERT_TRUE(setup.open(QIODevice::ReadOnly));
    EXPECT_EQ(setup.readAll(), "MZ");

    // A fresh stick, because one that already holds these names is refused.
    r = RunCopy(cd, other.path(),
                {QStringLiteral("--autorun"), QStringLiteral("setup\\setup.exe")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    QFile autorun(QDir(other.path()).filePath(QStringLiteral("autorun.inf")));
    ASSERT_TRUE(autorun.open(QIODevice::ReadOnly));
    // Typed in small letters, the program is written in the folder's own spelling.
    EXPECT_TRUE(autorun.readAll().contains("open=SETUP\\SETUP.EXE"));
}

TEST(CopyCommand, ProblemsRefuseUnlessForcedAndAnUnreadableMenuIsTwo) {
    CdFolder cd, stick;
    HealthyMenu(cd);
    QFile::remove(cd.file(QStringLiteral("SETUP/SETUP.EXE")));
    Ran r = RunCopy(cd, stick.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("nothing copied to"))) << r.err.toStdString();
    EXPECT_TRUE(Names(stick.path()).isEmpty());
    r = RunCopy(cd, stick.path(), {QStringLiteral("--force")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();

    // A second copy to the same stick would replace its files: refused.
    r = RunCopy(cd, stick.path(), {QStringLiteral("--force")});
    EXPECT_EQ(r.status, 1);
    // Five names clash at the root: three are quoted and 5 - 3 = 2 are counted. --force overrides
    // the problems of the check, not this rule.
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("the stick holds \"SETUP\", \"b1u.bmp\", \"b2u.bmp\" and 2 more of the CD's "
                       "names already (nothing on it is replaced)")))
        << r.err.toStdString();

    CdFolder empty;
    empty.write(QStringLiteral("plinthr.ini"), "not a menu");
    r = RunCopy(empty, stick.path());
    EXPECT_EQ(r.status, 2) << r.err.toStdString();
}

// --image, --burn and --label do not combine with --copy-to, and an empty target counts as an
// error too.
TEST(CopyCommand, OptionsThatDoNotGoWithIt) {
    for (const QStringList& args :
         {QStringList{QStringLiteral("--copy-to"), QStringLiteral("/s"), QStringLiteral("--image"),
                      QStringLiteral("a.iso")},
          QStringList{QStringLiteral("--copy-to"), QStringLiteral("/s"), QStringLiteral("--burn")},
          QStringList{QStringLiteral("--copy-to"), QStringLiteral("/s"), QStringLiteral("--label"),
                      QStringLiteral("X")},
          QStringList{QStringLiteral("--copy-to"), QString()}}) {
        const preview::PreviewOptions o =
            preview::ParsePreviewOptions(QStringList{QStringLiteral("plinthar-preview")} + args);
        EXPECT_EQ(o.mode, preview::PreviewOptions::Mode::Error) << args.join(' ').toStdString();
    }
}

}  // namespace
