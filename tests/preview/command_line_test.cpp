/*
 * Covers the command line of the preview from arguments to results: parsing, help and error texts,
 * finding the menu file, the check report and the snapshot picture. The parsing table compares
 * option fields only; the later tests call the run functions with string streams, so that standard
 * output and standard error can be told apart. Reports and help go to the first, errors of the run
 * to the second. The status is 0 for success, 1 for problems found or a picture that cannot be
 * written, and 2 for wrong usage or an unreadable menu.
 */
#include "preview/command_line.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <ostream>

#include "model/program_version.h"
#include "preview/snapshot_command.h"
#include "support/cd_folder.h"

namespace {

using Mode = preview::PreviewOptions::Mode;
using preview::ParsePreviewOptions;
using preview::testing::CdFolder;

// An empty firstLine marks a case that runs something; a filled one marks a case that prints text
// and stops.
struct OptionsCase {
    QStringList arguments;  // after the program's name
    Mode mode;
    QString file;
    QString snapshot;
    QString firstLine;  // of the text printed, for help, version and errors
    // Comes last and has a default, so that Runs and Prints can leave it out of their initializer
    // lists.
    bool arrange = false;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.arguments.join(' ').toStdString(); }

class Options : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(Options, ParseIntoModeFileAndPicture) {
    const OptionsCase& c = GetParam();
    const preview::PreviewOptions o =
        ParsePreviewOptions(QStringList{QStringLiteral("plinthar-preview")} + c.arguments);
    EXPECT_EQ(o.mode, c.mode);
    // Checked for the running modes too: there the expected line is empty, so the parser must not
    // have left any text behind.
    EXPECT_EQ(o.text.section(QLatin1Char('\n'), 0, 0), c.firstLine);
    if (c.mode == Mode::Error) {
        // Everything after the first line break is compared, so an error is exactly two lines: the
        // message and the hint, with a line break at the end.
        EXPECT_EQ(o.text.section(QLatin1Char('\n'), 1),
                  QStringLiteral("Try 'plinthar-preview --help'.\n"));
    }
    // Cases that print text stop here, since Prints leaves the file and the picture empty without
    // meaning to expect that.
    if (!c.firstLine.isEmpty()) return;
    EXPECT_EQ(o.file, c.file);
    EXPECT_EQ(o.snapshot, c.snapshot);
    EXPECT_EQ(o.arrange, c.arrange);
}

// Cases: arguments, mode, file, picture, first line printed.
OptionsCase Runs(QStringList arguments, Mode mode, const char* file, const char* snapshot = "") {
    return {
        std::move(arguments), mode, QString::fromLatin1(file), QString::fromLatin1(snapshot), {}};
}
// Arranging is a flag on top of the window mode, not a mode of its own, so the mode is fixed here.
OptionsCase Arranges(QStringList arguments, const char* file) {
    return {std::move(arguments), Mode::Window, QString::fromLatin1(file), {}, {}, true};
}
OptionsCase Prints(QStringList arguments, Mode mode, const char* firstLine) {
    return {std::move(arguments), mode, {}, {}, QString::fromLatin1(firstLine)};
}

// FILE may stand before or after the options and is plinthr.ini when left out. After "--" a name
// may begin with a dash, and a single "-" right after --snapshot is taken as its value. A word
// with one dash, such as -check, gets the hint about two dashes; the single letter -x does not.
// Two modes together, two files or a missing value are errors, each with its own message.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Options,
    ::testing::Values(
        Runs({}, Mode::Window, "plinthr.ini"),
        Runs({QStringLiteral("cd/plin2.ini")}, Mode::Window, "cd/plin2.ini"),
        Runs({QStringLiteral("--check")}, Mode::Check, "plinthr.ini"),
        Runs({QStringLiteral("x.ini"), QStringLiteral("--check")}, Mode::Check, "x.ini"),
        Runs({QStringLiteral("--snapshot"), QStringLiteral("out.png"), QStringLiteral("x.ini")},
             Mode::Snapshot, "x.ini", "out.png"),
        Runs({QStringLiteral("--snapshot=out.png")}, Mode::Snapshot, "plinthr.ini", "out.png"),
        Runs({QStringLiteral("--snapshot"), QStringLiteral("-")}, Mode::Snapshot, "plinthr.ini",
             "-"),
        Runs({QStringLiteral("--"), QStringLiteral("-menu.ini")}, Mode::Window, "-menu.ini"),
        Arranges({QStringLiteral("--arrange")}, "plinthr.ini"),
        Arranges({QStringLiteral("cd/plin2.ini"), QStringLiteral("--arrange")}, "cd/plin2.ini"),
        Prints({QStringLiteral("--arrange"), QStringLiteral("--check")}, Mode::Error,
               "plinthar-preview: --arrange opens a window: it cannot be given with --check, "
               "--snapshot or --image"),
        Prints({QStringLiteral("--help")}, Mode::Help, "Usage: plinthar-preview [FILE]"),
        Prints({QStringLiteral("-h")}, Mode::Help, "Usage: plinthar-preview [FILE]"),
        Prints({QStringLiteral("--bogus")}, Mode::Error,
               "plinthar-preview: unknown option '--bogus'"),
        Prints({QStringLiteral("--bogus=1"), QStringLiteral("x.ini")}, Mode::Error,
               "plinthar-preview: unknown option '--bogus=1'"),
        Prints({QStringLiteral("-x")}, Mode::Error, "plinthar-preview: unknown option '-x'"),
        Prints({QStringLiteral("-help")}, Mode::Error,
               "plinthar-preview: unknown option '-help' (a long option begins with two dashes)"),
        Prints({QStringLiteral("x.ini"), QStringLiteral("-check")}, Mode::Error,
               "plinthar-preview: unknown option '-check' (a long option begins with two dashes)"),
        Prints({QStringLiteral("--snapshot")}, Mode::Error,
               "plinthar-preview: missing value after '--snapshot'"),
        Prints({QStringLiteral("a.ini"), QStringLiteral("b.ini")}, Mode::Error,
               "plinthar-preview: only one FILE can be given: a.ini b.ini"),
        Prints({QStringLiteral("--check"), QStringLiteral("--snapshot"), QStringLiteral("o.png")},
               Mode::Error, "plinthar-preview: --check and --snapshot cannot be given together")));

