/*
 * Exercises finding, copying and replacing files through drive-letter paths against a real
 * temporary directory, where C: is the directory and D: its folder "cd". Tests lay out files on
 * the host side, call the file system with drive paths, then read the result back through the
 * host, so what is compared is the disk itself and not the object's own account. Refused
 * operations are checked twice: the message must name the file and the reason, and the folder
 * listing must equal one taken before the call, which also exposes leftover temporary files.
 */
#include "platform/host_file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "host_fixture.h"
#include "model/player_names.h"

namespace {

namespace fs = std::filesystem;
using namespace platform_test;
using platform::DriveTable;
using platform::HostFileSystem;
using ::testing::HasSubstr;

// Bytes that reveal a lost, repeated or swapped block. Multiplying by 131 alone would repeat every
// 256 bytes, so the slow term i / 977 shifts the cycle: byte 0 is 0, but byte 65536 is 67,
// although 65536 * 131 ends in a zero byte.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
    return bytes;
}

class HostFileSystemTest : public platform_test::HostFixture {
  protected:
    // Initialised after the base class's members, so tmp already exists; the tests reach this
    // folder as C:\src.
    fs::path source = tmp.Mkdir("src");
};

TEST_F(HostFileSystemTest, FindFileLooksUpTheExactNameOnly) {
    tmp.Write("cd/playu.bmp", "x");
    tmp.Write("cd/odd*.bmp", "x");
    // Stands one level above D:, so "../outside.bmp" would reach a real file if the name were
    // simply joined to the folder. The expected miss therefore comes from refusing the name, not
    // from an absent file.
    tmp.Write("outside.bmp", "x");
    tmp.Mkdir("cd/folder.bmp");
    struct Case {
        std::string name;
        bool found;
    };
    // The last name is built with its length, 9 characters, a zero byte and an x; as a plain C
    // string it would end at the zero and become "playu.bmp", which is found.
    const Case cases[] = {
        {"playu.bmp", true},
        {"odd*.bmp", true},  // a star in a real name is just a character
        {"play?.bmp", false},
        {"play*.bmp", false},
        {"*.bmp", false},
        {"PLAYU.BMP", false},  // names follow the native, case-sensitive file system
        {"playu.bm", false},
        {"folder.bmp", false},  // a directory is not a file
        {"../outside.bmp", false},
        {"..\\outside.bmp", false},
        {"", false},
        {".", false},
        {"..", false},
        {std::string("playu.bmp\0x", 11), false},
    };
    for (const Case& c : cases) {
        const auto found = files.FindFile("D:\\", c.name);
        EXPECT_EQ(found.has_value(), c.found) << c.name;
        if (found) {
            EXPECT_EQ(*found, c.name);
        }
    }
    // A doubled separator still leads to the same folder, and a drive missing from the table gives
    // no result.
    EXPECT_EQ(files.FindFile("C:\\\\cd\\", "playu.bmp"), "playu.bmp");
    EXPECT_EQ(files.FindFile("Q:\\", "playu.bmp"), std::nullopt);
}

TEST_F(HostFileSystemTest, SameDirectoryUnderAnotherName) {
    // Gives the program's folder a second path, so the comparison must follow the link and not
    // compare path text.
    fs::create_directory_symlink(program, tmp.path() / "link");
    EXPECT_TRUE(files.SameDirectory("D:\\", "C:\\cd"));
    EXPECT_TRUE(files.SameDirectory("D:\\", "C:\\link"));
    EXPECT_TRUE(files.SameDirectory("d:", "C:\\\\link\\"));
    EXPECT_FALSE(files.SameDirectory("D:\\", "C:\\"));
    EXPECT_FALSE(files.SameDirectory("D:\\", "C:\\src"));
    // Equal text is not enough: a folder that cannot be found is not the same as itself.
    EXPECT_FALSE(files.SameDirectory("C:\\none", "C:\\none"));  // neither exists
    EXPECT_FALSE(files.SameDirectory("Q:\\", "Q:\\"));
}

