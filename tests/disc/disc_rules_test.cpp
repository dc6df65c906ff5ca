#include "disc/disc_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "support/folder.h"

namespace {

using disc::testing::Folder;

const std::string kAutorun = "[autorun]\r\nopen=SETUP\\SETUP.EXE\r\nicon=SETUP\\SETUP.EXE\r\n";
const std::string kNoAutorun =
    "disc: there is no autorun.inf at the root: the disc will not start its menu by itself "
    "(--image with --autorun PROGRAM writes one)";

// A clean CD: a menu, its bitmap, a program and an autorun.inf that starts it.
void Clean(const Folder& f) {
    f.write("plinthr.ini", "menu");
    f.write("b1u.bmp", "BM");
    f.write("SETUP/SETUP.EXE", "MZ");
    f.write("autorun.inf", kAutorun);
}

struct RulesCase {
    std::string name;
    std::function<void(const Folder&, disc::DiscCheck&)> make;
    std::vector<std::string> problems;
    std::vector<std::string> notes = {};
};

void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.name; }

const std::vector<RulesCase> kCases = {
    {"clean", [](const Folder& f, disc::DiscCheck&) { Clean(f); }, {}},
    {"names_windows_cannot_hold",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write("a:b.txt", "");
         f.write("DOCS/what?.txt", "");
         f.write("DOCS/nul.txt", "");
     },
     {"disc: in \"DOCS\", \"nul.txt\" names the device NUL on Windows, not a file",
      "disc: in \"DOCS\", \"what?.txt\" holds \"?\", which Windows does not allow in a file "
      "name",
      "disc: \"a:b.txt\" holds \":\", which Windows does not allow in a file name"}},
    {"name_not_utf8",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write("DOCS/caf\xE9.txt", "");  // Latin-1, from another system
     },
     {"disc: in \"DOCS\", a name is not UTF-8 (shown as \"caf\xC3\xA9.txt\"): the disc cannot "
      "hold it as it is"}},
    {"name_longer_than_joliet_holds",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write(std::string(74, 'x') + "/a.txt", "");
         f.write(std::string(64, 'y'), "");  // exactly what Joliet holds
     },
     {"disc: \"" + std::string(74, 'x') + "\" has a name of 74 characters; Joliet holds 64"}},
    {"names_differing_only_in_case",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write("Playu.bmp", "");
         f.write("playu.bmp", "");
         f.write(
             "ART/\xC3\x9C"
             "ber.bmp",
             "");  // Über and über
         f.write(
             "ART/\xC3\xBC"
             "ber.bmp",
             "");
         f.write("ART/uber.bmp", "");  // another letter: no clash
     },
     {"disc: in \"ART\", \"\xC3\x9C"
      "ber.bmp\" and \"\xC3\xBC"
      "ber.bmp\" differ only in "
      "letter case: Windows cannot tell them apart",
      "disc: \"Playu.bmp\" and \"playu.bmp\" differ only in letter case: Windows cannot tell "
      "them apart"}},
    // Letters fold beside a byte that is not UTF-8, and two such bytes stay two names.
    {"case_beside_bytes_that_are_not_utf8",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write("DOCS/\xFF\xC3\x89.txt", "");
         f.write("DOCS/\xFF\xC3\xA9.txt", "");
         f.write("DOCS/\xFE\xC3\xA9.txt", "");
     },
     {"disc: in \"DOCS\", a name is not UTF-8 (shown as \"\xC3\xBE\xC3\x83\xC2\xA9.txt\"): the "
      "disc cannot hold it as it is",
      "disc: in \"DOCS\", a name is not UTF-8 (shown as \"\xC3\xBF\xC3\x83\xE2\x80\xB0.txt\"): "
      "the disc cannot hold it as it is",
      "disc: in \"DOCS\", a name is not UTF-8 (shown as \"\xC3\xBF\xC3\x83\xC2\xA9.txt\"): the "
      "disc cannot hold it as it is",
      "disc: in \"DOCS\", \"\xFF\xC3\x89.txt\" and \"\xFF\xC3\xA9.txt\" differ only in letter "
      "case: Windows cannot tell them apart"}},
    {"menu_name_outside_windows_1252",
     [](const Folder& f, disc::DiscCheck& c) {
         Clean(f);
         c.menuNames = {"b1u.bmp", "caf\xC3\xA9.bmp", "\xCE\xA9.bmp"};
     },
     {"disc: the menu names \"\xCE\xA9.bmp\", which Windows-1252, the player's code page, "
      "cannot hold"}},
    {"file_of_4_gib",
     [](const Folder& f, disc::DiscCheck& c) {
         Clean(f);
         f.sparse("BIG/huge.bin", std::uint64_t{4} << 30);
         f.sparse("BIG/almost.bin", (std::uint64_t{4} << 30) - 1);
         c.disc = disc::DiscKind::Bd;
     },
     {"disc: \"BIG/huge.bin\" is 4,294,967,296 bytes: a file on the disc must stay below 4 "
      "GiB"}},
    {"deeper_than_8_levels",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write("1/2/3/4/5/6/7/8/a.txt", "");
         f.write("a/2/3/4/5/6/7/8/9/10/b.txt", "");
     },
     {},
     {"disc: \"a/2/3/4/5/6/7/8/9\" lies deeper than 8 levels, the limit of ISO 9660 that some "
      "readers keep to"}},
    {"larger_than_the_disc",
     [](const Folder& f, disc::DiscCheck& c) {
         Clean(f);
         f.sparse("VIDEO/film.mpg", 690'000'000);
         c.disc = disc::DiscKind::Cd74;
     },
     {"disc: the CD folder needs about 690,104,320 bytes; a CD of 74 minutes (--disc cd74) "
      "holds 681,984,000"}},
    {"fits_a_cd_of_80_minutes",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.sparse("VIDEO/film.mpg", 690'000'000);
     },
     {}},
    {"image_being_written_is_no_part_of_the_disc",
     [](const Folder& f, disc::DiscCheck& c) {
         Clean(f);
         f.sparse("out.iso", 800'000'000);
         c.excluded = {(f.path() / "out.iso").string()};
     },
     {}},
    {"autorun_naming_missing_files",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         std::filesystem::remove(f.path() / "autorun.inf");
         f.write("AUTORUN.INF",
                 "; made by hand\nopen=SETUP\\SETUP.EXE\n[AutoRun]\nOPEN = GONE.EXE /s\n"
                 "icon=art\\menu.ico,0\n");
     },
     {"disc: AUTORUN.INF line 4: open= names \"GONE.EXE /s\", which is not a file on the CD",
      "disc: AUTORUN.INF line 5: icon= names \"art\\menu.ico\", which is not a file on the "
      "CD"}},
    {"autorun_with_arguments_and_any_case",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         std::filesystem::remove(f.path() / "autorun.inf");
         f.write("Autorun.inf", "[autorun]\r\nopen=setup\\setup.exe /S\r\nicon=b1u.bmp\r\n");
     },
     {}},
    {"no_autorun",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         std::filesystem::remove(f.path() / "autorun.inf");
     },
     {},
     {kNoAutorun}},
    {"autorun_added_by_the_image",
     [](const Folder& f, disc::DiscCheck& c) {
         Clean(f);
         std::filesystem::remove(f.path() / "autorun.inf");
         c.autorunAdded = true;
     },
     {}},
    {"links_and_special_files",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         std::filesystem::create_symlink("SETUP/SETUP.EXE", f.path() / "setup_link");
         ASSERT_EQ(mkfifo((f.path() / "pipe").c_str(), 0600), 0);
     },
     {"disc: \"pipe\" is not a file or a folder",
      "disc: \"setup_link\" is a symbolic link, which Windows does not see on a disc"}},
};

class Rules : public ::testing::TestWithParam<RulesCase> {};

TEST_P(Rules, FolderGivesItsProblemsAndNotes) {
    Folder f;
    disc::DiscCheck check;
    check.root = f.root();
    GetParam().make(f, check);
    const disc::DiscFindings found = disc::CheckDiscFolder(check);
    EXPECT_EQ(found.problems, GetParam().problems);
    EXPECT_EQ(found.notes, GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(Folders, Rules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(Rules, UnreadableFolderAndFileAreProblems) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads everything";
    Folder f;
    Clean(f);
    f.write("LOCKED/a.txt", "");
    f.write("secret.txt", "");
    std::filesystem::permissions(f.path() / "LOCKED", std::filesystem::perms::none);
    std::filesystem::permissions(f.path() / "secret.txt", std::filesystem::perms::none);
    disc::DiscCheck check;
    check.root = f.root();
    const disc::DiscFindings found = disc::CheckDiscFolder(check);
    std::filesystem::permissions(f.path() / "LOCKED", std::filesystem::perms::owner_all);
    EXPECT_EQ(found.problems, (std::vector<std::string>{"disc: \"LOCKED\" cannot be read",
                                                        "disc: \"secret.txt\" cannot be read"}));
}

}  // namespace
