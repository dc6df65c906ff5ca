/*
 * Checks what the preview says about a menu button's command and where it puts the buttons, with
 * one table of cases for each. A command case is filled in with the path of a fresh temporary
 * folder, looked up there, and compared by kind, path, presence and the sentence shown for a
 * click. A placement case passes sizes, a corner and a gap to PlaceButtons and compares the
 * rectangles. The tables are built before any test runs, so paths known only at run time are
 * written as placeholders.
 */
#include "preview/document/button_command.h"

#include <gtest/gtest.h>

#include <ostream>

#include "preview/document/menu_document.h"
#include "support/cd_folder.h"

namespace {

using preview::CommandKind;
using preview::testing::CdFolder;

struct MeaningCase {
    std::string command;  // "%CDW%" stands for the folder in drive-letter form, without the drive
    CommandKind kind;
    std::string path;  // "%CD%" stands for the folder; empty where there is none
    bool exists;
    bool missing;
    std::string status;  // for button 3, exit flag 0; "%PATH%" stands for `path`
};

// GoogleTest finds this through the argument's namespace and prints the command in its messages
// instead of the raw bytes of the struct.
void PrintTo(const MeaningCase& c, std::ostream* os) { *os << c.command; }

// For a folder /tmp/x, "c:%CDW%\SETUP" becomes "c:\tmp\x\SETUP" and "%CD%/SETUP" becomes
// "/tmp/x/SETUP". The path is copied first because replace changes the string it is called on.
QString Fill(const std::string& text, const CdFolder& cd) {
    return QString::fromStdString(text)
        .replace(QStringLiteral("%CDW%"),
                 QString(cd.path()).replace(QLatin1Char('/'), QLatin1Char('\\')))
        .replace(QStringLiteral("%CD%"), cd.path());
}

class Meaning : public ::testing::TestWithParam<MeaningCase> {};

// The folder holds SETUP/SETUP.EXE, DOCS/ and plin2.ini.
TEST_P(Meaning, FormWhereItLiesAndWhetherItIsThere) {
    // Every case gets its own folder, so no case depends on another. The contents of the files do
    // not matter to the expected results, only their names and whether they are there.
    CdFolder cd;
    cd.write(QStringLiteral("SETUP/SETUP.EXE"), "MZ");
    cd.write(QStringLiteral("DOCS/README.TXT"), "text");
    cd.write(QStringLiteral("plin2.ini"), "");
    const MeaningCase& c = GetParam();
    const preview::ButtonCommand m = preview::LookUpCommand(Fill(c.command, cd), cd.path());
    EXPECT_EQ(m.kind(), c.kind);
    EXPECT_EQ(m.nativePath, Fill(c.path, cd));
    EXPECT_EQ(m.exists, c.exists);
    EXPECT_EQ(m.missing(), c.missing);
    // %PATH% is put in last, from the filled path, so a status line need not repeat the path of
    // its case. Both sides are turned into std::string, which GoogleTest prints as readable text.
    EXPECT_EQ(preview::DescribeClick(3, m, false).toStdString(),
              Fill(c.status, cd).replace(QStringLiteral("%PATH%"), Fill(c.path, cd)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Meaning,
    ::testing::Values(
        MeaningCase{"", CommandKind::Exit, "", false, false,
                    "Button 3: an exit button; the menu would close."},
        MeaningCase{"\\SETUP\\SETUP.EXE", CommandKind::OnCd, "%CD%/SETUP/SETUP.EXE", true, false,
                    "Button 3: would run \"\\SETUP\\SETUP.EXE\": %PATH% on the CD, found."},
        MeaningCase{"\\setup\\Setup.exe", CommandKind::OnCd, "%CD%/SETUP/SETUP.EXE", true, false,
                    "Button 3: would run \"\\setup\\Setup.exe\": %PATH% on the CD, found."},
        MeaningCase{"\\SETUP\\GONE.EXE", CommandKind::OnCd, "%CD%/SETUP/GONE.EXE", false, true,
                    "Button 3: would run \"\\SETUP\\GONE.EXE\": %PATH% on the CD, NOT FOUND."},
        MeaningCase{"\\DOCS\\", CommandKind::OnCd, "%CD%/DOCS", true, false,
                    "Button 3: would open the directory \"\\DOCS\\\": %PATH% on the CD, found."},
        MeaningCase{"\\SETUP\\SETUP.EXE\\", CommandKind::OnCd, "%CD%/SETUP/SETUP.EXE", false, true,
                    "Button 3: would open the directory \"\\SETUP\\SETUP.EXE\\\": %PATH% on the "
                    "CD, NOT FOUND."},
        MeaningCase{"\\", CommandKind::OnCd, "%CD%", true, false,
                    "Button 3: would open the directory \"\\\": %PATH% on the CD, found."},
        MeaningCase{"\\SETUP\\SETUP.EXE /S", CommandKind::OnCd, "%CD%/SETUP/SETUP.EXE", true, false,
                    "Button 3: would run \"\\SETUP\\SETUP.EXE\" with \"/S\": %PATH% on the CD, "
                    "found."},
        // ".." stops at the CD's root: a command cannot reach past the CD.
        MeaningCase{"\\..\\..\\SETUP\\SETUP.EXE", CommandKind::OnCd, "%CD%/SETUP/SETUP.EXE", true,
                    false,
                    "Button 3: would run \"\\..\\..\\SETUP\\SETUP.EXE\": %PATH% on the CD, "
                    "found."},
        // Drives are the end user's: never looked up here, never missing.
        MeaningCase{"c:%CDW%\\SETUP\\SETUP.EXE", CommandKind::OnDrive, "", false, false,
                    "Button 3: would run \"c:%CDW%\\SETUP\\SETUP.EXE\" on the user's drive C:, "
                    "not checked here."},
        MeaningCase{"C:\\WINDOWS\\", CommandKind::OnDrive, "", false, false,
                    "Button 3: would open the directory \"C:\\WINDOWS\\\" on the user's drive "
                    "C:, not checked here."},
        MeaningCase{"\"E:\\SETUP.EXE\" /S", CommandKind::OnDrive, "", false, false,
                    "Button 3: would run \"E:\\SETUP.EXE\" with \"/S\" on the user's drive E:, "
                    "not checked here."},
        MeaningCase{
            "HTTP://www.example.com/", CommandKind::WebAddress, "", false, false,
            "Button 3: would open the web address \"HTTP://www.example.com/\" in the browser (not "
            "fetched here)."},
        MeaningCase{
            "www.example.com", CommandKind::WebAddress, "", false, false,
            "Button 3: would open the web address \"www.example.com\" in the browser (not fetched "
            "here)."},
        MeaningCase{"PLIN2.INI", CommandKind::SubMenu, "%CD%/plin2.ini", true, false,
                    "Button 3: would open the sub-menu \"PLIN2.INI\": %PATH%, found."},
        MeaningCase{"plin3.ini", CommandKind::SubMenu, "%CD%/plin3.ini", false, true,
                    "Button 3: would open the sub-menu \"plin3.ini\": %PATH%, NOT FOUND."},
        MeaningCase{"notepad.exe readme.txt", CommandKind::FromCdRoot, "%CD%/notepad.exe", false,
                    false,
                    "Button 3: would run \"notepad.exe\" with \"readme.txt\": %PATH% from the "
                    "CD's root, NOT FOUND."},
        MeaningCase{"plin2.ini x.txt", CommandKind::FromCdRoot, "%CD%/plin2.ini", true, false,
                    "Button 3: would run \"plin2.ini\" with \"x.txt\": %PATH% from the CD's "
                    "root, found."}));

TEST(Meaning, ExitFlagSaysTheMenuWouldClose) {
    CdFolder cd;
    // A web address is used because the sentence for an exit button speaks of closing whatever the
    // flag is, and would hide the difference.
    const preview::ButtonCommand m = preview::LookUpCommand(QStringLiteral("http://a/"), cd.path());
    EXPECT_TRUE(
        preview::DescribeClick(1, m, true).endsWith(QStringLiteral(" Then the menu would close.")));
    EXPECT_FALSE(preview::DescribeClick(1, m, false).contains(QStringLiteral("close")));
}

struct PlaceCase {
    // Also becomes part of the test's name through the generator at the end of the table, so it
    // must be unique and hold only letters, digits and underscores.
    std::string name;
    // Top comes before left here, while the rectangles below are written x first.
    float top, left;
    bool vertical;
    int gap;
    QVector<QSize> sizes;
    QVector<QRect> rects;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Place : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Place, ButtonsFollowOneAnotherFromTheBlocksCorner) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(preview::PlaceButtons(c.top, c.left, c.vertical, c.gap, c.sizes), c.rects);
}

// In the column the tops are 10, then 10 + 40 + 8 = 58, then 58 + 20 + 8 = 86, with 284 as the
// left edge throughout. In the row the second left edge is 64 + 100 + 10 = 174. Rounding halves to
// even takes 183.5 up to 184 but 100.5 down to 100, where ordinary rounding would give 101; the
// next button then starts at 110. An empty list of sizes gives an empty list of rectangles.
INSTANTIATE_TEST_SUITE_P(Blocks, Place,
                         ::testing::Values(
                             // A column: left edges in line, each below the last, the gap between.
                             PlaceCase{"column_of_different_sizes",
                                       10,
                                       284,
                                       true,
                                       8,
                                       {{100, 40}, {60, 20}, {110, 30}},
                                       {{284, 10, 100, 40}, {284, 58, 60, 20}, {284, 86, 110, 30}}},
                             // A row: top edges in line.
                             PlaceCase{"row_of_different_sizes",
                                       244,
                                       64,
                                       false,
                                       10,
                                       {{100, 40}, {50, 56}},
                                       {{64, 244, 100, 40}, {174, 244, 50, 56}}},
                             // Fractions round to the nearest pixel, halves to even.
                             PlaceCase{"halves_to_even",
                                       183.5f,
                                       100.5f,
                                       false,
                                       0,
                                       {{10, 10}, {10, 10}},
                                       {{100, 184, 10, 10}, {110, 184, 10, 10}}},
                             PlaceCase{"no_buttons", 1, 1, true, 4, {}, {}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
