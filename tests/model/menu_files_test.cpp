/*
 * Exercises how a menu's image files are listed, how two different files under one name are
 * detected, how a listed file is found by name, and how the first bytes of a file are recognised
 * as a menu definition. The listing tests put files into a fake file system, build a setup with
 * Button and Menu, and pass both to ListMenuFiles; its result is compared row by row or handed on
 * to FindNameClash or FileNamed. The order of that list matters, because a clash is reported as an
 * earlier and a later file. The recognition test needs no file system and works on plain strings.
 */
#include "model/menu_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/menu_definition.h"
#include "support/fake_file_system.h"

namespace {

using model::ButtonEntry;
using model::MenuSetup;

// Ends in a backslash already, so the expected source is "D:\exitu.bmp" with a single separator,
// while "C:\ART" needs one added.
const std::string kProgram = "D:\\";

ButtonEntry Button(const std::string& dir, const std::string& file) {
    ButtonEntry b;
    b.ImageDir = dir;
    b.ImageFile = file;
    return b;
}

// The background is "back.bmp" in each menu built here, so a button that shows a "back.bmp" from
// another directory is enough to clash with it.
MenuSetup Menu(const std::string& backgroundDir, std::vector<ButtonEntry> buttons) {
    MenuSetup s;
    s.BackgroundDir = backgroundDir;
    s.BackgroundFile = "back.bmp";
    s.Buttons = std::move(buttons);
    return s;
}

TEST(ListMenuFiles, ListsWhatTheMenuUsesInCopyOrderWithTheVariantsThatExist) {
    test_support::FakeFileSystem fs;
    fs.AddFile("C:\\ART", "back.bmp", "");
    // The first button has all three variants, but "infod.bmp" is left out, so button 2 must go
    // from its image straight to its over image. "d.bmp" is a lure: it must not be taken for a
    // variant of "a.bm".
    for (const char* name :
         {"playu.bmp", "playd.bmp", "playo.bmp", "infou.bmp", "infoo.bmp", "a.bm", "d.bmp"})
        fs.AddFile("C:\\ART", name, "");
    fs.AddFile(kProgram, "exitu.bmp", "");
    fs.AddFile(kProgram, "exitd.bmp", "");
    const MenuSetup menu =
        Menu("C:\\ART", {Button("C:\\ART", "playu.bmp"), Button("C:\\ART", "infou.bmp"),
                         Button(kProgram, "exitu.bmp"), Button("C:\\ART", "a.bm")});

    // Buttons count from 1, which leaves 0 to mark the background.
    struct Expected {
        std::string name, source, role;
        int button;
    };
    const std::vector<Expected> expected = {
        {"back.bmp", "C:\\ART\\back.bmp", "the background", 0},
        {"playu.bmp", "C:\\ART\\playu.bmp", "button 1's image", 1},
        {"playd.bmp", "C:\\ART\\playd.bmp", "button 1's down image", 1},
        {"playo.bmp", "C:\\ART\\playo.bmp", "button 1's over image", 1},
        {"infou.bmp", "C:\\ART\\infou.bmp", "button 2's image", 2},
        {"infoo.bmp", "C:\\ART\\infoo.bmp", "button 2's over image", 2},
        // Not copied, but shown by the player all the same.
        {"exitu.bmp", "D:\\exitu.bmp", "button 3's image", 3},
        {"exitd.bmp", "D:\\exitd.bmp", "button 3's down image", 3},
        // Four characters: no stem, so no variants ("d.bmp" is not one).
        {"a.bm", "C:\\ART\\a.bm", "button 4's image", 4},
    };
    const std::vector<model::MenuFile> files = model::ListMenuFiles(menu, fs);
    // Must be an ASSERT: the loop indexes both vectors with one counter and would run past the end
    // of the shorter one.
    ASSERT_EQ(files.size(), expected.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].name, expected[i].name) << i;
        EXPECT_EQ(files[i].source, expected[i].source) << i;
        EXPECT_EQ(files[i].role, expected[i].role) << i;
        EXPECT_EQ(files[i].button, expected[i].button) << i;
        // The files in the list were all added above, so none may come back without an identity.
        EXPECT_TRUE(files[i].identity.has_value()) << i;
    }
    // Listing may look files up but must not copy them.
    EXPECT_TRUE(fs.copies().empty());
}

