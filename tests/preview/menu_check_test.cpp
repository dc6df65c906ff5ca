/*
 * Holds CheckMenu to a table of CD folders. Each row of kCases builds a folder, and the
 * parameterised test runs the check on its plinthr.ini and compares problems, notes, summary and
 * exit code with the row. The lists are compared in order, so the rows also fix the order of the
 * report: the menus as they are reached, then the disc. A separate test checks one folder twice
 * with changes in between. A new rule for the check normally means a new row here and no new test
 * code.
 */
#include "preview/check/menu_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <functional>
#include <ostream>

#include "support/cd_folder.h"

namespace {

using preview::testing::CdFolder;
using preview::testing::HealthyMenu;
using preview::testing::SimpleBitmaps;
using preview::testing::SimpleFit;
using preview::testing::SimpleMenu;

// The folders here hold no autorun.inf.
const std::string kNoAutorun =
    "disc: there is no autorun.inf at the root: the disc will not start its menu by itself "
    "(--image with --autorun PROGRAM writes one)";

struct CheckCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    std::string name;
    // Fills the CD folder; the check runs on its plinthr.ini.
    std::function<void(const CdFolder&)> make;
    // "%CDW%" stands for the same folder with backslashes, as WindowsForm gives it.
    std::vector<std::string> problems;  // "%CD%" stands for the folder
    // Compared as it stands: the placeholders are not filled in here.
    std::string summary;
    // 0 without problems, 1 with problems in a menu or on the disc, 2 when plinthr.ini itself
    // cannot be read or parsed. Notes alone leave it at 0.
    int exitCode;
    // A row that leaves this out expects the autorun note. A row with its own autorun.inf, or one
    // whose menu cannot be read, has to give an empty list.
    std::vector<std::string> notes = {kNoAutorun};  // not counted
};

