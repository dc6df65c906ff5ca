#include "disc/cd_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "disc/cd_lookups.h"
#include "support/folder.h"

namespace {

using disc::testing::Folder;

struct PathCase {
    std::string cdPath;
    std::string path;  // below the folder; "" for the folder itself
    bool file;
    bool directory;
};

// The folder holds SETUP/Setup.exe and DOCS/ with two files; beside it,
// outside the CD, a file "secret" that no path may reach.
TEST(ResolveOnCd, FindsNamesInAnyCaseAndNeverLeavesTheCd) {
    Folder outer;
    outer.write("secret", "outside the CD");
    outer.write("cd/SETUP/Setup.exe", "MZ");
    std::filesystem::create_directories(outer.path() / "cd/DOCS");
    outer.write("cd/.plinthar.lock", "");              // the program's own: never on the disc
    outer.write("cd/DOCS/\xC3\x89t\xC3\xA9.txt", "");  // Été, UTF-8
    outer.write("cd/DOCS/a\xFE.txt", "");              // not UTF-8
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
        {"\\.plinthar.lock", "/.plinthar.lock", false, false},
        {"\\.PLINTHAR.LOCK", "/.PLINTHAR.LOCK", false, false},
        {"\\DOCS\\\xC3\xA9T\xC3\x89.TXT", "/DOCS/\xC3\x89t\xC3\xA9.txt", true, false},
        {"\\DOCS\\A\xFE.TXT", "/DOCS/a\xFE.txt", true, false},
        {"\\DOCS\\a\xFF.txt", "/DOCS/a\xFF.txt", false, false},  // another byte
    };
    for (const PathCase& c : cases) {
        const disc::CdEntry e = disc::ResolveOnCd(root, c.cdPath);
        EXPECT_EQ(e.path, root + c.path) << c.cdPath;
        EXPECT_EQ(e.file, c.file) << c.cdPath;
        EXPECT_EQ(e.directory, c.directory) << c.cdPath;
        EXPECT_EQ(e.found, c.file || c.directory) << c.cdPath;
    }
}

// The lookups of a check answer as ResolveOnCd does, the first time and from
// memory, and list a directory once for all the names it holds in other
// letter case; two files that differ only in case still match neither.
TEST(CdLookups, AnswerAsResolveOnCdAndListEachDirectoryOnce) {
    Folder cd;
    cd.write("SETUP/Setup.exe", "MZ");
    cd.write("SETUP/Readme.txt", "");
    cd.write("SETUP/A.txt", "");
    cd.write("SETUP/a.TXT", "");
    const std::string root = cd.root();
    const char* const paths[] = {"\\setup\\SETUP.EXE", "\\Setup\\README.TXT", "\\SETUP\\a.txt",
                                 "\\SETUP\\Setup.exe", "\\setup\\readme.txt", "\\GONE\\x.exe"};
    disc::CdLookups lookups;
    for (int round = 0; round < 2; ++round) {
        for (const char* p : paths) {
            const disc::CdEntry expected = disc::ResolveOnCd(root, p);
            const disc::CdEntry& e = lookups.resolve(root, p);
            EXPECT_EQ(e.path, expected.path) << p;
            EXPECT_EQ(e.found, expected.found) << p;
            EXPECT_EQ(e.file, expected.file) << p;
            EXPECT_EQ(e.directory, expected.directory) << p;
        }
    }
    EXPECT_TRUE(lookups.resolve(root, "\\setup\\readme.txt").file);
    EXPECT_FALSE(lookups.resolve(root, "\\SETUP\\a.txt").found);
    // The root, for "setup" and "Setup", and SETUP for the names below it.
    EXPECT_EQ(lookups.directoriesListed(), 2);
}

}  // namespace
