/*
 * Checks the translation between drive paths such as D:\SETUP and native paths, in both
 * directions, over a table of drive letters and root directories. The fixture nests one drive's
 * root inside another's and leaves a third without a directory. That sets up the two hard cases:
 * choosing between roots that both hold a path, and answering for a drive that is not ready. The
 * last tests build a table from host paths and pick removable media out of mount table text.
 */
#include "platform/drive_table.h"

#include <gtest/gtest.h>

#include <string_view>

#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::Drive;
using platform::DriveTable;
using platform_test::TempDir;

// C: the temporary directory, D: a "program directory" inside it, E: a
// medium that is not inserted.
class DriveTableTest : public ::testing::Test {
  protected:
    TempDir tmp;
    // Members are initialised in declaration order, so tmp has to stay first: the paths and the
    // table below are built from it.
    fs::path program = tmp.Mkdir("cd");
    fs::path missing = tmp.path() / "no-medium";
    DriveTable table{{{'C', tmp.path()}, {'D', program}, {'E', missing}}, 'D', program / "SETUP"};

    void SetUp() override { tmp.Mkdir("cd/SETUP"); }
};

TEST_F(DriveTableTest, TranslatesToNativeAtTheRootAndBelow) {
    struct Case {
        const char* text;
        std::optional<fs::path> native;
    };
    const Case cases[] = {
        {"D:", program},
        {"D:\\", program},
        {"d:\\", program},
        {"D:\\SETUP", program / "SETUP"},
        {"D:\\SETUP\\", program / "SETUP"},
        {"D:\\\\SETUP\\\\\\x.exe", program / "SETUP" / "x.exe"},
        {"C:\\cd\\SETUP", program / "SETUP"},
        {"D:\\..\\..", program},  // never above the drive's root
        {"D:\\a\\..\\b", program / "b"},
        {"Q:\\", std::nullopt},             // no such drive
        {"DSETUP", std::nullopt},           // no drive designation
        {"D:SETUP", std::nullopt},          // drive-relative
        {"D:\\a/../../etc", std::nullopt},  // "/" would be a native separator
        {"", std::nullopt},
    };
    // Paths compare element by element, so program/SETUP and program/SETUP/ would differ: trailing
    // and repeated backslashes must be gone from the result. The ".." is resolved on the text
    // alone, since no folder "a" exists.
    for (const Case& c : cases) {
        EXPECT_EQ(table.toNative(c.text), c.native) << c.text;
    }
}

TEST_F(DriveTableTest, TranslatesToDrivePathOnTheMostSpecificDrive) {
    // The program's directory also lies under C: as C:\cd; the deeper root has to win.
    EXPECT_EQ(table.toDrivePath(program), "D:\\");
    EXPECT_EQ(table.toDrivePath(program / ""), "D:\\");
    EXPECT_EQ(table.toDrivePath(program / "SETUP" / "x.exe"), "D:\\SETUP\\x.exe");
    EXPECT_EQ(table.toDrivePath(program / "SETUP" / ".." / "a"), "D:\\a");
    EXPECT_EQ(table.toDrivePath(tmp.path()), "C:\\");
    EXPECT_EQ(table.toDrivePath(tmp.path() / "other" / "f.bmp"), "C:\\other\\f.bmp");
    // A sibling whose name merely starts like the program's directory.
    EXPECT_EQ(table.toDrivePath(tmp.path() / "cdx"), "C:\\cdx");
    EXPECT_EQ(table.toDrivePath("/surely/not/under/any/root"), std::nullopt);
}

TEST(DriveTableTie, ProgramDriveWinsWhenRootsCoincide) {
    TempDir tmp;
    // Run from the mounted disc itself: D: and E: are the same directory.
    const DriveTable disc({{'C', "/"}, {'D', tmp.path()}, {'E', tmp.path()}}, 'D', tmp.path());
    EXPECT_EQ(disc.toDrivePath(tmp.path() / "x.bmp"), "D:\\x.bmp");
    const DriveTable top({{'C', "/"}, {'D', "/"}}, 'D', "/");
    EXPECT_EQ(top.toDrivePath("/"), "D:\\");
    EXPECT_EQ(top.currentDirectory('D'), "D:\\");
}

TEST_F(DriveTableTest, NameHoldingBackslashHasNoDrivePath) {
    // A backslash is an ordinary character in a POSIX file name. Written into a drive path, "a\b"
    // would read back as b inside a, another file, so there is no answer.
    EXPECT_EQ(table.toDrivePath(program / "a\\b"), std::nullopt);
    EXPECT_EQ(table.toDrivePath(program / "a\\b" / "c.bmp"), std::nullopt);
}

