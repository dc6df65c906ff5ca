/*
 * Runs the check of a CD folder against real folders built on disk and compares the exact list of
 * problems and notes it gives. The bulk is a table: each case starts with an empty folder and a
 * check that knows only its root, fills both through a function, and states the messages expected.
 * One parameterized test runs the table; a separate test covers folders and files without read
 * rights, which needs its own clean-up and cannot run as root. The helpers at the top build a
 * folder that gives no message, and the longer messages, so that a case shows only what it adds.
 */
#include "disc/disc_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "support/folder.h"

namespace {

using disc::testing::Folder;

// Both keys name the program that the clean folder holds, so a case gets no message about
// autorun.inf unless it changes one of the two files.
const std::string kAutorun = "[autorun]\r\nopen=SETUP\\SETUP.EXE\r\nicon=SETUP\\SETUP.EXE\r\n";
// Expected among the notes, not the problems: a folder without the file still makes a disc.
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

// With ASCII letters a character is one byte and one UTF-16 unit, so a name of n counts 2n + 1
// bytes in a Joliet path and n units in a Windows one.
std::string Name(char c, std::size_t n) { return std::string(n, c); }

// The count is given by hand, not worked out from the path, so that a wrong count in the check
// cannot hide behind the same sum here.
std::string Joliet(const std::string& path, int bytes) {
    return "disc: \"" + path + "\" makes a path of " + std::to_string(bytes) +
           " bytes in the Joliet names Windows reads; the Joliet standard holds 240";
}

// The units leave out the final NUL: a path of 259 passes, and 260 is the first to be told of.
std::string Windows(const std::string& path, int units) {
    return "disc: \"" + path + "\" makes a path of " + std::to_string(units) +
           " UTF-16 units as Windows names it (\"D:\\\" and the path): Windows opens 259, the "
           "260 of its MAX_PATH less the final NUL";
}

// Joliet counts a path as one byte for the root's record and, for each
// name, one for its record and two for each UTF-16 unit; Windows counts
// "D:\", the names, the "\" between them and a final NUL.
const std::string kA = Name('a', 64), kB = Name('b', 64), kC = Name('c', 64);

const std::string kWhat =
    "disc: in \"DOCS\", \"what?.txt\" holds \"?\", which Windows does not allow in a file name";

// One folder and what the check must say of it. Both lists are compared whole, so a message too
// many fails as much as one that is lacking; a case that leaves out its notes demands that there
// are none.
struct RulesCase {
    std::string name;
    std::function<void(const Folder&, disc::DiscCheck&)> make;
    std::vector<std::string> problems;
    std::vector<std::string> notes = {};
};

// GoogleTest finds this by the namespace of its argument, so it must stay beside the struct; a
// failure then shows the case's name rather than the bytes of the object.
void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.name; }

