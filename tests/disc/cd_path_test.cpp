#include "disc/cd_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/folder.h"

namespace {

using disc::testing::Folder;

struct PathCase {
    std::string cdPath;
    std::string path;  // below the folder; "" for the folder itself
    bool file;
    bool directory;
};

// The folder holds SETUP/Setup.exe and DOCS/; beside it, outside the CD, a
// file "secret" that no path may reach.
TEST(ResolveOnCd, FindsNamesInAnyCaseAndNeverLeavesTheCd) {
    Folder outer;
    outer.write("secret", "outside the CD");
    outer.write("cd/SETUP/Setup.exe", "MZ");
    std::filesystem::create_directories(outer.path() / "cd/DOCS");
    const std::string root = (outer.path() / "cd").string();
    const PathCase cases[] = {
        {"\\SETUP\\Setup.exe", "/SETUP/Setup.exe", true, false},
        {"\\setup\\SETUP.EXE", "/SETUP/Setup.exe", true, false},
        {"SETUP/./Setup.exe", "/SETUP/Setup.exe", true, false},
        {"\\\\SETUP\\\\Setup.exe", "/SETUP/Setup.exe", true, false},
        {"\\DOCS\\", "/DOCS", false, true},
        {"\\", "", false, true},
        {"\\..\\secret", "/secret", false, false},
        {"\\..\\..\\..\\cd\\SETUP\\Setup.exe", "/cd/SETUP/Setup.exe", false, false},
        {"SETUP\\..\\..\\DOCS", "/DOCS", false, true},
        {"\\GONE\\X.EXE", "/GONE/X.EXE", false, false},
    };
    for (const PathCase& c : cases) {
        const disc::CdEntry e = disc::ResolveOnCd(root, c.cdPath);
        EXPECT_EQ(e.path, root + c.path) << c.cdPath;
        EXPECT_EQ(e.file, c.file) << c.cdPath;
        EXPECT_EQ(e.directory, c.directory) << c.cdPath;
        EXPECT_EQ(e.found, c.file || c.directory) << c.cdPath;
    }
}

}  // namespace