TEST_F(DriveTableTest, RoundTripsDrivePaths) {
    // C:\cd is the program's directory, which reads back as D:.
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\", "D:\\"},   {"D:\\SETUP", "D:\\SETUP"}, {"D:\\SETUP\\x.exe", "D:\\SETUP\\x.exe"},
        {"C:\\cd", "D:\\"}, {"e:\\", "E:\\"},           {"C:\\other\\", "C:\\other"},
    };
    for (const auto& [text, back] : cases) {
        const auto native = table.toNative(text);
        ASSERT_TRUE(native) << text;
        EXPECT_EQ(table.toDrivePath(*native), back) << text;
    }
}

TEST_F(DriveTableTest, DriveWithoutItsRootIsNotReady) {
    EXPECT_TRUE(table.isReady('C'));
    EXPECT_TRUE(table.isReady('d'));
    EXPECT_FALSE(table.isReady('E'));
    EXPECT_FALSE(table.isReady('Q'));
    // A file where the root should be is no more ready than nothing at all.
    tmp.Write("no-medium", "x");
    EXPECT_FALSE(table.isReady('E'));
}

TEST_F(DriveTableTest, CurrentDirectoryOfCurrentDriveIsTheWorkingDirectory) {
    EXPECT_EQ(table.currentDrive(), 'D');
    EXPECT_EQ(table.currentDirectory('D'), "D:\\SETUP");
    EXPECT_EQ(table.currentDirectory('d'), "D:\\SETUP");
    // A drive other than the current one answers with its root, even E:, which is not ready.
    EXPECT_EQ(table.currentDirectory('C'), "C:\\");
    EXPECT_EQ(table.currentDirectory('E'), "E:\\");
}

TEST(DriveTableHost, ProgramDirectoryIsDriveDAndCurrentWhenWorkingInIt) {
    TempDir tmp;
    const fs::path program = tmp.Mkdir("cd");
    tmp.Mkdir("cd/sub");
    const DriveTable inside = DriveTable::ForHost(program, program / "sub");
    // An assertion, because the lines below index the first two drives.
    ASSERT_GE(inside.drives().size(), 2u);
    EXPECT_EQ(inside.drives()[0].letter, 'C');
    EXPECT_EQ(inside.drives()[0].root, fs::path("/"));
    EXPECT_EQ(inside.drives()[1].letter, 'D');
    EXPECT_EQ(inside.currentDrive(), 'D');
    EXPECT_EQ(inside.currentDirectory('D'), "D:\\sub");
    EXPECT_EQ(inside.toDrivePath(program), "D:\\");

    const DriveTable outside = DriveTable::ForHost(program, tmp.path());
    EXPECT_EQ(outside.currentDrive(), 'C');
    // The temporary directory's name varies, so the expected text comes from the table itself.
    EXPECT_EQ(outside.currentDirectory('C'), *outside.toDrivePath(tmp.path()));
    EXPECT_EQ(outside.currentDirectory('D'), "D:\\");
}

TEST(DriveTableHost, RemovableMediaInMountTableOrder) {
    const std::string_view mounts =
        "/dev/vda1 / ext4 rw 0 0\n"
        "/dev/sr0 /media/user/MY\\040DISC iso9660 ro 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sdb1 /run/media/user/USB vfat rw 0 0\n"
        "/dev/sdc1 /mnt/stick vfat rw 0 0\n"
        "/dev/sdd1 /mediaplayer ext4 rw 0 0\n"
        "/dev/sde1 /media/user/MY\\040DISC vfat rw 0 0\n"
        "tmpfs /home/user/mnt tmpfs rw 0 0\n"
        "\n"
        "/media/alone\n"
        "/dev/sdf1\t/media/tabbed vfat rw 0 0\n"
        "/dev/sdg1 /media/last vfat rw 0 0";  // no line end after the last
    // \040 is the mount table's escape for a space. /mediaplayer only begins like /media, and
    // /home/user/mnt has mnt in the wrong place, so neither counts. The second MY DISC mount adds
    // no second entry, and "/media/alone" is a line with a single field, so it names no mount
    // point.
    const std::vector<fs::path> expected = {"/media/user/MY DISC", "/run/media/user/USB",
                                            "/mnt/stick", "/media/tabbed", "/media/last"};
    EXPECT_EQ(DriveTable::RemovableMounts(mounts), expected);
}

}  // namespace