// Messages are expected in the order of the names by bytes, with what a folder holds at the
// folder's own place: those in "DOCS" come before "a:b.txt", as "D" sorts before "a". The strings
// used in the expected messages must be defined above this table, since globals of one source file
// are initialized in the order they are written.
const std::vector<RulesCase> kCases = {
    {"clean", [](const Folder& f, disc::DiscCheck&) { Clean(f); }, {}},
    {"names_windows_cannot_hold",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write("a:b.txt", "");
         f.write("DOCS/what?.txt", "");
         // A device name counts in either case and with an extension: "nul.txt" is told of as NUL,
         // "lpt0" as LPT0.
         f.write("DOCS/nul.txt", "");
         f.write("DOCS/COM0.txt", "");
         f.write("DOCS/lpt0", "");
     },
     {"disc: in \"DOCS\", \"COM0.txt\" names the device COM0 on Windows, not a file",
      "disc: in \"DOCS\", \"lpt0\" names the device LPT0 on Windows, not a file",
      "disc: in \"DOCS\", \"nul.txt\" names the device NUL on Windows, not a file", kWhat,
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
         // An emoji takes two units: 62 and one is 64, 63 and one is 65.
         f.write(std::string(62, 'e') + "\xF0\x9F\x98\x80", "");
         // The emoji lies beyond U+FFFF, so UTF-16 needs a pair of units for it: 63 + 2 = 65,
         // though the name has only 64 characters.
         f.write(std::string(63, 'e') + "\xF0\x9F\x98\x80", "");
     },
     {"disc: \"" + std::string(63, 'e') +
          "\xF0\x9F\x98\x80\" has a name of 65 UTF-16 units; Joliet holds 64",
      "disc: \"" + std::string(74, 'x') + "\" has a name of 74 UTF-16 units; Joliet holds 64"}},
    // The program's own files are no part of the disc and not told of;
    // other hidden files go on it, and are noted once for a hidden folder.
    {"hidden_files",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write(".plinthar.lock", "");
         f.write(".plinthar-commit.journal", "bad:name");
         f.write(".plinthar-0123456789abcdef.tmp", "");
         f.write("SETUP/.plinthar-fedcba9876543210.tmp", "");
         f.write(".git/config", "");
         f.write(".git/.keep", "");
         f.write(".DS_Store", "");
         f.write("SETUP/.DS_Store", "");
     },
     {},
     {"disc: \".DS_Store\" is hidden on this system, but it goes on the disc, where Windows shows "
      "it",
      "disc: \".git\" is hidden on this system, but it goes on the disc, where Windows shows it",
      "disc: \"SETUP/.DS_Store\" is hidden on this system, but it goes on the disc, where Windows "
      "shows it"}},
    {"joliet_path_at_its_limit",  // 1 + 129 + 101 + 9
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         // Three names make an even sum, which can meet the limit of 240 exactly. With four names
         // the sum is odd, so the next line can only come to 239: 1 + 129 + 81 + 15 + 13.
         f.write(kA + "/" + Name('b', 50) + "/cccc", "");
         f.write(kA + "/" + Name('b', 40) + "/" + Name('c', 7) + "/" + Name('d', 6), "");  // 239
     },
     {}},
    {"joliet_path_one_past",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         // One letter more than the path of 239 adds two bytes: 1 + 129 + 81 + 15 + 15 = 241.
         f.write(kA + "/" + Name('b', 40) + "/" + Name('c', 7) + "/" + Name('d', 7), "");
     },
     {Joliet(kA + "/" + Name('b', 40) + "/" + Name('c', 7) + "/" + Name('d', 7), 241)}},
    {"joliet_path_of_a_folder_told_once",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         // The folder alone is past the limit, 1 + 129 + 129 = 259, so it is named once and the
         // two files below it are not.
         f.write(kA + "/" + kB + "/f.txt", "");
         f.write(kA + "/" + kB + "/g.txt", "");
     },
     {Joliet(kA + "/" + kB, 259)}},
    {"windows_path_at_its_limit",  // "D:\", 3 x 64 + 3, 61 and the NUL: 260
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         // 3 for "D:\", three times 64 + 1 and 61 make 259 units, the most that Windows opens. The
         // Joliet limit is passed on the way, at the second folder, and that message cannot be
         // avoided here: no name may be longer than 64.
         f.write(kA + "/" + kB + "/" + kC + "/" + Name('d', 61), "");
     },
     {Joliet(kA + "/" + kB, 259)}},
    {"windows_path_one_past",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write(kA + "/" + kB + "/" + kC + "/" + Name('d', 62), "");
         // Files past the Windows limit are each told of, even in one folder, unlike those below a
         // folder that is past the Joliet limit.
         f.write(kA + "/" + kB + "/" + kC + "/" + Name('e', 63), "");
     },
     {Joliet(kA + "/" + kB, 259), Windows(kA + "/" + kB + "/" + kC + "/" + Name('d', 62), 260),
      Windows(kA + "/" + kB + "/" + kC + "/" + Name('e', 63), 261)}},
    {"names_differing_only_in_case",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write("Playu.bmp", "");
         f.write("playu.bmp", "");
         // The literal is split because a hex escape takes in every hex digit that follows, and
         // the "b" of "ber" is one.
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
         // A name that is not UTF-8 is shown byte by byte as Windows-1252: FF becomes "ÿ", C3 "Ã"
         // and 89 "‰". The message on letter case gives the raw bytes instead, and follows those
         // on the single names.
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
         // "é" has a place in Windows-1252 and "Ω" has none. No file "café.bmp" is in the folder,
         // and none is asked for: only the spelling of the names is judged here.
         c.menuNames = {"b1u.bmp", "caf\xC3\xA9.bmp", "\xCE\xA9.bmp"};
     },
     {"disc: the menu names \"\xCE\xA9.bmp\", which Windows-1252, the player's code page, "
      "cannot hold"}},
    {"file_of_4_gib",
     [](const Folder& f, disc::DiscCheck& c) {
         Clean(f);
         // The 4 is made 64 bits wide before the shift, as the result does not fit in 32. The file
         // beside it is one byte smaller and passes, which fixes the limit to the byte.
         f.sparse("BIG/huge.bin", std::uint64_t{4} << 30);
         f.sparse("BIG/almost.bin", (std::uint64_t{4} << 30) - 1);
         // The two files come to about 8 GiB, so a large disc is chosen to keep a message about
         // the total size out of the list.
         c.disc = disc::DiscKind::Bd;
     },
     {"disc: \"BIG/huge.bin\" is 4,294,967,296 bytes: a file on the disc must stay below 4 "
      "GiB"}},
    {"deeper_than_8_levels",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write("1/2/3/4/5/6/7/a.txt", "");  // level 8, counting the root: kept in place
         // The root is level 1 and "a" level 2, which puts "8" at level 9. Only this first folder
         // is noted, not "9" and "10" below it.
         f.write("a/2/3/4/5/6/7/8/9/10/b.txt", "");
     },
     {},
     {"disc: \"a/2/3/4/5/6/7/8\" lies at level 9, counting the root as the first: ISO 9660 "
      "holds 8 levels, so a reader of its plain names finds this folder moved (Joliet and Rock "
      "Ridge keep it in place)"}},
    {"larger_than_the_disc",
     [](const Folder& f, disc::DiscCheck& c) {
         Clean(f);
         // The size lies between the two kinds of CD: above the 681,984,000 bytes of 74 minutes
         // and below the 737,280,000 of 80 (360,000 sectors of 2,048 bytes). The next case uses
         // the same file and must pass.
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
         // Larger than a CD of 80 minutes, so the case would fail if the image were counted.
         f.sparse("out.iso", 800'000'000);
         c.excluded = {(f.path() / "out.iso").string()};
     },
     {}},
    {"autorun_naming_missing_files",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         // The clean folder's file must go first: two spellings side by side would give a message
         // about names that differ only in letter case.
         std::filesystem::remove(f.path() / "autorun.inf");
         f.write("AUTORUN.INF",
                 "; made by hand\nopen=SETUP\\SETUP.EXE\n[AutoRun]\nOPEN = GONE.EXE /s\n"
                 "icon=art\\menu.ico,0\n");
     },
     {"disc: AUTORUN.INF line 4: open= names \"GONE.EXE\", which is not a file on the CD",
      "disc: AUTORUN.INF line 5: icon= names \"art\\menu.ico\", which is not a file on the "
      "CD"}},
    {"autorun_with_arguments_and_any_case",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         std::filesystem::remove(f.path() / "autorun.inf");
         // Here the arguments are cut and the path is matched in any letter case: "setup\setup.exe
         // /S" finds SETUP/SETUP.EXE.
         f.write("Autorun.inf", "[autorun]\r\nopen=setup\\setup.exe /S\r\nicon=b1u.bmp\r\n");
     },
     {}},
    // A document is opened by shellexecute=, which must name a file too.
    {"autorun_opening_documents",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write("index.htm", "<html>");
         // Writes over the clean folder's autorun.inf, so no open= is left and shellexecute= alone
         // must do.
         f.write("autorun.inf", "[autorun]\r\nshellexecute=index.htm\r\n");
     },
     {}},
    {"autorun_opening_a_missing_document",
     [](const Folder& f, disc::DiscCheck&) {
         Clean(f);
         f.write("autorun.inf", "[autorun]\r\nshellexecute=docs\\gone.htm\r\n");
     },
     {"disc: autorun.inf line 2: shellexecute= names \"docs\\gone.htm\", which is not a file on "
      "the CD"}},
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
         // The link leads to a file that exists, and is a problem all the same: it is judged as a
         // link, not by its target.
         std::filesystem::create_symlink("SETUP/SETUP.EXE", f.path() / "setup_link");
         // A pipe has to be told by its type, as opening one to read would wait for a writer. A
         // failed assertion leaves only this function, not the test that called it.
         ASSERT_EQ(mkfifo((f.path() / "pipe").c_str(), 0600), 0);
     },
     {"disc: \"pipe\" is not a file or a folder",
      "disc: \"setup_link\" is a symbolic link, which Windows does not see on a disc"}},
};