// `what` also becomes the test's name, so it has to be unique and made of characters that
// GoogleTest accepts in a name, without spaces. When `earlier` is null, `later` is not looked at.
struct ClashCase {
    const char* what;
    std::vector<ButtonEntry> buttons;
    const char* earlier;  // source paths of the clash, or null for none
    const char* later;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const ClashCase& c, std::ostream* out) { *out << c.what; }

class FindNameClashTest : public ::testing::TestWithParam<ClashCase> {};

TEST_P(FindNameClashTest, FindsTwoDifferentFilesUnderOneName) {
    test_support::FakeFileSystem fs;
    fs.AddFile("C:\\ART", "back.bmp", "");
    // Both directories hold the same names, so a button's variants exist wherever its image is
    // taken from. With "faru.bmp" from both, "fard.bmp" and "faro.bmp" collide too, yet the pair
    // expected is the one of "faru.bmp", the first collision in list order.
    for (const char* dir : {"C:\\PICS", "C:\\PICS2"}) {
        // There is no "o.bmp", so a button showing "u.bmp" brings only "d.bmp" with it.
        for (const char* name : {"faru.bmp", "fard.bmp", "faro.bmp", "u.bmp", "d.bmp", "back.bmp"})
            fs.AddFile(dir, name, "");
    }
    fs.AddFile("C:\\PICS2", "FARU.BMP", "");
    fs.AddFile("C:\\PICS", "\xC3\xA9tu.bmp", "");   // étu.bmp
    fs.AddFile("C:\\PICS2", "\xC3\x89TU.BMP", "");  // ÉTU.BMP
    fs.AddFile(kProgram, "faru.bmp", "");
    // A second path to the same directory: "C:\LINK\faru.bmp" and "C:\PICS\faru.bmp" differ as
    // text but are one file, so comparing source paths alone would report a clash where there is
    // none.
    fs.AddAlias("C:\\LINK", "C:\\PICS");

    const ClashCase& c = GetParam();
    const auto clash = model::FindNameClash(model::ListMenuFiles(Menu("C:\\ART", c.buttons), fs));
    if (!c.earlier) {
        // The streamed message is evaluated only when the expectation fails, that is when `clash`
        // holds a value, so an empty optional is not dereferenced here.
        EXPECT_FALSE(clash.has_value()) << clash->earlier.source << " / " << clash->later.source;
        // Going on would compare the sources with null pointers.
        return;
    }
    ASSERT_TRUE(clash.has_value());
    EXPECT_EQ(clash->earlier.source, c.earlier);
    EXPECT_EQ(clash->later.source, c.later);
}

// The cases without a clash cover the same file twice, the same file by two paths, and names that
// merely end alike. In the others the earlier source follows list order: the background comes
// before the buttons, and a button's variants come before the next button's image. So in the
// "u.bmp" case "C:\PICS\d.bmp", a variant of button 1, is the earlier file.
INSTANTIATE_TEST_SUITE_P(
    Menus, FindNameClashTest,
    ::testing::Values(ClashCase{"OneImageForTwoButtons",
                                {Button("C:\\PICS", "faru.bmp"), Button("C:\\PICS", "faru.bmp")},
                                nullptr,
                                nullptr},
                      ClashCase{"OneImageReachedThroughAnAlias",
                                {Button("C:\\PICS", "faru.bmp"), Button("C:\\LINK", "faru.bmp")},
                                nullptr,
                                nullptr},
                      ClashCase{"DifferentStemsNoClash",
                                {Button("C:\\PICS", "faru.bmp"), Button("C:\\PICS2", "u.bmp")},
                                nullptr,
                                nullptr},
                      ClashCase{"SameNameFromTwoDirectories",
                                {Button("C:\\PICS", "faru.bmp"), Button("C:\\PICS2", "faru.bmp")},
                                "C:\\PICS\\faru.bmp",
                                "C:\\PICS2\\faru.bmp"},
                      ClashCase{"NamesThatDifferOnlyInCase",
                                {Button("C:\\PICS", "faru.bmp"), Button("C:\\PICS2", "FARU.BMP")},
                                "C:\\PICS\\faru.bmp",
                                "C:\\PICS2\\FARU.BMP"},
                      // Windows folds the accented letters of its code page too.
                      ClashCase{"NamesThatDifferOnlyInTheCaseOfAnAccentedLetter",
                                {Button("C:\\PICS", "\xC3\xA9tu.bmp"),
                                 Button("C:\\PICS2", "\xC3\x89TU.BMP")},
                                "C:\\PICS\\\xC3\xA9tu.bmp",
                                "C:\\PICS2\\\xC3\x89TU.BMP"},
                      // The variants of "u.bmp" are "d.bmp" and "o.bmp".
                      ClashCase{"ADownImageAndAnotherButtonsImage",
                                {Button("C:\\PICS", "u.bmp"), Button("C:\\PICS2", "d.bmp")},
                                "C:\\PICS\\d.bmp",
                                "C:\\PICS2\\d.bmp"},
                      ClashCase{"TheBackgroundAndAButtonsImage",
                                {Button("C:\\PICS", "back.bmp")},
                                "C:\\ART\\back.bmp",
                                "C:\\PICS\\back.bmp"},
                      // The copy would replace the image that the first button shows
                      // from the program's directory.
                      ClashCase{"AFileInTheProgramsDirectory",
                                {Button(kProgram, "faru.bmp"), Button("C:\\PICS", "faru.bmp")},
                                "D:\\faru.bmp",
                                "C:\\PICS\\faru.bmp"}),
    [](const ::testing::TestParamInfo<ClashCase>& info) { return info.param.what; });

