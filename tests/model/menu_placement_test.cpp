/*
 * Checks that the placement values of a menu file can be read and written back with the rest of
 * its text left alone. Golden files are loaded as raw bytes, altered with ReplaceLine where a test
 * needs another spelling, and passed through ReadPlacement and WritePlacement; ChangedLines then
 * tells which lines came out different. Line numbers count from 1 and are tied to the layout of
 * the golden files, so a line added to the format shifts the numbers in these tests. The last
 * tests cover keeping a number's spelling and finding the decimal separator.
 */
#include "model/menu_placement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

#include "model/menu_definition_parse.h"

namespace {

using model::MenuPlacement;

// Binary mode keeps each CRLF as it is on disk, which Lines relies on. A file that cannot be
// opened is reported by an EXPECT, because an ASSERT cannot be used in a function that returns a
// value; the caller then gets an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only text closed by CRLF counts as a line: "a\r\nb" gives just "a", and a lone LF does not
// split.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// The lines (1-based) of `after` that differ from `before`, with their new
// text; the line count must stay.
std::map<int, std::string> ChangedLines(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = Lines(before);
    const std::vector<std::string> b = Lines(after);
    EXPECT_EQ(a.size(), b.size());
    std::map<int, std::string> changed;
    // A differing line count has only been recorded as a failure at this point, so the shorter
    // length bounds the loop.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) changed[static_cast<int>(i + 1)] = b[i];
    return changed;
}

std::string ReplaceLine(const std::string& bytes, int line, const std::string& text) {
    std::vector<std::string> lines = Lines(bytes);
    lines[static_cast<std::size_t>(line - 1)] = text;
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

TEST(ReadPlacement, AgreesWithTheFullReaderOnEveryGoldenFile) {
    for (const auto& entry : std::filesystem::directory_iterator(PLINTHAR_TEST_DATA)) {
        if (entry.path().extension() != ".ini") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ReadBytes(entry.path());
        const model::MenuParseResult parsed = model::ParseMenuDefinition(bytes);
        ASSERT_TRUE(parsed.ok()) << parsed.error.message();
        // The full parser and the placement reader work from the same bytes and must agree, so a
        // change to the format in only one of them shows here.
        const std::optional<MenuPlacement> placement = model::ReadPlacement(bytes);
        ASSERT_TRUE(placement);
        EXPECT_EQ(*placement, (MenuPlacement{parsed.menu->fit, parsed.menu->menu.Orientation}));
        // Writing back what was just read must reproduce the file byte for byte.
        EXPECT_EQ(model::WritePlacement(bytes, *placement), bytes);
    }
}

TEST(ReadPlacement, RefusesAFileWithoutItsPlacementLines) {
    const std::string golden = ReadBytes(PLINTHAR_TEST_DATA "/two_buttons.ini");
    // In turn: an empty file, one cut off before its pair of "16" lines, a number with a unit, a
    // number with two points, and an empty line where a number belongs.
    for (const std::string& bad : {std::string(), golden.substr(0, golden.find("16\r\n16\r\n")),
                                   ReplaceLine(golden, 7, "100px"),
                                   ReplaceLine(golden, 23, "1.2.3"), ReplaceLine(golden, 5, "")}) {
        EXPECT_FALSE(model::ReadPlacement(bad));
        // The values to write are fine here; it is the text that has no proper place for them, so
        // writing must refuse as well.
        EXPECT_FALSE(model::WritePlacement(bad, MenuPlacement{}));
    }
}

// `change` is applied to the placement read from `file`; `changed` maps each line number that must
// differ afterwards to its new text, and is empty when nothing may change.
struct MoveCase {
    std::string name;
    std::string file;  // a golden file, "comma" for two_buttons.ini with decimal commas
    std::function<void(MenuPlacement&)> change;
    std::map<int, std::string> changed;
};

std::ostream& operator<<(std::ostream& os, const MoveCase& c) { return os << c.name; }

class PlacementWrite : public ::testing::TestWithParam<MoveCase> {};

std::string CommaFile() {
    std::string bytes = ReadBytes(PLINTHAR_TEST_DATA "/two_buttons.ini");
    bytes = ReplaceLine(bytes, 6, "183,5");
    return ReplaceLine(bytes, 14, "8,25");
}

TEST_P(PlacementWrite, ChangesOnlyTheLinesOfTheChangedValues) {
    const MoveCase& c = GetParam();
    const std::string before =
        c.file == "comma" ? CommaFile() : ReadBytes(std::string(PLINTHAR_TEST_DATA "/") + c.file);
    MenuPlacement placement = *model::ReadPlacement(before);
    c.change(placement);
    const std::optional<std::string> after = model::WritePlacement(before, placement);
    ASSERT_TRUE(after);
    EXPECT_EQ(ChangedLines(before, *after), c.changed);
    // ChangedLines does not see line ends or an unterminated tail, so the whole text is compared
    // too. With no changes expected, this is `before` itself.
    std::string expected = before;  // byte for byte, the lines' ends included
    for (const auto& [line, text] : c.changed) expected = ReplaceLine(expected, line, text);
    EXPECT_EQ(*after, expected);
    // Reading back gives equal floats because the fractions the cases introduce are halves, which
    // a float holds exactly.
    EXPECT_EQ(model::ReadPlacement(*after), placement);
}

std::vector<MoveCase> MoveCases() {
    return {
        {"Unchanged", "two_buttons.ini", [](MenuPlacement&) {}, {}},
        {"BlockRight",
         "two_buttons.ini",
         [](MenuPlacement& p) { p.fit.ButtonsLeft += 1; },
         {{7, "101"}}},
        {"BlockDownKeepsTheHalf",
         "two_buttons.ini",
         [](MenuPlacement& p) { p.fit.ButtonsTop += 10; },
         {{6, "193.5"}}},
        {"GapAndOrientation",
         "finish_three_buttons.ini",
         [](MenuPlacement& p) {
             p.fit.Gap = 0;
             p.Orientation = 0;
         },
         {{5, "0"}, {8, "0"}}},
        {"TextAreaMovedLeftAndUp",
         "finish_three_buttons.ini",
         [](MenuPlacement& p) {
             // Both edges of each axis move by the same amount, so the area keeps its size while
             // four lines change.
             p.fit.TextLeft -= 16;
             p.fit.TextRight -= 16;
             p.fit.TextTop -= 6;
             p.fit.TextBottom -= 6;
         },
         {{21, "0"}, {22, "10"}, {23, "368"}, {24, "212"}}},
        {"CornerBoxResized",
         "finish_three_buttons.ini",
         [](MenuPlacement& p) {
             // A whole number gains a fraction when it needs one: 368 less 4.5 is written as
             // "363.5".
             p.fit.CornerLeft -= 4.5f;
             p.fit.CornerBottom += 4;
         },
         {{9, "363.5"}, {12, "24"}}},
        {"CommaKeptAndWrittenWithAComma",
         "comma",
         [](MenuPlacement& p) {
             // 100 plus 0.5 comes out as "100,5" to match the file, while 304 less 1 is "303" with
             // no separator at all.
             p.fit.ButtonsLeft += 0.5f;
             p.fit.TextRight -= 1;
         },
         {{7, "100,5"}, {23, "303"}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Moves, PlacementWrite, ::testing::ValuesIn(MoveCases()),
                         [](const auto& info) { return info.param.name; });

TEST(PlacementWrite, AHandSpelledValueStaysWhileAnotherLineChanges) {
    std::string before = ReadBytes(PLINTHAR_TEST_DATA "/two_buttons.ini");
    before = ReplaceLine(before, 7, "100.0");
    before = ReplaceLine(before, 10, "8.0");
    MenuPlacement placement = *model::ReadPlacement(before);
    EXPECT_EQ(placement.fit.ButtonsLeft, 100.0f);
    EXPECT_EQ(placement.fit.CornerTop, 8);
    // Only the gap gets a new value. "100.0" and "8.0" equal the values read from them, so their
    // lines must not be shortened to "100" and "8".
    placement.fit.Gap = 9;
    EXPECT_EQ(ChangedLines(before, *model::WritePlacement(before, placement)),
              (std::map<int, std::string>{{5, "9"}}));
}

TEST(KeepNumbersAsRead, AnUnchangedValueKeepsItsSpellingAChangedOneItsNewText) {
    const std::string golden = ReadBytes(PLINTHAR_TEST_DATA "/two_buttons.ini");
    struct Case {
        std::string read;      // line 14 as the author left it
        std::string composed;  // line 14 as composed
        std::string kept;
    };
    // The second row shows that spellings are compared by value: "8,25" equals 8.25 and is kept.
    // In the last, "big" is not a number, so the composed text stands.
    for (const Case& c : std::vector<Case>{{"11.0", "11", "11.0"},
                                           {"8,25", "8.25", "8,25"},
                                           {"11.0", "12", "12"},
                                           {"big", "8.25", "8.25"}}) {
        SCOPED_TRACE(c.read);
        const std::string read = ReplaceLine(golden, 14, c.read);
        const std::string composed = ReplaceLine(ReplaceLine(golden, 7, "101"), 14, c.composed);
        const std::string kept = model::KeepNumbersAsRead(composed, read, {7, 14});
        EXPECT_EQ(ChangedLines(composed, kept),
                  (c.kept == c.composed ? std::map<int, std::string>{}
                                        : std::map<int, std::string>{{14, c.kept}}));
    }
}

TEST(DecimalSeparatorOf, TheFirstFractionTellsAndAWholeFileSaysPoint) {
    const std::string golden = ReadBytes(PLINTHAR_TEST_DATA "/finish_three_buttons.ini");
    EXPECT_EQ(model::DecimalSeparatorOf(ReadBytes(PLINTHAR_TEST_DATA "/two_buttons.ini")), ".");
    EXPECT_EQ(model::DecimalSeparatorOf(ReplaceLine(golden, 14, "14")), ".");
    EXPECT_EQ(model::DecimalSeparatorOf(ReplaceLine(golden, 14, "14,25")), ",");
    EXPECT_EQ(model::DecimalSeparatorOf(ReplaceLine(ReplaceLine(golden, 14, "14"), 23, "10,5")),
              ",");
}

}  // namespace
