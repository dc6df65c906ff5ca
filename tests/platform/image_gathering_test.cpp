// Image gathering against real directories, through the host file system.

#include "model/image_gathering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/menu_files.h"
#include "platform/drive_table.h"
#include "platform/host_file_system.h"
#include "platform/listing.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform_test::ReadAll;
using platform_test::TempDir;

// C: the temporary directory, D: the program's directory "cd" inside it, so
// that D:\ and C:\cd are the same folder; C:\link is a symlink to it.
class RealGathering : public ::testing::Test {
  protected:
    // The fixture depends on this order: the folder is made in `tmp`, the table names both, and
    // the host is built from the table.
    TempDir tmp;
    fs::path program = tmp.Mkdir("cd");
    platform::DriveTable table{{{'C', tmp.path()}, {'D', program}}, 'D', program};
    platform::HostFileSystem host{table};

    // Sets only the two fields these tests use and leaves the rest of the entry at its defaults.
    static model::ButtonEntry Button(const std::string& dir, const std::string& file) {
        model::ButtonEntry b;
        b.ImageDir = dir;
        b.ImageFile = file;
        return b;
    }

    // The iterator gives names in no promised order, hence the sort, which goes by bytes and puts
    // capitals before small letters. Hidden names are included, so a forgotten temporary file
    // makes the comparison fail.
    std::vector<std::string> ProgramFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(program))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// There is no stopd.bmp on purpose: a variant that does not exist is left out without making the
// result a failure. For each button the bitmap itself comes first, then its "d" and "o" variants.
TEST_F(RealGathering, CopiesInOrderAndReplacesEarlierCopies) {
    tmp.Write("art/back.bmp", "new back");
    tmp.Write("art/playu.bmp", "play");
    tmp.Write("art/playd.bmp", "play down");
    tmp.Write("art/playo.bmp", "play over");
    tmp.Write("art/stopu.bmp", "stop");
    tmp.Write("art/stopo.bmp", "stop over");
    // Being longer than the 8 bytes of "new back", this old content would leave a tail behind if
    // the copy wrote over it without cutting it off.
    tmp.Write("cd/back.bmp", "old back, longer than the new one");

    model::MenuSetup setup;
    setup.BackgroundDir = "C:\\art";
    setup.BackgroundFile = "back.bmp";
    setup.Buttons = {Button("C:\\art", "playu.bmp"), Button("C:\\art", "stopu.bmp")};

    const auto background = model::GatherBackground(setup, "D:\\", host);
    ASSERT_TRUE(background.ok) << background.error;
    EXPECT_EQ(ReadAll(program / "back.bmp"), "new back");
    const auto buttons = model::GatherButtons(setup, "D:\\", host);
    ASSERT_TRUE(buttons.ok) << buttons.error;

    EXPECT_EQ(background.copied, (std::vector<std::string>{"D:\\back.bmp"}));
    EXPECT_EQ(buttons.copied,
              (std::vector<std::string>{"D:\\playu.bmp", "D:\\playd.bmp", "D:\\playo.bmp",
                                        "D:\\stopu.bmp", "D:\\stopo.bmp"}));
    EXPECT_EQ(ReadAll(program / "playo.bmp"), "play over");
    // Nothing else is left behind, no temporary file either.
    EXPECT_EQ(ProgramFiles(), (std::vector<std::string>{"back.bmp", "playd.bmp", "playo.bmp",
                                                        "playu.bmp", "stopo.bmp", "stopu.bmp"}));
}

// Variants are found as the bitmap itself is, letter case aside: the
// player, on Windows, opens PLAYd.bmp as PLAYD.BMP. The names the menu's
// checks see are the names copied.
TEST_F(RealGathering, VariantsWhoseLetterCaseDiffersAreCopiedUnderTheirOwnNames) {
    tmp.Write("art/PLAYU.BMP", "play");
    tmp.Write("art/PLAYD.BMP", "play down");
    tmp.Write("art/PLAYO.BMP", "play over");
    tmp.Write("art/Stopu.bmp", "stop");
    tmp.Write("art/STOPO.bmp", "stop over");
    model::MenuSetup setup;
    setup.Buttons = {Button("C:\\art", "PLAYU.BMP"), Button("C:\\art", "Stopu.bmp")};

    // The names the menu's checks see are collected before anything is copied, to be held against
    // the list of copies below.
    std::vector<std::string> listed;
    for (const model::MenuFile& file : model::ListMenuFiles(setup, host))
        listed.push_back(file.name);
    // The list opens with an entry without a name; this setup sets no background. No "d" variant
    // of Stopu.bmp exists, so none is listed.
    EXPECT_EQ(listed, (std::vector<std::string>{"", "PLAYU.BMP", "PLAYD.BMP", "PLAYO.BMP",
                                                "Stopu.bmp", "STOPO.bmp"}));
    const auto buttons = model::GatherButtons(setup, "D:\\", host);
    ASSERT_TRUE(buttons.ok) << buttons.error;
    EXPECT_EQ(buttons.copied,
              (std::vector<std::string>{"D:\\PLAYU.BMP", "D:\\PLAYD.BMP", "D:\\PLAYO.BMP",
                                        "D:\\Stopu.bmp", "D:\\STOPO.bmp"}));
    EXPECT_EQ(ReadAll(program / "PLAYD.BMP"), "play down");
    // STOPO.bmp sorts before Stopu.bmp because "T" comes before "t" in byte order.
    EXPECT_EQ(ProgramFiles(), (std::vector<std::string>{"PLAYD.BMP", "PLAYO.BMP", "PLAYU.BMP",
                                                        "STOPO.bmp", "Stopu.bmp"}));
}