TEST_F(HostFileSystemTest, CopyFileCreatesAndReplaces) {
    // Larger than one buffer, so that the copy takes several rounds.
    const std::string big = Pattern(300000);
    tmp.Write("src/back.bmp", big);
    ASSERT_TRUE(files.CopyFile("C:\\src\\back.bmp", "D:\\back.bmp").ok);
    EXPECT_EQ(ReadAll(program / "back.bmp"), big);

    // Shorter than the 300000 bytes already there, so any tail left from the old file would show
    // in the comparison below.
    tmp.Write("src/back.bmp", "smaller");
    // The mode is set on the old destination, so the replacement has to take it over from the file
    // it replaces.
    fs::permissions(program / "back.bmp", fs::perms(0640));
    const auto result = files.CopyFile("C:\\src\\back.bmp", "D:\\back.bmp");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadAll(program / "back.bmp"), "smaller");
    EXPECT_EQ(fs::status(program / "back.bmp").permissions(), fs::perms(0640));
    EXPECT_EQ(Entries(program), std::set<std::string>{"back.bmp"});

    // The same file reached through another drive: nothing may be truncated.
    ASSERT_TRUE(files.CopyFile("D:\\back.bmp", "C:\\cd\\back.bmp").ok);
    EXPECT_EQ(ReadAll(program / "back.bmp"), "smaller");

    // An empty bitmap file is still a file to copy.
    tmp.Write("src/empty.bmp", "");
    ASSERT_TRUE(files.CopyFile("C:\\src\\empty.bmp", "D:\\empty.bmp").ok);
    EXPECT_TRUE(fs::is_regular_file(program / "empty.bmp"));
    EXPECT_EQ(fs::file_size(program / "empty.bmp"), 0u);
}

TEST_F(HostFileSystemTest, FailedCopyLeavesTheDestinationAlone) {
    tmp.Write("src/good.bmp", "new content");
    tmp.Mkdir("src/folder.bmp");
    tmp.Write("cd/pic.bmp", "old content");
    tmp.Write("cd/locked.bmp", "locked content");
    // A rename asks for write permission on the folder, not on the file replaced, so it could get
    // past mode 0444; the case expects a refusal that says read-only.
    fs::permissions(program / "locked.bmp", fs::perms(0444));
    tmp.Write("cd/taken/inside.txt", "keep");
    struct Case {
        const char* source;
        const char* destination;
        const char* named;   // the file the message must name
        const char* reason;  // part of the reason
    };
    // The first three fail on the source and the others on the destination, and the message must
    // name the side at fault. The unknown drive Q: is told as "no such drive" for a source but as
    // "not a file name" for a destination.
    const Case cases[] = {
        {"C:\\src\\gone.bmp", "D:\\pic.bmp", "C:\\src\\gone.bmp", "No such file or directory"},
        {"C:\\src\\folder.bmp", "D:\\pic.bmp", "C:\\src\\folder.bmp", "Is a directory"},
        {"Q:\\gone.bmp", "D:\\pic.bmp", "Q:\\gone.bmp", "no such drive"},
        {"C:\\src\\good.bmp", "D:\\nodir\\pic.bmp", "D:\\nodir\\pic.bmp",
         "No such file or directory"},
        {"C:\\src\\good.bmp", "D:\\taken", "D:\\taken", "Is a directory"},
        {"C:\\src\\good.bmp", "D:\\locked.bmp", "D:\\locked.bmp", "read-only"},
        {"C:\\src\\good.bmp", "D:\\", "D:\\", "not a file name"},
        {"C:\\src\\good.bmp", "Q:\\pic.bmp", "Q:\\pic.bmp", "not a file name"},
    };
    // Taken once, after the set-up, so a file left by one case also fails the cases after it.
    const auto before = Entries(program);
    for (const Case& c : cases) {
        const auto result = files.CopyFile(c.source, c.destination);
        EXPECT_FALSE(result.ok) << c.source << " -> " << c.destination;
        EXPECT_THAT(result.error, HasSubstr(std::string("\"") + c.named + "\"")) << result.error;
        EXPECT_THAT(result.error, HasSubstr(c.reason)) << result.error;
        EXPECT_EQ(Entries(program), before) << c.destination;
        EXPECT_EQ(ReadAll(program / "pic.bmp"), "old content");
        EXPECT_EQ(ReadAll(program / "locked.bmp"), "locked content");
        EXPECT_EQ(ReadAll(program / "taken" / "inside.txt"), "keep");
    }
}