// The table's tests are registered as "Folders/Rules", so the plain test of suite "Rules" further
// down does not mix with them.
class Rules : public ::testing::TestWithParam<RulesCase> {};

TEST_P(Rules, FolderGivesItsProblemsAndNotes) {
    Folder f;
    disc::DiscCheck check;
    check.root = f.root();
    // Runs after the root is set and before the check, as a case may add to the check paths that
    // lie in its own folder.
    GetParam().make(f, check);
    const disc::DiscFindings found = disc::CheckDiscFolder(check);
    EXPECT_EQ(found.problems, GetParam().problems);
    EXPECT_EQ(found.notes, GetParam().notes);
}

// The case's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Folders, Rules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(Rules, UnreadableFolderAndFileAreProblems) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads everything";
    Folder f;
    Clean(f);
    // Written before the rights are taken away, since nothing can be added to the folder
    // afterwards. The file inside gives no message of its own: the folder is told of once.
    f.write("LOCKED/a.txt", "");
    f.write("secret.txt", "");
    std::filesystem::permissions(f.path() / "LOCKED", std::filesystem::perms::none);
    std::filesystem::permissions(f.path() / "secret.txt", std::filesystem::perms::none);
    disc::DiscCheck check;
    check.root = f.root();
    const disc::DiscFindings found = disc::CheckDiscFolder(check);
    // A folder without rights cannot be emptied, so they are given back before the test ends. The
    // file needs none: removing it takes rights on the folder that holds it.
    std::filesystem::permissions(f.path() / "LOCKED", std::filesystem::perms::owner_all);
    EXPECT_EQ(found.problems, (std::vector<std::string>{"disc: \"LOCKED\" cannot be read",
                                                        "disc: \"secret.txt\" cannot be read"}));
}

}  // namespace
