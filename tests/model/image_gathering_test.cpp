/*
 * Checks how a menu's background and button images are copied into the program's directory, and
 * how the down and over variants are found beside a button's normal image. The gathering tests
 * fill a FakeFileSystem, build a MenuSetup with Menu and Button, call GatherBackground or
 * GatherButtons, and compare the result with the copies and look-ups the file system recorded.
 * Those records keep their order and add up over calls on one file system, so the sequence of
 * steps is tested as well as the outcome. A failure comes back in GatherResult with the file, the
 * reason and what had been copied until then.
 */
#include "model/image_gathering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_file_system.h"

namespace {

using model::ButtonEntry;
using model::GatherResult;
using model::MenuSetup;
using Copy = test_support::FakeFileSystem::Copy;

// The destination is a drive's root and ends in a backslash, while kArt does not. JoinPath has to
// cope with both: the tests expect "D:\back.bmp" and "C:\ART\playd.bmp".
const std::string kProgram = "D:\\";
const std::string kArt = "C:\\ART";

// The other fields of the entry keep their defaults; a directory and a file name are enough for
// gathering.
ButtonEntry Button(const std::string& dir, const std::string& file) {
    ButtonEntry b;
    b.ImageDir = dir;
    b.ImageFile = file;
    return b;
}

MenuSetup Menu(const std::string& backgroundDir, const std::string& backgroundFile,
               std::vector<ButtonEntry> buttons = {}) {
    MenuSetup s;
    s.BackgroundDir = backgroundDir;
    s.BackgroundFile = backgroundFile;
    s.Buttons = std::move(buttons);
    return s;
}

// `name` copied from `dir` into the program's directory.
Copy From(const std::string& dir, const std::string& name) {
    // A Copy is the source path followed by the destination path. The file name stays the same on
    // both sides.
    return {model::JoinPath(dir, name), model::JoinPath(kProgram, name)};
}

// Being there is not enough: "abc" and "x" are added as files too, yet count as absent because
// they have fewer than four characters.
TEST(ImagePresent, LooksUpTheExactNameAndWantsFourCharacters) {
    test_support::FakeFileSystem fs;
    for (const char* name : {"playu.bmp", "abcd", "abc", "x", "Bild€.bmp"})
        fs.AddFile(kArt, name, "");
    fs.AddFile(kArt + "\\sub", "x.bmp", "");
    fs.AddFile(kArt, "long.bmp", "");
    // The length that counts is that of the name the look-up reports. "long.bmp" has eight
    // characters, but "l~1" has three, so the image counts as absent.
    fs.ReportNameAs("long.bmp", "l~1");

    struct Case {
        std::string name;
        bool present;
    };
    const std::vector<Case> cases = {
        {"playu.bmp", true},
        {"PLAYU.BMP", false},  // letter case follows the file system
        {"abcd", true},
        {"abc", false},
        {"x", false},
        {"", false},
        {"Bild€.bmp", true},
        {"gone.bmp", false},
        // The file exists, but the name reaches into another directory.
        {"sub\\x.bmp", false},
        {"sub/x.bmp", false},
        // The lookup reports a name shorter than four characters.
        {"long.bmp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model::ImagePresent(fs, kArt, c.name), c.present);
    }
}

// The five characters are the extension with its dot and the letter before it: "exit.bmp" loses
// "t.bmp" and becomes "exid.bmp". The suffix is added as it stands, so "PLAYU.BMP" gives a name of
// mixed case.
TEST(VariantName, ReplacesTheLastFiveCharacters) {
    struct Case {
        std::string name;
        std::string suffix;
        std::string variant;
    };
    // In UTF-8 "abcü.bmp" has eight characters but nine bytes. Cutting five bytes would leave half
    // of the "ü" behind.
    const std::vector<Case> cases = {
        {"playu.bmp", "d.bmp", "playd.bmp"},
        {"playu.bmp", "o.bmp", "playo.bmp"},
        {"exit.bmp", "d.bmp", "exid.bmp"},
        {"PLAYU.BMP", "d.bmp", "PLAYd.bmp"},
        {"u.bmp", "o.bmp", "o.bmp"},
        // Characters, not bytes: "ü" goes as one.
        {"abcü.bmp", "d.bmp", "abcd.bmp"},
        {"ü€u.bmp", "d.bmp", "ü€d.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " + " + c.suffix);
        EXPECT_EQ(model::VariantName(c.name, c.suffix), c.variant);
    }
}

// GoogleTest builds a new fixture for each test, so the files, copies and look-ups of one test do
// not reach the next.
class Gathering : public ::testing::Test {
  protected:
    test_support::FakeFileSystem fs;
};

TEST_F(Gathering, BackgroundFromElsewhereReplacesTheProgramDirectorysCopy) {
    fs.AddFile(kArt, "back.bmp", "new");
    fs.AddFile(kProgram, "back.bmp", "old");

    const GatherResult r = model::GatherBackground(Menu(kArt, "back.bmp"), kProgram, fs);

    EXPECT_TRUE(r.ok);
    EXPECT_EQ(fs.copies(), (std::vector<Copy>{From(kArt, "back.bmp")}));
    // The result lists destination paths, not sources.
    EXPECT_EQ(r.copied, (std::vector<std::string>{"D:\\back.bmp"}));
    // The old file of the same name was overwritten, not kept.
    EXPECT_EQ(fs.Content(kProgram, "back.bmp"), "new");
}

TEST_F(Gathering, ProgramDirectoryUnderAnyNameCopiesNothing) {
    // Other letter case, and the same folder reached through drive C:.
    fs.AddAlias("d:\\", kProgram);
    // Neither name equals kProgram as text, so comparing the strings would not do; the file system
    // has to tell that the directories are the same.
    fs.AddAlias("C:\\CD", kProgram);
    for (const std::string& dir : {kProgram, std::string("d:\\"), std::string("C:\\CD")}) {
        SCOPED_TRACE(dir);
        fs.AddFile(dir, "back.bmp", "b");
        fs.AddFile(dir, "playu.bmp", "p");
        fs.AddFile(dir, "playd.bmp", "d");
        const MenuSetup setup = Menu(dir, "back.bmp", {Button(dir, "playu.bmp")});

        // Both calls finish before the loop body starts, so the checks on copies and look-ups
        // below cover the background and the buttons together.
        for (const GatherResult& r : {model::GatherBackground(setup, kProgram, fs),
                                      model::GatherButtons(setup, kProgram, fs)}) {
            EXPECT_TRUE(r.ok) << r.error;
            EXPECT_TRUE(r.copied.empty());
        }
        EXPECT_TRUE(fs.copies().empty());
        EXPECT_TRUE(fs.lookups().empty()) << "variants were looked for";
    }
}

TEST_F(Gathering, BackgroundFirstThenEachButtonNormalDownOver) {
    const std::string other = "E:\\PICS";
    fs.AddFile(kArt, "back.bmp", "");
    for (const char* name : {"playu.bmp", "playd.bmp", "playo.bmp"}) fs.AddFile(kArt, name, "");
    fs.AddFile(other, "stopu.bmp", "");
    fs.AddFile(other, "stopo.bmp", "");  // no down image
    fs.AddFile(other, "helpu.bmp", "");  // no variants
    // A button in the program's directory between them; its variants lie in
    // C:\ART but must not be looked for.
    fs.AddFile(kProgram, "homeu.bmp", "");
    fs.AddFile(kArt, "homed.bmp", "");

    const MenuSetup setup = Menu(kArt, "back.bmp",
                                 {Button(kArt, "playu.bmp"), Button(kProgram, "homeu.bmp"),
                                  Button(other, "stopu.bmp"), Button(other, "helpu.bmp")});

    const GatherResult background = model::GatherBackground(setup, kProgram, fs);
    // GatherBackground leaves the button images alone; their copies appear only after the second
    // call.
    EXPECT_EQ(fs.copies(), (std::vector<Copy>{From(kArt, "back.bmp")}));
    const GatherResult buttons = model::GatherButtons(setup, kProgram, fs);

    EXPECT_TRUE(background.ok);
    EXPECT_TRUE(buttons.ok);
    // The list has no "stopd.bmp", since a missing variant is skipped without an error and the
    // over image is still tried after it. Nothing of "homeu.bmp" appears, because it already lies
    // in the program's directory.
    const std::vector<Copy> expected = {
        From(kArt, "back.bmp"),   From(kArt, "playu.bmp"),  From(kArt, "playd.bmp"),
        From(kArt, "playo.bmp"),  From(other, "stopu.bmp"), From(other, "stopo.bmp"),
        From(other, "helpu.bmp"),
    };
    EXPECT_EQ(fs.copies(), expected);
    // Seven copies were recorded in all, but the background's belongs to the other result.
    EXPECT_EQ(buttons.copied.size(), 6u);
    for (const auto& lookup : fs.lookups())
        EXPECT_EQ(lookup.find("home"), std::string::npos) << lookup;
}

// Images are not remembered between buttons: the second button goes through the normal, down and
// over images again and overwrites them with the same content.
TEST_F(Gathering, TwoButtonsSharingAnImageCopyItTwice) {
    for (const char* name : {"playu.bmp", "playd.bmp", "playo.bmp"}) fs.AddFile(kArt, name, name);
    const MenuSetup setup =
        Menu(kProgram, "back.bmp", {Button(kArt, "playu.bmp"), Button(kArt, "playu.bmp")});

    const GatherResult r = model::GatherButtons(setup, kProgram, fs);

    EXPECT_TRUE(r.ok);
    const std::vector<Copy> once = {From(kArt, "playu.bmp"), From(kArt, "playd.bmp"),
                                    From(kArt, "playo.bmp")};
    std::vector<Copy> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(fs.copies(), twice);
    EXPECT_EQ(fs.Content(kProgram, "playo.bmp"), "playo.bmp");
}

// Replacing the last five characters of "u.bmp" replaces the whole name, which gives "d.bmp" and
// "o.bmp".
TEST_F(Gathering, ShortNames) {
    // Five characters: the variants are the suffixes themselves.
    fs.AddFile(kArt, "u.bmp", "");
    fs.AddFile(kArt, "d.bmp", "");
    fs.AddFile(kArt, "o.bmp", "");
    // Four characters: no variants at all, although the names the rule would
    // give (the bare suffixes) lie beside it.
    fs.AddFile(kArt, "logo", "");

    const GatherResult r = model::GatherButtons(
        Menu(kProgram, "", {Button(kArt, "u.bmp"), Button(kArt, "logo")}), kProgram, fs);

    EXPECT_TRUE(r.ok);
    EXPECT_EQ(fs.copies(), (std::vector<Copy>{From(kArt, "u.bmp"), From(kArt, "d.bmp"),
                                              From(kArt, "o.bmp"), From(kArt, "logo")}));
    // The two look-ups are for "d.bmp" and "o.bmp". The normal images are copied without one, so
    // "logo" adds nothing to the count.
    EXPECT_EQ(fs.lookups().size(), 2u) << "variants of the four-character name were looked for";
}

// The failure hits the second of four possible copies, so both the rest of the first button and
// the whole second button must be left out.
TEST_F(Gathering, FailedCopyStopsAndNamesTheFile) {
    for (const char* name : {"playu.bmp", "playd.bmp", "playo.bmp", "stopu.bmp"})
        fs.AddFile(kArt, name, "");
    fs.AddFile(kArt, "back.bmp", "");
    fs.FailPath(test_support::FsOp::Copy, "C:\\ART\\playd.bmp", "disk full");
    const MenuSetup setup =
        Menu(kArt, "back.bmp", {Button(kArt, "playu.bmp"), Button(kArt, "stopu.bmp")});

    const GatherResult r = model::GatherButtons(setup, kProgram, fs);

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedFile, "C:\\ART\\playd.bmp");
    EXPECT_EQ(r.error, "disk full");
    EXPECT_EQ(r.copied, (std::vector<std::string>{"D:\\playu.bmp"}));
    // The file system records the failed attempt as well, hence two here but one name in r.copied.
    EXPECT_EQ(fs.copies().size(), 2u) << "copying went on after the failure";
}

TEST_F(Gathering, NameThatReachesOutsideItsDirectoryIsNotCopied) {
    // The file does exist, so the refusal comes from the backslash in the name and not from a
    // missing file.
    fs.AddFile(kArt + "\\sub", "x.bmp", "");

    const GatherResult r =
        model::GatherButtons(Menu(kProgram, "", {Button(kArt, "sub\\x.bmp")}), kProgram, fs);

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedFile, "C:\\ART\\sub\\x.bmp");
    // The wording of the reason is left open; it just must not be empty.
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(fs.copies().empty());
}

}  // namespace

namespace {

// A variant whose look-up failed is neither copied nor taken for absent:
// gathering stops with the look-up's reason.
TEST(GatheringLookUps, AFailedLookUpOfAVariantStopsWithItsReason) {
    test_support::FakeFileSystem fs;
    // "playo.bmp" is not added below. With a look-up that worked it would simply be skipped as a
    // missing variant, so the failed result can come only from this error.
    fs.FailPath(test_support::FsOp::Find, "C:\\ART\\playo.bmp", "Input/output error");
    for (const char* name : {"playu.bmp", "playd.bmp", "stopu.bmp"}) fs.AddFile(kArt, name, "");

    const GatherResult r = model::GatherButtons(
        Menu(kArt, "back.bmp", {Button(kArt, "playu.bmp"), Button(kArt, "stopu.bmp")}), kProgram,
        fs);

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedFile, "C:\\ART\\playo.bmp");
    EXPECT_EQ(r.error, "Input/output error");
    // The normal and down images were copied before the over image failed, and they stay listed.
    // "stopu.bmp" of the next button is not reached.
    EXPECT_EQ(r.copied, (std::vector<std::string>{"D:\\playu.bmp", "D:\\playd.bmp"}));
}

}  // namespace