TEST(HostFileSystemRead, SourceFailingMidCopyLeavesNoPartialFile) {
    // /proc/self/mem opens as a regular file but reading its first page fails
    // (nothing is mapped at address 0): a read error after the copy began.
    TempDir tmp;
    const fs::path program = tmp.Mkdir("cd");
    tmp.Write("cd/mem.bmp", "good bitmap");
    // C: is the host's root here, unlike in the fixture, so that C:\proc\self\mem reaches
    // /proc/self/mem.
    const DriveTable table({{'C', "/"}, {'D', program}}, 'D', program);
    HostFileSystem files(table);
    const auto result = files.CopyFile("C:\\proc\\self\\mem", "D:\\mem.bmp");
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.error, HasSubstr("Cannot read \"C:\\proc\\self\\mem\": "));
    // The old bitmap must survive although the copy had already begun, so the destination may not
    // be truncated before the source is read to its end.
    EXPECT_EQ(ReadAll(program / "mem.bmp"), "good bitmap");
    EXPECT_EQ(Entries(program), std::set<std::string>{"mem.bmp"});
}

TEST_F(HostFileSystemTest, ReplaceFileWritesEverythingAndKeepsPermissions) {
    // The explicit length carries the content past its zero byte. Together with the CR LF pairs
    // and the lone byte 0xB6, it shows that bytes are written as given, without text conversion.
    const std::string content = std::string("[Menu]\r\n\xB6\0end\r\n", 14);
    ASSERT_TRUE(files.ReplaceFile("D:\\", "plinthr.ini", "first").ok);
    EXPECT_EQ(ReadAll(program / "plinthr.ini"), "first");

    // Others may read but the group may not, an unusual mode that a newly created file would
    // hardly get by default.
    fs::permissions(program / "plinthr.ini", fs::perms(0604));
    const auto result = files.ReplaceFile("D:", "plinthr.ini", content);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadAll(program / "plinthr.ini"), content);
    EXPECT_EQ(fs::status(program / "plinthr.ini").permissions(), fs::perms(0604));
    EXPECT_EQ(Entries(program), std::set<std::string>{"plinthr.ini"});

    // Empty content leaves a file of zero length; it does not remove the file.
    ASSERT_TRUE(files.ReplaceFile("D:\\", "plinthr.ini", "").ok);
    EXPECT_EQ(fs::file_size(program / "plinthr.ini"), 0u);
}

TEST_F(HostFileSystemTest, FailedReplaceLeavesTheOldFileAndNoLeftovers) {
    tmp.Write("cd/plinthr.ini", "old menu");
    tmp.Write("cd/locked.ini", "old locked");
    fs::permissions(program / "locked.ini", fs::perms(0444));
    tmp.Write("cd/menu.ini/inside.txt", "keep");  // a directory where the file should go
    struct Case {
        const char* dir;
        const char* name;
        const char* named;
        const char* reason;
    };
    // Folder and name are passed apart, and the message must join them with one backslash: "D:\"
    // and "menu.ini" give D:\menu.ini, while "D:\nodir" needs the separator added.
    const Case cases[] = {
        {"D:\\nodir", "plinthr.ini", "D:\\nodir\\plinthr.ini", "No such file or directory"},
        {"D:\\", "menu.ini", "D:\\menu.ini", "Is a directory"},
        {"D:\\", "locked.ini", "D:\\locked.ini", "read-only"},
        {"Q:\\", "plinthr.ini", "Q:\\plinthr.ini", "no such drive"},
    };
    const auto before = Entries(program);
    for (const Case& c : cases) {
        const auto result = files.ReplaceFile(c.dir, c.name, "new menu");
        EXPECT_FALSE(result.ok) << c.named;
        EXPECT_THAT(result.error, HasSubstr(std::string("\"") + c.named + "\"")) << result.error;
        EXPECT_THAT(result.error, HasSubstr(c.reason)) << result.error;
        EXPECT_EQ(Entries(program), before) << c.named;
    }
    EXPECT_EQ(ReadAll(program / "plinthr.ini"), "old menu");
    EXPECT_EQ(ReadAll(program / "locked.ini"), "old locked");
    EXPECT_EQ(ReadAll(program / "menu.ini" / "inside.txt"), "keep");
}