TEST(CommandLine, HelpGoesToStandardOutputErrorsWithUsageToStandardError) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // Help that was asked for is a success, so it gives 0 and leaves standard error empty.
    EXPECT_EQ(preview::RunHelpOrError(
                  ParsePreviewOptions({QStringLiteral("p"), QStringLiteral("--help")}), outStream,
                  errStream),
              0);
    EXPECT_TRUE(out.contains(QStringLiteral("  --check ")));
    EXPECT_TRUE(out.contains(QStringLiteral("  --snapshot OUT.png ")));
    EXPECT_TRUE(err.isEmpty());

    out.clear();
    // The same function handles wrong usage, but with status 2 and all its text on standard error.
    EXPECT_EQ(preview::RunHelpOrError(
                  ParsePreviewOptions({QStringLiteral("p"), QStringLiteral("--bogus")}), outStream,
                  errStream),
              2);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(err, QStringLiteral("plinthar-preview: unknown option '--bogus'\n"
                                  "Try 'plinthar-preview --help'.\n"));

    // The version the project declares, then the copyright and the licence.
    out.clear();
    // Still holds the message about --bogus, which would make the check for an empty error text
    // below fail.
    err.clear();
    EXPECT_EQ(preview::RunHelpOrError(
                  ParsePreviewOptions({QStringLiteral("p"), QStringLiteral("--version")}),
                  outStream, errStream),
              0);
    EXPECT_EQ(out, QStringLiteral("Plinthar Graphic Menu Preview %1\n"
                                  "Copyright (c) 2026 The Plinthar Graphic developers\n"
                                  "MIT License: free to use, copy, change and share, without "
                                  "warranty.\n")
                       .arg(QLatin1String(model::kVersionText)));
    EXPECT_TRUE(err.isEmpty());
}

// FILE as given; a CD folder stands for its plinthr.ini, in every mode.
TEST(CommandLine, AFolderGivenOpensItsMenuFile) {
    CdFolder cd;
    // The folder gets plin2.ini and no plinthr.ini, so the results below show that a folder is
    // turned into the name of its menu file without that file having to exist.
    cd.menu(QStringLiteral("plin2.ini"), preview::testing::SimpleMenu({""}),
            preview::testing::SimpleFit());
    const QString folder = cd.path();
    // Parses first and then resolves, so that each mode's options are in play when the file is
    // worked out.
    const auto menuFile = [](const QStringList& arguments) {
        return preview::MenuFile(ParsePreviewOptions(QStringList{QStringLiteral("p")} + arguments));
    };
    EXPECT_EQ(menuFile({folder}), QDir(folder).filePath(QStringLiteral("plinthr.ini")));
    // The expected path is built from the folder with its slash, so the comparison does not depend
    // on how QDir joins the two.
    EXPECT_EQ(menuFile({QStringLiteral("--check"), folder + QLatin1Char('/')}),
              QDir(folder + QLatin1Char('/')).filePath(QStringLiteral("plinthr.ini")));
    EXPECT_EQ(menuFile({QStringLiteral("--arrange"), folder}),
              QDir(folder).filePath(QStringLiteral("plinthr.ini")));
    const QString file = cd.file(QStringLiteral("plin2.ini"));
    // A path to an existing file comes back unchanged, even when it is not the default menu.
    EXPECT_EQ(menuFile({QStringLiteral("--snapshot"), QStringLiteral("o.png"), file}), file);
    // A name that does not exist stays the file it names, for its message.
    const QString absent = cd.file(QStringLiteral("absent"));
    EXPECT_EQ(menuFile({absent}), absent);
}