TEST_F(RealGathering, PresenceIsAnExactLookup) {
    // An empty file counts as present: the lookup is about the name, not the content.
    tmp.Write("art/playu.bmp", "");
    EXPECT_TRUE(model::ImagePresent(host, "C:\\art", "playu.bmp"));
    // Both patterns would match playu.bmp in a listing, so a lookup done by pattern would wrongly
    // find it.
    EXPECT_FALSE(model::ImagePresent(host, "C:\\art", "*.bmp"));
    EXPECT_FALSE(model::ImagePresent(host, "C:\\art", "play?.bmp"));
    // The file exists at just this path below C:\, but a file name may not hold a separator of
    // either kind.
    EXPECT_FALSE(model::ImagePresent(host, "C:\\", "art/playu.bmp"));
    EXPECT_FALSE(model::ImagePresent(host, "C:\\", "art\\playu.bmp"));
}

// The folders have to be recognised as the same one although their paths differ, once through a
// link and once through another drive. The result is then a success with nothing copied, and no
// file is copied onto itself.
TEST_F(RealGathering, TheProgramsDirectoryUnderAnotherNameCopiesNothing) {
    fs::create_directory_symlink(program, tmp.path() / "link");
    tmp.Write("cd/back.bmp", "back");
    tmp.Write("cd/playu.bmp", "play");
    tmp.Write("cd/playd.bmp", "play down");

    for (const std::string dir : {"C:\\link", "C:\\cd"}) {
        SCOPED_TRACE(dir);
        model::MenuSetup setup;
        setup.BackgroundDir = dir;
        setup.BackgroundFile = "back.bmp";
        setup.Buttons = {Button(dir, "playu.bmp")};

        // Both calls are made, background first, before the loop checks either result.
        for (const model::GatherResult& result : {model::GatherBackground(setup, "D:\\", host),
                                                  model::GatherButtons(setup, "D:\\", host)}) {
            EXPECT_TRUE(result.ok) << result.error;
            EXPECT_TRUE(result.copied.empty());
        }
        EXPECT_EQ(ReadAll(program / "back.bmp"), "back");
        EXPECT_EQ(ReadAll(program / "playd.bmp"), "play down");
        EXPECT_EQ(ProgramFiles(), (std::vector<std::string>{"back.bmp", "playd.bmp", "playu.bmp"}));
    }
}

// The locked file is the middle one in the order u, d, o, so the test sees a copy made before the
// failure, the failure itself, and a copy that must not be tried.
TEST_F(RealGathering, ARefusedCopyStopsAndKeepsTheOldFile) {
    tmp.Write("art/playu.bmp", "play");
    tmp.Write("art/playd.bmp", "play down");
    tmp.Write("art/playo.bmp", "play over");
    const fs::path locked = tmp.Write("cd/playd.bmp", "old down");
    // A rename over a file asks for write permission on the directory, not on the file, so a
    // replacement by rename has to look at the file's own mode to refuse this.
    fs::permissions(locked,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    model::MenuSetup setup;
    setup.Buttons = {Button("C:\\art", "playu.bmp")};
    const auto result = model::GatherButtons(setup, "D:\\", host);

    EXPECT_FALSE(result.ok);
    // The failed file is named by its source on C:, whereas `copied` holds targets on D:.
    EXPECT_EQ(result.failedFile, "C:\\art\\playd.bmp");
    EXPECT_FALSE(result.error.empty());
    // Outside a group of changes, what was copied before the failure stays and is still reported.
    EXPECT_EQ(result.copied, (std::vector<std::string>{"D:\\playu.bmp"}));
    EXPECT_EQ(ReadAll(locked), "old down");
    EXPECT_FALSE(fs::exists(program / "playo.bmp")) << "copying went on after the failure";
}

// A name is bytes on this file system, not always UTF-8: "pl\xE9yu.bmp" (an
// e acute in Latin-1) is listed with its own bytes, and the variants found
// from the listed name are copied under theirs.
TEST_F(RealGathering, NameThatIsNotUtf8GoesFromTheListingToTheCopyWithItsVariants) {
    // The escape ends at "y", which is no hex digit. Had "d" followed directly, it would have been
    // read as part of the escape, so the variants' letters are joined on at run time.
    const std::string stem = "pl\xE9y";
    tmp.Write("art/" + stem + "u.bmp", "play");
    tmp.Write("art/" + stem + "d.bmp", "play down");
    tmp.Write("art/" + stem + "o.bmp", "play over");
    // Shares the stem but is neither matched by the pattern nor a variant, so it must not turn up
    // among the copies.
    tmp.Write("art/" + stem + "x.txt", "not a bitmap");

    const std::vector<std::string> listed =
        platform::ListFiles(table, "C:\\art", "*u.bmp").strings();
    // ASSERT, because front() below needs a list that is not empty.
    ASSERT_EQ(listed, std::vector<std::string>{stem + "u.bmp"});

    model::MenuSetup setup;
    // The listed bytes go into the button as they are; any conversion on the way would name a file
    // that does not exist.
    setup.Buttons = {Button("C:\\art", listed.front())};
    const auto result = model::GatherButtons(setup, "D:\\", host);

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.copied,
              (std::vector<std::string>{"D:\\" + stem + "u.bmp", "D:\\" + stem + "d.bmp",
                                        "D:\\" + stem + "o.bmp"}));
    EXPECT_EQ(ReadAll(program / (stem + "d.bmp")), "play down");
    EXPECT_EQ(ReadAll(program / (stem + "o.bmp")), "play over");
}

}  // namespace