// GoogleTest finds this by overload and prints the row's name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// The folder as a path on drive C: names it ("\tmp\x" for /tmp/x), without the drive.
QString WindowsForm(const CdFolder& cd) {
    return QString(cd.path()).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// "\setup\setup.exe" where SETUP holds SETUP.EXE and Setup.exe: the player
// could reach either, so neither counts, and the disc cannot hold both.
std::string SetupMissing(const std::string& menu, int button) {
    return menu + ": button " + std::to_string(button) +
           " command \"\\setup\\setup.exe\": \\setup\\setup.exe is not a file that exists";
}
const std::string kSetupTwice =
    "disc: in \"SETUP\", \"SETUP.EXE\" and \"Setup.exe\" differ only in letter case: "
    "Windows cannot tell them apart";

// Objects at namespace scope are initialised in the order they are written, and the rows copy
// kNoAutorun and kSetupTwice, so both must stay above the table.
const std::vector<CheckCase> kCases = {
    {"no_problem", HealthyMenu, {}, "No problems in 1 menu (plinthr.ini); none on the disc.", 0},
    {"missing_bitmap",
     [](const CdFolder& cd) {
         HealthyMenu(cd);
         QFile::remove(cd.file(QStringLiteral("b2u.bmp")));
     },
     {"plinthr.ini: button 2 bitmap \"b2u.bmp\" is missing"},
     "1 problem in 1 menu (plinthr.ini); none on the disc.",
     1},
    // A read that fails (here a file of the system whose first bytes cannot
    // be read) and a FIFO: each told for what it is. Where a target would
    // be is printed in the disc's own form (the rows below).
    {"bitmaps_that_fail_to_read",
     [](const CdFolder& cd) {
         HealthyMenu(cd);
         QFile::remove(cd.file(QStringLiteral("b1u.bmp")));
         // One file can be a problem twice: the menu cannot read it, and the disc cannot hold it
         // as a link. The FIFO below counts on both sides as well, which gives 2 and 2.
         QFile::link(QStringLiteral("/proc/self/mem"), cd.file(QStringLiteral("b1u.bmp")));
         QFile::remove(cd.file(QStringLiteral("b2u.bmp")));
         ::mkfifo(cd.file(QStringLiteral("b2u.bmp")).toLocal8Bit().constData(), 0600);
     },
     {"plinthr.ini: button 1 bitmap \"b1u.bmp\" cannot be read: Input/output error",
      "plinthr.ini: button 2 bitmap \"b2u.bmp\" is not a regular file",
      "disc: \"b1u.bmp\" is a symbolic link, which Windows does not see on a disc",
      "disc: \"b2u.bmp\" is not a file or a folder"},
     "2 problems in 1 menu (plinthr.ini); 2 problems on the disc.",
     1},
    {"unreadable_bitmaps",
     [](const CdFolder& cd) {
         HealthyMenu(cd);
         // Two ways of not being a bitmap: an empty file is told as such, while wrong content gets
         // the general message without a reason.
         cd.write(QStringLiteral("back.bmp"), "");
         cd.write(QStringLiteral("b1u.bmp"), "GIF89a not a bitmap");
     },
     {"plinthr.ini: background bitmap \"back.bmp\" cannot be read as a bitmap: the file is "
      "empty",
      "plinthr.ini: button 1 bitmap \"b1u.bmp\" cannot be read as a bitmap"},
     "2 problems in 1 menu (plinthr.ini); none on the disc.",
     1},
    {"button_outside_background",
     [](const CdFolder& cd) {
         HealthyMenu(cd);
         // Only the width is at fault: downwards, 44 + 20 = 64 stays well within 200.
         cd.bitmap(QStringLiteral("b2u.bmp"), {120, 20}, Qt::red);  // 200 + 120 > 300
     },
     {"plinthr.ini: button 2 (200, 44, 120 x 20 pixels) lies outside the background (300 x 200 "
      "pixels)"},
     "1 problem in 1 menu (plinthr.ini); none on the disc.",
     1},
    {"missing_targets",
     [](const CdFolder& cd) {
         // Of the five commands just the first is a problem, as no SETUP folder is made here. The
         // two with a drive letter become notes, even though the first of them is built from this
         // folder's own path. The web address and the bare program name give neither.
         const std::string onC = "C:" + WindowsForm(cd).toStdString();
         cd.menu(QStringLiteral("plinthr.ini"),
                 SimpleMenu({"\\SETUP\\SETUP.EXE", onC + "\\TOOLS\\", "http://www.example.com/",
                             "E:\\X.EXE", "notepad.exe"}),
                 SimpleFit());
         // One image for each of the five buttons; otherwise missing bitmaps would be reported
         // among the targets.
         SimpleBitmaps(cd, 5);
     },
     {"plinthr.ini: button 1 command \"\\SETUP\\SETUP.EXE\": \\SETUP\\SETUP.EXE is not a "
      "file that exists"},
     "1 problem in 1 menu (plinthr.ini); none on the disc.",
     1,
     // Drives are the user's: noted, never looked up here.
     {"plinthr.ini: button 2 on the user's drive C:, not checked: \"C:%CDW%\\TOOLS\\\"",
      "plinthr.ini: button 4 on the user's drive E:, not checked: \"E:\\X.EXE\"", kNoAutorun}},
    // The whole CD folder is checked, and its problems count.
    {"disc_rules",
     [](const CdFolder& cd) {
         HealthyMenu(cd);
         // The menu names SETUP.EXE in exactly that case, so its button still finds the file and
         // the menu has no problem. The clash counts for the disc alone. The file system under the
         // test must tell letter case apart for both files to exist.
         cd.write(QStringLiteral("SETUP/Setup.exe"), "MZ");
         // With this file present the usual autorun note goes away, and its second line is checked
         // instead.
         cd.write(QStringLiteral("autorun.inf"), "[autorun]\r\nopen=SETUP\\GONE.EXE\r\n");
     },
     {"disc: in \"SETUP\", \"SETUP.EXE\" and \"Setup.exe\" differ only in letter case: "
      "Windows cannot tell them apart",
      "disc: autorun.inf line 2: open= names \"SETUP\\GONE.EXE\", which is not a file on the "
      "CD"},
     "No problems in 1 menu (plinthr.ini); 2 problems on the disc.",
     1,
     {}},
    // Each hand edit is a problem with its line; the menu is checked as meant.
    {"edited_by_hand",
     [](const CdFolder& cd) {
         HealthyMenu(cd);
         QFile f(cd.file(QStringLiteral("plinthr.ini")));
         // A failed ASSERT returns from this lambda only; the check would still run on the
         // unedited menu and the row would fail again there.
         ASSERT_TRUE(f.open(QIODevice::ReadOnly));
         const QByteArray bytes = f.readAll();
         cd.write(QStringLiteral("plinthr.ini"),
                  QByteArray(bytes).replace("\r\nFalse\r\n", "\r\nfalse \n"));
         QFile::remove(cd.file(QStringLiteral("b2u.bmp")));
     },
     {"plinthr.ini: line 15: ends in LF; the player needs CR LF (and 1 more line)",
      "plinthr.ini: line 15: has spaces or tabs after its value \"false\"",
      "plinthr.ini: line 15: \"false\" is written \"False\" for the player",
      "plinthr.ini: line 17: has spaces or tabs after its value \"false\"",
      "plinthr.ini: line 17: \"false\" is written \"False\" for the player",
      "plinthr.ini: button 2 bitmap \"b2u.bmp\" is missing"},
     "6 problems in 1 menu (plinthr.ini); none on the disc.",
     1},
    // Saved as UTF-8: read, named, and a name the player's code page
    // cannot hold is a problem of the disc.
    {"utf8_name_outside_windows_1252",
     [](const CdFolder& cd) {
         HealthyMenu(cd);
         QFile f(cd.file(QStringLiteral("plinthr.ini")));
         ASSERT_TRUE(f.open(QIODevice::ReadOnly));
         // The bytes C3 A9 are one letter in UTF-8 but two characters in Windows-1252. Those two,
         // written in UTF-8 again, are C3 83 and C2 A9, which is why the expected message is
         // longer than the name put in here.
         const QByteArray utf8 =
             f.readAll().replace("b2u.bmp", "\xCE\xA9u.bmp").replace("Simple", "Caf\xC3\xA9");
         cd.write(QStringLiteral("plinthr.ini"), utf8);
         // The bitmap exists under its new name, so the menu finds it and the name is left as a
         // problem of the disc only.
         cd.bitmap(QStringLiteral("\u03A9u.bmp"), {60, 20}, QColor(200, 0, 0));
     },
     {"plinthr.ini: line 2: is written in UTF-8; the player reads Windows-1252 and would show "
      "\"Caf\xC3\x83\xC2\xA9\" for \"Caf\xC3\xA9\"",
      "disc: the menu names \"\xCE\xA9u.bmp\", which Windows-1252, the player's code page, "
      "cannot hold"},
     "1 problem in 1 menu (plinthr.ini); 1 problem on the disc.",
     1},
    {"program_and_arguments",
     [](const CdFolder& cd) {
         // Where the program ends is the point here. Without quotes it ends before the space, and
         // the rest is told as arguments; the quotes of button 4 keep the space of "Program Files"
         // inside the path. Only the missing program on the CD is a problem.
         cd.menu(
             QStringLiteral("plinthr.ini"),
             SimpleMenu({"\\SETUP\\SETUP.EXE /S", "\\SETUP\\GONE.EXE /S",
                         "C:\\WINDOWS\\NOTEPAD.EXE readme.txt", "\"C:\\Program Files\\x.exe\" /a"}),
             SimpleFit());
         SimpleBitmaps(cd, 4);
         cd.write(QStringLiteral("SETUP/SETUP.EXE"), "MZ");
     },
     {"plinthr.ini: button 2 command \"\\SETUP\\GONE.EXE /S\": \\SETUP\\GONE.EXE is not a "
      "file that exists (the arguments \"/S\" would go to it)"},
     "1 problem in 1 menu (plinthr.ini); none on the disc.",
     1,
     {"plinthr.ini: button 3 on the user's drive C:, not checked: "
      "\"C:\\WINDOWS\\NOTEPAD.EXE\" with \"readme.txt\"",
      "plinthr.ini: button 4 on the user's drive C:, not checked: \"C:\\Program "
      "Files\\x.exe\" with \"/a\"",
      kNoAutorun}},
    // A command's program that is a folder there is opened by Windows: a
    // note, not a problem.
    {"command_naming_a_folder",
     [](const CdFolder& cd) {
         HealthyMenu(cd);
         // Replaces the menu but keeps the bitmaps and the SETUP folder of HealthyMenu. Button 1
         // gets the note; button 2 ends in a backslash and gets none, although it names the same
         // folder in other letters.
         cd.menu(QStringLiteral("plinthr.ini"), SimpleMenu({"\\SETUP", "\\setup\\"}), SimpleFit());
     },
     {},
     "No problems in 1 menu (plinthr.ini); none on the disc.",
     0,
     {"plinthr.ini: button 1 command \"\\SETUP\": \\SETUP is a folder, not a program: "
      "Windows opens it in a window",
      kNoAutorun}},
    {"missing_and_broken_sub_menus",
     [](const CdFolder& cd) {
         cd.menu(QStringLiteral("plinthr.ini"), SimpleMenu({"plin2.ini", "plinbad.ini"}),
                 SimpleFit());
         SimpleBitmaps(cd, 2);
         // The first line is valid, so the file gets past the header test and fails on its number
         // of lines. As a sub-menu it costs its parent one problem and status 1, not the 2 of an
         // unreadable top menu, and the summary does not count it as a menu.
         cd.write(QStringLiteral("plinbad.ini"),
                  "Plinthar Graphic Setup Wizard Menu Definition File. Version: 4.0.1\r\n");
     },
     {"plinthr.ini: button 1 sub-menu \"plin2.ini\" is missing (\\plin2.ini)",
      "plinthr.ini: button 2 sub-menu \"plinbad.ini\" cannot be shown: Expected 27 + 5 x n + 3 "
      "lines "
      "(30, 35, 40 ...), found 1 line."},
     "2 problems in 1 menu (plinthr.ini); none on the disc.",
     1},
    {"loop_of_sub_menus",
     [](const CdFolder& cd) {
         // plinthr.ini -> plin2.ini -> plin3.ini -> PLINTHR.INI (itself, another case)
         // and plin2.ini twice: each is checked once.
         cd.menu(QStringLiteral("plinthr.ini"), SimpleMenu({"plin2.ini", "plin2.ini"}),
                 SimpleFit());
         cd.menu(QStringLiteral("plin2.ini"), SimpleMenu({"plin3.ini"}), SimpleFit());
         // The missing program lies at the far end of the chain, so its problem shows that the
         // check got there. It is listed once although plin2.ini is named twice, and the way back
         // to the first menu does not start another round.
         model::MenuSetup third = SimpleMenu({"PLINTHR.INI", "\\GONE.EXE"});
         cd.menu(QStringLiteral("plin3.ini"), third, SimpleFit());
         SimpleBitmaps(cd, 2);
     },
     {"plin3.ini: button 2 command \"\\GONE.EXE\": \\GONE.EXE is not a file that exists"},
     "1 problem in 3 menus (plinthr.ini, plin2.ini, plin3.ini); none on the disc.",
     1},
    // Two menus of a tree share their lookups: what is missing for both is
    // each one's problem, and a name that matches two files in other letter
    // case is found by neither, however often its folder is asked.
    {"tree_names_the_same_missing_files",
     [](const CdFolder& cd) {
         // The two menus name each other and share both faults. The expected list has each menu's
         // problems in button order, the first menu before the second, and the clash on the disc
         // once at the end: 4 + 1.
         cd.menu(QStringLiteral("plinthr.ini"), SimpleMenu({"plin2.ini", "\\setup\\setup.exe"}),
                 SimpleFit());
         cd.menu(QStringLiteral("plin2.ini"), SimpleMenu({"\\setup\\setup.exe", "plinthr.ini"}),
                 SimpleFit());
         SimpleBitmaps(cd, 2);
         QFile::remove(cd.file(QStringLiteral("b2u.bmp")));
         cd.write(QStringLiteral("SETUP/SETUP.EXE"), "MZ");
         cd.write(QStringLiteral("SETUP/Setup.exe"), "MZ");
     },
     {"plinthr.ini: button 2 bitmap \"b2u.bmp\" is missing", SetupMissing("plinthr.ini", 2),
      SetupMissing("plin2.ini", 1), "plin2.ini: button 2 bitmap \"b2u.bmp\" is missing",
      kSetupTwice},
     "4 problems in 2 menus (plinthr.ini, plin2.ini); 1 problem on the disc.",
     1},
    {"file_cannot_be_read",
     [](const CdFolder&) {},
     {"%CD%/plinthr.ini cannot be read: No such file or directory"},
     "plinthr.ini cannot be read as a menu definition file.",
     2,
     {}},
    {"file_does_not_parse",
     [](const CdFolder& cd) {
         // Parsing stops at the first line, so the problem names the file by its full path and no
         // disc check follows: there is neither a disc count in the summary nor the autorun note.
         cd.write(QStringLiteral("plinthr.ini"), "[menu]\r\nname=value\r\n");
     },
     {"%CD%/plinthr.ini is not a menu definition file that can be shown. Line 1: expected "
      "\"Plinthar Graphic Setup Wizard Menu Definition File. Version: \" and a version such as "
      "4.0.1, found \"[menu]\"."},
     "plinthr.ini cannot be read as a menu definition file.",
     2,
     {}},
};

class MenuCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(MenuCheck, ReportsEveryProblemOnceWithItsExitStatus) {
    CdFolder cd;
    GetParam().make(cd);
    const preview::CheckReport report = preview::CheckMenu(cd.file(QStringLiteral("plinthr.ini")));
    // Puts the real folder into the expected lines. This has to wait until the test runs, because
    // the path is not known when the table is built.
    const auto filled = [&cd](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        out.reserve(lines.size());
        for (const std::string& line : lines)
            out.push_back(QString::fromStdString(line)
                              .replace(QStringLiteral("%CDW%"), WindowsForm(cd))
                              .replace(QStringLiteral("%CD%"), cd.path())
                              .toStdString());
        return out;
    };
    // Brings the report to the same type as the table, so that the two lists can be compared and a
    // difference is printed as readable text.
    const auto text = [](const QStringList& lines) {
        std::vector<std::string> out;
        out.reserve(lines.size());
        for (const QString& line : lines) out.push_back(line.toStdString());
        return out;
    };
    EXPECT_EQ(text(report.problems), filled(GetParam().problems));
    EXPECT_EQ(text(report.notes), filled(GetParam().notes));
    EXPECT_EQ(report.summary.toStdString(), GetParam().summary);
    EXPECT_EQ(report.exitCode, GetParam().exitCode);
}

// The suite runs once for each row, and the lambda names each run after its row instead of a
// number.
INSTANTIATE_TEST_SUITE_P(Folders, MenuCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// What one check found is not kept for the next: a bitmap added since and
// a program taken away are seen.
TEST(MenuCheckRuns, ALaterCheckSeesTheFolderAsItIsThen) {
    CdFolder cd;
    HealthyMenu(cd);
    QFile::remove(cd.file(QStringLiteral("b2u.bmp")));
    const QString menu = cd.file(QStringLiteral("plinthr.ini"));
    // The whole list is compared, so nothing but the bitmap may be reported while SETUP.EXE is
    // still there.
    EXPECT_EQ(preview::CheckMenu(menu).problems,
              QStringList{QStringLiteral("plinthr.ini: button 2 bitmap \"b2u.bmp\" is missing")});
    SimpleBitmaps(cd, 2);
    ASSERT_TRUE(QFile::remove(cd.file(QStringLiteral("SETUP/SETUP.EXE"))));
    // The first problem must be gone and a new one present. Lookups are shared between the menus
    // of one check, so this is what would fail if they outlived the call.
    EXPECT_EQ(preview::CheckMenu(menu).problems,
              QStringList{QStringLiteral("plinthr.ini: button 1 command \"\\SETUP\\SETUP.EXE\": "
                                         "\\SETUP\\SETUP.EXE is not a file that exists")});
}

}  // namespace
