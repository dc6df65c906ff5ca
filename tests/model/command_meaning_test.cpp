/*
 * Checks how model::ClassifyCommand gives a command text its kind and splits it into program and
 * arguments. A table row holds a text and the expected result; the parameterized test runs it with
 * a look-up that answers from kFiles and notes the parts asked for. The expected split thus
 * depends on kFiles as well as on the text, so adding a name there can change the result of
 * existing rows. The drive letter has its own test, which passes no look-up.
 */
#include "model/command_meaning.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

namespace {

using model::CommandKind;

// Rows fill this aggregate by position, so the order of the fields matters. The default of
// directory lets rows that expect false leave it out.
struct ClassifyCase {
    std::string command;
    CommandKind kind;
    std::string program;
    std::string arguments;
    bool directory = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClassifyCase; a failing row then shows its command instead of raw bytes.
void PrintTo(const ClassifyCase& c, std::ostream* os) { *os << '"' << c.command << '"'; }

// The files on the CD, in the forms that commands write them.
const std::set<std::string, std::less<>> kFiles = {"\\SETUP\\SETUP.EXE", "\\Program",
                                                   "\\Program Files\\App\\app.exe", "notepad.exe",
                                                   "\\A B\\C.EXE"};

class Classify : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(Classify, KindProgramAndArguments) {
    const ClassifyCase& c = GetParam();
    std::vector<std::string> asked;
    const model::CommandMeaning m = model::ClassifyCommand(c.command, [&](std::string_view part) {
        asked.emplace_back(part);
        // The transparent std::less<> lets a string_view be looked up without building a string.
        // The match is exact, letter case included.
        return kFiles.find(part) != kFiles.end();
    });
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.program, c.program);
    EXPECT_EQ(m.arguments, c.arguments);
    EXPECT_EQ(m.directory, c.directory);
    // A drive of the end user's machine is never looked up.
    if (m.kind == CommandKind::OnDrive) {
        // Only the callback fills the list, so splitting "C:\WINDOWS\NOTEPAD.EXE readme.txt" has
        // to work from the text alone.
        EXPECT_TRUE(asked.empty());
    }
}

// For "\A B\C.EXE x" the part "\A" is not in kFiles but "\A B\C.EXE" is, which leaves "x" as the
// arguments. The blanks between program and arguments belong to neither.
INSTANTIATE_TEST_SUITE_P(
    Commands, Classify,
    ::testing::Values(
        ClassifyCase{"", CommandKind::Exit, "", ""},
        ClassifyCase{"HTTP://example.com/a b", CommandKind::WebAddress, "HTTP://example.com/a b",
                     ""},
        ClassifyCase{"www.example.com", CommandKind::WebAddress, "www.example.com", ""},
        ClassifyCase{"PLIN2.INI", CommandKind::SubMenu, "PLIN2.INI", ""},
        ClassifyCase{"\\MENU\\plin2.ini", CommandKind::OnCd, "\\MENU\\plin2.ini", ""},
        ClassifyCase{".ini", CommandKind::FromCdRoot, ".ini", ""},
        ClassifyCase{"\\SETUP\\SETUP.EXE", CommandKind::OnCd, "\\SETUP\\SETUP.EXE", ""},
        ClassifyCase{"\\SETUP\\SETUP.EXE /S", CommandKind::OnCd, "\\SETUP\\SETUP.EXE", "/S"},
        ClassifyCase{"\\SETUP\\SETUP.EXE   /S /Q", CommandKind::OnCd, "\\SETUP\\SETUP.EXE",
                     "/S /Q"},
        // The shortest part that names a file wins, as Windows tries it first.
        ClassifyCase{"\\Program Files\\App\\app.exe -x", CommandKind::OnCd, "\\Program",
                     "Files\\App\\app.exe -x"},
        ClassifyCase{"\"\\Program Files\\App\\app.exe\" -x", CommandKind::OnCd,
                     "\\Program Files\\App\\app.exe", "-x"},
        ClassifyCase{"\\A B\\C.EXE", CommandKind::OnCd, "\\A B\\C.EXE", ""},
        ClassifyCase{"\\A B\\C.EXE x", CommandKind::OnCd, "\\A B\\C.EXE", "x"},
        // Nothing found: the part Windows would run, were it there, else the
        // whole text.
        ClassifyCase{"\\GONE.EXE /S", CommandKind::OnCd, "\\GONE.EXE", "/S"},
        ClassifyCase{"\\GONE DIR\\Run.Bat a b", CommandKind::OnCd, "\\GONE DIR\\Run.Bat", "a b"},
        ClassifyCase{"\\DOCS\\read me.txt", CommandKind::OnCd, "\\DOCS\\read me.txt", ""},
        ClassifyCase{"gone.com.txt x", CommandKind::FromCdRoot, "gone.com.txt x", ""},
        ClassifyCase{"\"\\GONE.EXE", CommandKind::OnCd, "\"\\GONE.EXE", ""},
        ClassifyCase{"\\DOCS\\", CommandKind::OnCd, "\\DOCS\\", "", true},
        ClassifyCase{"notepad.exe readme.txt", CommandKind::FromCdRoot, "notepad.exe",
                     "readme.txt"},
        ClassifyCase{"C:\\WINDOWS\\NOTEPAD.EXE", CommandKind::OnDrive, "C:\\WINDOWS\\NOTEPAD.EXE",
                     ""},
        ClassifyCase{"C:\\WINDOWS\\NOTEPAD.EXE readme.txt", CommandKind::OnDrive,
                     "C:\\WINDOWS\\NOTEPAD.EXE", "readme.txt"},
        ClassifyCase{"c:\\usr\\bin\\env", CommandKind::OnDrive, "c:\\usr\\bin\\env", ""},
        ClassifyCase{"\"C:\\Program Files\\x.exe\" /a", CommandKind::OnDrive,
                     "C:\\Program Files\\x.exe", "/a"},
        ClassifyCase{"E:\\TOOLS\\", CommandKind::OnDrive, "E:\\TOOLS\\", "", true}));

// The look-up can be null because a text that begins with a drive is not looked up. An opening
// quote is skipped to reach the letter, even if no closing one follows.
TEST(Classify, DriveLetterIsUpperCase) {
    EXPECT_EQ(model::ClassifyCommand("e:\\x.exe", nullptr).drive, 'E');
    EXPECT_EQ(model::ClassifyCommand("\"c:\\x.exe\"", nullptr).drive, 'C');
    EXPECT_EQ(model::ClassifyCommand("\"d:\\no closing quote", nullptr).drive, 'D');
}

}  // namespace