TEST(CommandLine, CheckPrintsProblemsThenNotesThenTheSummary) {
    CdFolder cd;
    // One command is absent from the CD and one lies on the user's drive: the first must be
    // reported as a problem, the second only as a note.
    cd.menu(QStringLiteral("plinthr.ini"),
            preview::testing::SimpleMenu({"\\GONE.EXE", "C:\\X.EXE /s"}),
            preview::testing::SimpleFit());
    // Supplies pictures for both buttons, so that no missing bitmap adds findings to the exact
    // text expected below.
    preview::testing::SimpleBitmaps(cd, 2);
    QString out, err;
    QTextStream stream(&out), errStream(&err);
    EXPECT_EQ(preview::RunCheck(cd.file(QStringLiteral("plinthr.ini")), stream, errStream), 1);
    // The whole text is compared, which fixes the order of the lines as well as their wording. The
    // two notes do not count: the summary speaks of one problem, and that one alone makes the
    // status 1.
    EXPECT_EQ(out,
              QStringLiteral(
                  "plinthr.ini: button 1 command \"\\GONE.EXE\": \\GONE.EXE is not a file that "
                  "exists\n"
                  "note: plinthr.ini: button 2 on the user's drive C:, not checked: \"C:\\X.EXE\" "
                  "with \"/s\"\n"
                  "note: disc: there is no autorun.inf at the root: the disc will not start its "
                  "menu by itself (--image with --autorun PROGRAM writes one)\n"
                  "1 problem in 1 menu (plinthr.ini); none on the disc.\n"));
    EXPECT_EQ(err, QString());

    // A file that cannot be read at all is an error of the run, not a
    // finding: one line, with the program's name.
    out.clear();
    const QString absent = cd.file(QStringLiteral("absent.ini"));
    EXPECT_EQ(preview::RunCheck(absent, stream, errStream), 2);
    EXPECT_EQ(out, QString());
    // The message shows the absolute path, whatever form the name was given in, so the expected
    // text is built from absoluteFilePath.
    EXPECT_EQ(err,
              QStringLiteral("plinthar-preview: %1 cannot be read: No such file or directory\n")
                  .arg(QFileInfo(absent).absoluteFilePath()));
}

// Control characters that the file holds reach the terminal as text.
TEST(CommandLine, CheckPrintsNoRawControlCharacters) {
    CdFolder cd;
    // The length is given because the text has a zero byte inside; without it the string would end
    // after \GO. The 11 characters are the backslash, G, O, the zero byte, N, E, the escape
    // character and .EXE.
    cd.menu(QStringLiteral("plinthr.ini"),
            preview::testing::SimpleMenu({std::string("\\GO\0NE\x1B.EXE", 11)}),
            preview::testing::SimpleFit());
    preview::testing::SimpleBitmaps(cd, 1);
    QString out, err;
    QTextStream stream(&out), errStream(&err);
    EXPECT_EQ(preview::RunCheck(cd.file(QStringLiteral("plinthr.ini")), stream, errStream), 1);
    EXPECT_TRUE(
        out.startsWith(QStringLiteral("plinthr.ini: button 1 command \"\\GO\\x00NE\\x1b.EXE\"")))
        << out.toStdString();
    // Line breaks are the only characters below 0x20 allowed in the whole report, not just in the
    // line that names the command.
    for (const QChar c : out) EXPECT_TRUE(c == QLatin1Char('\n') || c.unicode() >= 0x20);
}

// Differs from each button colour used below, so the colour of a pixel tells which picture it came
// from.
const QColor kBackground(10, 20, 30);

