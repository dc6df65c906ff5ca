#include "disc/autorun.h"

#include <gtest/gtest.h>

#include "support/folder.h"

namespace {

using disc::testing::Folder;

struct AutorunCase {
    std::string command;  // as --autorun gives it
    std::string bytes;    // the autorun.inf; empty when refused
    std::string problem;  // the start of the refusal
};

// What --autorun writes: the file as the disc holds it, found in any case;
// a program by open= (an .exe with its icon), with the arguments Windows
// would give it; a document by shellexecute=, with no icon. Anything the
// disc cannot start is refused with its reason.
TEST(ChooseAutorun, StartsWhatWindowsWouldAndRefusesTheRest) {
    Folder outer;  // holds the CD folder and, beside it, a program no path may reach
    outer.write("outside.exe", "MZ");
    outer.write("cd/SETUP/SETUP.EXE", "MZ");
    outer.write("cd/My Setup/Run.bat", "@echo");
    outer.write("cd/index.htm", "<html>");
    outer.write("cd/plinthr.ini", "menu");
    outer.write("cd/.plinthar.lock", "");
    const std::string root = (outer.path() / "cd").string();
    const AutorunCase cases[] = {
        {"\\SETUP\\SETUP.EXE", "[autorun]\r\nopen=SETUP\\SETUP.EXE\r\nicon=SETUP\\SETUP.EXE\r\n",
         ""},
        {"\\setup\\setup.exe /S",
         "[autorun]\r\nopen=SETUP\\SETUP.EXE /S\r\nicon=SETUP\\SETUP.EXE\r\n", ""},
        {"SETUP/SETUP.EXE", "[autorun]\r\nopen=SETUP\\SETUP.EXE\r\nicon=SETUP\\SETUP.EXE\r\n", ""},
        {"\"\\my setup\\run.bat\" -q", "[autorun]\r\nopen=\"My Setup\\Run.bat\" -q\r\n", ""},
        {"\\index.htm", "[autorun]\r\nshellexecute=index.htm\r\n", ""},
        {"\\SETUP\\GONE.EXE /S", "", "\"\\SETUP\\GONE.EXE\" is not a file on the CD (" + root},
        {"\\.plinthar.lock", "", "\"\\.plinthar.lock\" is not a file on the CD"},
        {"\\..\\outside.exe", "", "\"\\..\\outside.exe\" is not a file on the CD"},
        {"plinthr.ini", "", "\"plinthr.ini\" is a menu definition file"},
        {"\\SETUP", "", "\"\\SETUP\" is a folder"},
        {"C:\\SETUP.EXE", "", "\"C:\\SETUP.EXE\" lies on the user's drive C:"},
        {"http://example.com/", "", "\"http://example.com/\" is a web address"},
        {"", "", "it names nothing"},
    };
    for (const AutorunCase& c : cases) {
        const disc::AutorunChoice choice = disc::ChooseAutorun(root, c.command);
        EXPECT_EQ(choice.bytes, c.bytes) << c.command;
        if (c.problem.empty())
            EXPECT_EQ(choice.problem, "") << c.command;
        else
            EXPECT_TRUE(choice.problem.starts_with(c.problem))
                << c.command << ": " << choice.problem;
    }
}

// What Windows reads of an autorun.inf: open=, shellexecute= and icon=, in
// any case, the last of a repeated key.
TEST(ReadAutorun, ReadsTheKeysWindowsHonours) {
    const disc::AutorunEntries e = disc::ReadAutorun(
        "[AutoRun]\r\nOPEN=a.exe\r\nopen = setup.exe /s\r\nShellExecute=index.htm\r\n"
        "icon=setup.exe,0\r\n[other]\r\nopen=no.exe\r\n");
    EXPECT_EQ(e.open, "setup.exe /s");
    EXPECT_EQ(e.openLine, 3);
    EXPECT_EQ(e.shellExecute, "index.htm");
    EXPECT_EQ(e.shellExecuteLine, 4);
    EXPECT_EQ(e.icon, "setup.exe");
}

}  // namespace