TEST_F(HostFileSystemTest, ReplaceFileRefusesNamesThatLeaveTheDirectory) {
    // This file and the outer one below are real targets for "sub/x.ini" and "../x.ini", so a name
    // that slipped through would overwrite "inner" or "outer" and be noticed at the end.
    tmp.Write("cd/sub/x.ini", "inner");
    tmp.Write("x.ini", "outer");
    const std::string names[] = {
        "",          ".",        "..",        "sub\\x.ini",
        "sub/x.ini", "../x.ini", "..\\x.ini", std::string("x\0.ini", 6),
    };
    const auto before = Entries(program);
    for (const std::string& name : names) {
        const auto result = files.ReplaceFile("D:\\", name, "written");
        EXPECT_FALSE(result.ok) << name;
        EXPECT_THAT(result.error, HasSubstr("not a plain file name")) << name;
        EXPECT_EQ(Entries(program), before) << name;
    }
    EXPECT_EQ(ReadAll(program / "sub" / "x.ini"), "inner");
    EXPECT_EQ(ReadAll(tmp.path() / "x.ini"), "outer");
}

}  // namespace

namespace {

// The existing spelling of a name as the player finds it over this host's
// listing (regular files only), and a look-up that fails, which is not an
// absent file.
TEST_F(HostFileSystemTest, FindsANameAnyCaseAndTellsAFailedLookUp) {
    tmp.Write("cd/Plinthr.INI", "menu");
    tmp.Write("cd/\xC3\x89u.bmp", "");  // Éu.bmp
    // Two names that differ only in case, which needs a case-sensitive host file system.
    tmp.Write("cd/a.ini", "");
    tmp.Write("cd/A.INI", "");
    tmp.Mkdir("cd/SUB.INI");
    struct Case {
        const char* asked;
        std::optional<std::string> found;
    };
    // An exact spelling wins, so "A.INI" is found despite "a.ini" beside it. Case folding reaches
    // beyond ASCII, as é finds É, but an accent is not dropped: "eu.bmp" finds nothing.
    for (const Case& c :
         {Case{"plinthr.ini", "Plinthr.INI"}, Case{"PLINTHR.INI", "Plinthr.INI"},
          Case{"\xC3\xA9u.bmp", "\xC3\x89u.bmp"}, Case{"eu.bmp", std::nullopt},
          Case{"A.INI", "A.INI"}, Case{"sub.ini", std::nullopt}, Case{"..", std::nullopt}}) {
        EXPECT_EQ(model::FindFileAsPlayer(files, "D:\\", c.asked).found, c.found) << c.asked;
    }
    // Matches neither spelling exactly, so both candidates are reported, the upper-case one first.
    EXPECT_EQ(model::FindFileAsPlayer(files, "D:\\", "a.Ini").clashing,
              (std::vector<std::string>{"A.INI", "a.ini"}));

    // A link to itself can never be resolved, so the look-up fails with an error instead of
    // finding the name absent.
    fs::create_symlink("loopd.bmp", program / "loopd.bmp");
    EXPECT_THAT(files.LookUpProblem("D:\\", "loopd.bmp"),
                ::testing::AllOf(HasSubstr("\"D:\\loopd.bmp\""), HasSubstr("symbolic links")));
    // An empty string means no problem, for an absent file as well as for one that is there.
    EXPECT_EQ(files.LookUpProblem("D:\\", "absent.bmp"), "");
    EXPECT_EQ(files.LookUpProblem("D:\\", "a.ini"), "");
}

}  // namespace