TEST(FileNamed, FindsAMenuFileRegardlessOfCase) {
    test_support::FakeFileSystem fs;
    fs.AddFile("C:\\ART", "back.bmp", "");
    fs.AddFile("C:\\ART", "playu.bmp", "");
    fs.AddFile("C:\\ART", "playd.bmp", "");
    const auto files = model::ListMenuFiles(Menu("C:\\ART", {Button("C:\\ART", "playu.bmp")}), fs);
    // An ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(model::FileNamed(files, "BACK.BMP"), nullptr);
    EXPECT_EQ(model::FileNamed(files, "BACK.BMP")->role, "the background");
    ASSERT_NE(model::FileNamed(files, "playd.bmp"), nullptr);
    EXPECT_EQ(model::FileNamed(files, "playd.bmp")->role, "button 1's down image");
    // "playo.bmp" would be a valid variant name, but it was not added to the file system, so it is
    // not in the list and the lookup gives null.
    EXPECT_EQ(model::FileNamed(files, "playo.bmp"), nullptr);
    EXPECT_EQ(model::FileNamed(files, "plinthr.ini"), nullptr);
}

TEST(IsMenuDefinitionHead, KnowsTheTitleLineOfAnyVersion) {
    const std::string title = "Plinthar Graphic Setup Wizard";
    // Ends with the space before the version, so the cases below append a version directly, and
    // `line` alone is a head whose version is absent.
    const std::string line = title + " Menu Definition File. Version: ";
    // What the writer itself puts on the first line.
    const std::string written = model::ComposeMenuDefinition({}, {}, {title, 4, 0, 1}, ".").bytes;
    // Ties the recogniser to the writer: if the composed first line changes its wording, this
    // fails even though the handwritten cases still pass.
    EXPECT_TRUE(model::IsMenuDefinitionHead(written, title));

    struct Case {
        std::string head;
        bool menu;
    };
    // The version may end at CRLF, at LF or with the input, but a word after it is refused. A
    // complete three-byte UTF-8 mark is skipped, two bytes of it are not. The title must match in
    // letter case and start at the first byte otherwise. "\x7F" stands in a literal of its own
    // because the E of "ELF" would be read as another hex digit, and the bitmap head gives its
    // length because the constructor would otherwise stop at the first zero byte.
    const Case cases[] = {
        {line + "4.0.1\r\nCaption\r\n", true},
        {line + "3.2.10\r\n", true},
        {line + "4.0.1\n", true},
        {line + "4.0.1", true},
        {"\xEF\xBB\xBF" + line + "4.0.1\n", true},  // saved by an editor
        {"\xEF\xBB" + line + "4.0.1\n", false},
        {"", false},
        {line, false},
        {line + "\r\n", false},
        {line + "4.0.1 beta\r\n", false},
        {"plinthar-setup binary \x7F"
         "ELF",
         false},
        {"\x7F"
         "ELF\x02\x01\x01",
         false},
        {std::string("BM6\x00\x00\x00", 6), false},
        {"plinthar graphic setup wizard Menu Definition File. Version: 4.0.1\r\n", false},
        {" " + line + "4.0.1\r\n", false},
        {"Other Wizard Menu Definition File. Version: 4.0.1\r\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model::IsMenuDefinitionHead(c.head, title), c.menu) << c.head;
}

}  // namespace