// Two buttons of their own colours in a column, with the default text in
// the text area left of them.
TEST(Snapshot, ButtonsPixelsComeFromTheirBitmapsTheRestFromTheBackground) {
    CdFolder cd;
    model::MenuSetup menu = preview::testing::SimpleMenu({"", ""});
    menu.DefaultText = "Welcome\r\nto the CD";
    cd.menu(QStringLiteral("plinthr.ini"), menu, preview::testing::SimpleFit());
    cd.bitmap(QStringLiteral("back.bmp"), {300, 200}, kBackground);
    cd.bitmap(QStringLiteral("b1u.bmp"), {60, 20}, QColor(200, 0, 0));
    cd.bitmap(QStringLiteral("b2u.bmp"), {80, 30}, QColor(0, 200, 0));
    cd.bitmap(QStringLiteral("b1o.bmp"), {60, 20}, QColor(0, 0, 200));  // not shown: no mouse

    QString err;
    QTextStream errStream(&err);
    const QString png = cd.file(QStringLiteral("menu.png"));
    // ASSERT, because without a written picture there is nothing for the pixel checks to look at.
    ASSERT_EQ(preview::RunSnapshot(cd.file(QStringLiteral("plinthr.ini")), png, errStream), 0)
        << err.toStdString();
    const QImage image(png);
    // The picture is as large as the background bitmap. The rectangles below are given in its
    // pixels, so another size would make them meaningless.
    ASSERT_EQ(image.size(), QSize(300, 200));

    // Button 1 at (200, 20) 60 x 20, button 2 four pixels below it, 80 x 30.
    const QRect first(200, 20, 60, 20);
    // The top follows from the first button: 20 + 20 + 4 = 44.
    const QRect second(200, 44, 80, 30);
    // What is drawn in these two areas is not predicted pixel by pixel: the look of text depends
    // on the font. Neither overlaps a button, so both buttons are still compared in full.
    const QRect text(16, 16, 168, 168);
    const QRect corner(268, 8, 24, 12);
    int textPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint p(x, y);
            const QColor c = image.pixelColor(p);
            QColor expected = kBackground;
            if (first.contains(p)) {
                expected = QColor(200, 0, 0);
            } else if (second.contains(p)) {
                expected = QColor(0, 200, 0);
            } else if (text.contains(p) || corner.contains(p)) {
                // Adds 1 for a pixel of the text area that differs from the background and 0
                // otherwise. Pixels of the corner are skipped without being counted.
                textPixels += text.contains(p) && c != kBackground;
                continue;
            }
            // Stops at the first wrong pixel and names its place; EXPECT could report up to 60,000
            // of them for a 300 x 200 picture.
            ASSERT_EQ(c, expected) << x << "," << y;
        }
    }
    // A low bar for an area of 168 x 168 pixels: it shows that text was drawn without tying the
    // test to one font.
    EXPECT_GT(textPixels, 50);  // the default text is drawn
}

TEST(Snapshot, FileThatCannotBeReadOrPictureThatCannotBeWritten) {
    CdFolder cd;
    QString err;
    QTextStream errStream(&err);
    // The menu is read before any picture is written, so a failure here gives 2 and leaves no
    // o.png behind.
    EXPECT_EQ(preview::RunSnapshot(cd.file(QStringLiteral("absent.ini")),
                                   cd.file(QStringLiteral("o.png")), errStream),
              2);
    EXPECT_TRUE(err.startsWith(QStringLiteral("plinthar-preview: "))) << err.toStdString();
    EXPECT_TRUE(
        err.endsWith(QStringLiteral("absent.ini cannot be read: No such file or directory\n")))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(cd.file(QStringLiteral("o.png"))));

    // From here on the menu is complete, so the only thing left to fail is writing into a folder
    // that does not exist. That gives 1, not 2.
    cd.menu(QStringLiteral("plinthr.ini"), preview::testing::SimpleMenu({""}),
            preview::testing::SimpleFit());
    preview::testing::SimpleBitmaps(cd, 1);
    err.clear();
    EXPECT_EQ(preview::RunSnapshot(cd.file(QStringLiteral("plinthr.ini")),
                                   cd.file(QStringLiteral("no/such/dir/o.png")), errStream),
              1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("plinthar-preview: cannot write ")))
        << err.toStdString();
    // One line break means one message: the failure is reported once, on a single line.
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
}

}  // namespace

namespace {

TEST(CommandLine, DiscKindIsOneOfTheKnownDiscs) {
    const auto parse = [](const char* kind) {
        return ParsePreviewOptions({QStringLiteral("p"), QStringLiteral("--check"),
                                    QStringLiteral("--disc"), QString::fromLatin1(kind)});
    };
    // Without --disc the check measures against an 80-minute CD.
    EXPECT_EQ(ParsePreviewOptions({QStringLiteral("p"), QStringLiteral("--check")}).disc,
              disc::DiscKind::Cd80);
    EXPECT_EQ(parse("dvd-dl").disc, disc::DiscKind::DvdDl);
    EXPECT_EQ(parse("cd74").disc, disc::DiscKind::Cd74);
    // Kinds are matched by exact letter case: "dvd" is accepted, "DVD" is not. The message lists
    // the accepted kinds and repeats the value as it was typed.
    const preview::PreviewOptions bad = parse("DVD");
    EXPECT_EQ(bad.mode, Mode::Error);
    EXPECT_TRUE(bad.text.startsWith(
        QStringLiteral("plinthar-preview: --disc takes cd74|cd80|dvd|dvd-dl|bd, not \"DVD\"")));
}

}  // namespace
