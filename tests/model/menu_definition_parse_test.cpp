/*
 * Checks the strict parser against the composer: whatever is composed must parse, and composing
 * the parsed result again must give the same bytes. Golden files, generated menus and texts that
 * the composer had to alter all take that path. The refusals start from the two-button golden
 * file, change one or two of its lines by number and compare the error's line and message. The
 * last tests cover numbers, where several spellings are accepted but the decimal separator must be
 * the same throughout.
 */
#include "model/menu_definition_parse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "model/support/two_buttons_menu.h"
#include "model/windows_1252.h"

namespace {

using model::ComposeMenuDefinition;
using model::LayoutFit;
using model::MenuSetup;
using model::ParseMenuDefinition;
using ::testing::HasSubstr;

const model::ProgramIdentity kProgram{"Plinthar Graphic Setup Wizard", 4, 0, 1};

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Recompose(const model::ParsedMenuDefinition& p) {
    // Uses the separator that the parser found, not a fixed one, so a comma file is expected to
    // come back with commas.
    return ComposeMenuDefinition(p.menu, p.fit, p.program, p.decimalSeparator).bytes;
}

TEST(ParseMenuDefinition, EveryGoldenFileComposesBackToItsBytes) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PLINTHAR_TEST_DATA)) {
        if (entry.path().extension() != ".ini") continue;
        // Counted because a directory without any .ini file would let the loop pass without
        // checking anything; the check after the loop asks for at least two.
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ReadBytes(entry.path());
        const model::MenuParseResult parsed = ParseMenuDefinition(bytes);
        // The assertion also guards the dereference on the next line; the first file that fails to
        // parse ends the test.
        ASSERT_TRUE(parsed.ok()) << parsed.error.message();
        EXPECT_EQ(Recompose(*parsed.menu), bytes);
    }
    EXPECT_GE(files, 2);
}

// The golden file of two buttons, value by value: texts back in UTF-8 with
// CR LF line breaks, numbers with their fractions, the exit button.
TEST(ParseMenuDefinition, ReadsEveryValueOfTheGoldenFile) {
    const model::MenuParseResult parsed =
        ParseMenuDefinition(ReadBytes(PLINTHAR_TEST_DATA "/two_buttons.ini"));
    ASSERT_TRUE(parsed.ok()) << parsed.error.message();
    const model::ParsedMenuDefinition& p = *parsed.menu;

    // The file keeps no directories and no file name of its own.
    MenuSetup m = testing_support::GoldenMenu();
    // The shared sample menu is filled in as the wizard holds it. These fields have to be emptied
    // before the comparison, which covers the whole struct.
    m.BackgroundDir.clear();
    for (model::ButtonEntry& b : m.Buttons) b.ImageDir.clear();
    m.IniName.clear();
    EXPECT_EQ(p.menu, m);
    EXPECT_EQ(p.fit, testing_support::GoldenFit());
    EXPECT_EQ(p.program.Title, kProgram.Title);
    EXPECT_EQ(p.program.Major, 4);
    EXPECT_EQ(p.program.Minor, 0);
    EXPECT_EQ(p.program.Revision, 1);
    EXPECT_EQ(p.decimalSeparator, ".");
}

struct RoundTripCase {
    std::string name;
    MenuSetup menu;
    LayoutFit fit;
    std::string separator;
    std::string separatorFound;  // "." when no number shows a fraction
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

MenuSetup Menu(int buttons) {
    MenuSetup m;
    m.BackgroundFile = "back.bmp";
    m.Caption = "Menu";
    m.Format.FontSize = 9.75f;
    // The first value, the image directory, stays empty because the file does not hold it and the
    // buttons are compared whole later. The flag `i % 2` alternates, so odd buttons carry 1 and
    // even ones 0, and a flag read from the wrong block is noticed.
    for (int i = 1; i <= buttons; ++i)
        m.Buttons.push_back({"", "b" + std::to_string(i) + "u.bmp",
                             "\\RUN" + std::to_string(i) + ".EXE", "",
                             static_cast<std::int16_t>(i % 2), "Button " + std::to_string(i)});
    return m;
}

LayoutFit Fit(float top, float left, float textRight) {
    LayoutFit f;
    f.ButtonsTop = top;
    f.ButtonsLeft = left;
    f.CornerLeft = 288.0f;
    f.CornerRight = 312.0f;
    f.TextRight = textRight;
    f.TextBottom = 284;
    return f;
}

std::vector<RoundTripCase> RoundTripCases() {
    std::vector<RoundTripCase> cases;
    cases.push_back({"no_buttons", Menu(0), Fit(1, 284, 268), ",", ","});
    cases.push_back({"twenty_buttons", Menu(20), Fit(1, 284, 268), ".", "."});
    // This case and the next carry fractions in the placement itself. The smallest value,
    // 0.0000001, has to be written without an exponent, since the parser refuses one, and 1234.567
    // uses all seven significant digits.
    cases.push_back({"comma_fractions", Menu(2), Fit(183.5f, 0.25f, 17), ",", ","});
    cases.push_back(
        {"dot_fractions_far_apart", Menu(1), Fit(0.0000001f, -16, 1234.567f), ".", "."});

    MenuSetup texts = Menu(2);
    // Every byte that a text line may hold: the whole code page but CR and LF.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            texts.Caption += model::FromWindows1252(std::string(1, char(b)));
    // Breaks at both ends must survive as paragraph marks; a reader that trimmed the line would
    // lose them.
    texts.DefaultText = "\r\n\r\nlead and trail\r\n";
    texts.Buttons[0].Description = "";
    texts.Buttons[1].Command = "";  // an exit button
    // The reserved line is empty in the other menus, so only a text here shows that it is carried
    // through and not just skipped.
    texts.Buttons[1].Reserved = "not empty after all";
    texts.BackgroundFile = "  spaced  .bmp";
    cases.push_back({"all_texts", texts, Fit(144, 284, 268), ".", "."});

    // Only the fitting's own values: every placement line at its extreme.
    LayoutFit extreme = Fit(-32768, 32767, -32768);
    extreme.CornerTop = -32768;
    extreme.CornerBottom = 32767;
    extreme.TextLeft = -1;
    extreme.TextTop = 0;
    extreme.TextBottom = 32767;
    extreme.Gap = 100;
    MenuSetup colours = Menu(1);
    colours.Position = 4;
    colours.Orientation = 1;
    // 1000 is the largest font size accepted, and 0 and 255 are the ends of the colour range. The
    // flags alternate so that two of them swapped would not go unnoticed next to each other.
    colours.Format = {1000.0f, true, false, true, 255, 0, 255};
    // Written with a comma, but no number has a fraction, so the file shows no separator and the
    // parser reports a point.
    cases.push_back({"extremes_all_whole", colours, extreme, ",", "."});
    return cases;
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, ComposedParsedComposedGivesTheSameBytesAndValues) {
    const RoundTripCase& c = GetParam();
    const std::string bytes = ComposeMenuDefinition(c.menu, c.fit, kProgram, c.separator).bytes;
    const model::MenuParseResult parsed = ParseMenuDefinition(bytes);
    ASSERT_TRUE(parsed.ok()) << parsed.error.message();
    // Equal bytes alone would not reveal two fields swapped in both directions, so values are
    // compared as well. Position, orientation and background file have no comparison of their own
    // here and rely on the bytes.
    EXPECT_EQ(Recompose(*parsed.menu), bytes);
    EXPECT_EQ(parsed.menu->menu.Buttons, c.menu.Buttons);
    EXPECT_EQ(parsed.menu->menu.Caption, c.menu.Caption);
    EXPECT_EQ(parsed.menu->menu.DefaultText, c.menu.DefaultText);
    EXPECT_EQ(parsed.menu->menu.Format, c.menu.Format);
    EXPECT_EQ(parsed.menu->fit, c.fit);
    EXPECT_EQ(parsed.menu->decimalSeparator, c.separatorFound);
}

// GoogleTest allows only letters, digits and underscores in such names and wants them unique,
// which binds the names of the cases.
INSTANTIATE_TEST_SUITE_P(Menus, RoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const auto& info) { return info.param.name; });

// What the wizard's writer replaced with "?" or wrote as a paragraph mark in
// a single-line text stays as the file holds it.
TEST(ParseMenuDefinition, TextsComeBackAsTheFileHoldsThem) {
    MenuSetup m = Menu(1);
    // The composer must not let a CR into a single-line text, as it would break the line. The
    // original characters are gone from the file, so the parser can only return the question
    // marks.
    m.Caption = "one\rtwo \xE2\x98\x83";  // CR and a snowman: both "?"
    // The literal is split because a hex escape takes every hex digit that follows, and the B of
    // the file name would become part of it.
    m.Buttons[0].Command =
        "\\A\xC2\xB6"
        "B.EXE";
    // In a description a lone LF is dropped and a lone CR becomes a paragraph mark. The mark is
    // read back as CR LF, so the text returned differs from the one typed.
    m.Buttons[0].Description = "lone\nLF, lone\rCR";
    const std::string bytes = ComposeMenuDefinition(m, Fit(1, 2, 3), kProgram, ".").bytes;
    const model::MenuParseResult parsed = ParseMenuDefinition(bytes);
    ASSERT_TRUE(parsed.ok()) << parsed.error.message();
    EXPECT_EQ(parsed.menu->menu.Caption, "one?two ?");
    // In a command the paragraph mark stays a character; only the texts that may have several
    // lines turn it into a break.
    EXPECT_EQ(parsed.menu->menu.Buttons[0].Command,
              "\\A\xC2\xB6"
              "B.EXE");
    EXPECT_EQ(parsed.menu->menu.Buttons[0].Description, "loneLF, lone\r\nCR");
    EXPECT_EQ(Recompose(*parsed.menu), bytes);
}

// `bytes` (the golden file by default) with line `line` (1-based) replaced
// by `text`.
std::string WithLine(int line, const std::string& text,
                     std::string bytes = ReadBytes(PLINTHAR_TEST_DATA "/two_buttons.ini")) {
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) start = bytes.find("\r\n", start) + 2;
    // For an empty line `end` equals `start`, and the text is inserted instead of replacing
    // anything.
    const std::size_t end = bytes.find("\r\n", start);
    return bytes.replace(start, end - start, text);
}

struct ErrorCase {
    std::string name;
    std::string bytes;
    // 0 when the fault concerns the file as a whole, such as its line count; the message then has
    // no \"Line n:\" in front.
    int line;
    std::string message;  // the whole message
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

std::vector<ErrorCase> ErrorCases() {
    const std::string golden = ReadBytes(PLINTHAR_TEST_DATA "/two_buttons.ini");
    const std::string title = "Plinthar Graphic Setup Wizard Menu Definition File. Version: ";
    const std::string titleExpected =
        "expected \"" + title + "\" and a version such as 4.0.1, found ";
    const std::string coordinate =
        "a number from -32768 to 32767 in plain decimal (such as 250 or 8.25)";
    return {
        {"empty", "", 0, "Expected a menu definition file, found an empty file."},
        {"other_program", WithLine(1, "Other Wizard Menu Definition File. Version: 4.0.1"), 1,
         "Line 1: " + titleExpected + "\"Other Wizard Menu Definition File. Version: 4.0.1\"."},
        {"version_cut", WithLine(1, title + "4.0"), 1,
         "Line 1: " + titleExpected + "\"" + title + "4.0\"."},
        {"not_a_text_file", std::string("\x89PNG\r\n\x1A\n", 8), 1,
         "Line 1: " + titleExpected + "\"\xE2\x80\xB0PNG\"."},
        {"unix_line_ends", title + "4.0.1\nMenu\n", 1,
         "Line 1: expected a line ending in CR LF, found a lone LF."},
        {"lone_cr_inside", WithLine(13, "Wel\rcome"), 13,
         "Line 13: expected a line ending in CR LF, found a lone CR."},
        {"no_final_cr_lf", WithLine(40, "x").substr(0, golden.size() - 1), 40,
         "Line 40: expected CR LF at the end of the line, found the end of the file."},
        {"one_line_short", golden.substr(0, golden.size() - 2), 0,
         "Expected 27 + 5 x n + 3 lines (30, 35, 40 ...), found 39 lines: 2 buttons need 40, and "
         "the empty lines that end the file are 1 line short."},
        {"title_only", title + "4.0.1\r\n", 0,
         "Expected 27 + 5 x n + 3 lines (30, 35, 40 ...), found 1 line."},
        {"last_line_not_empty", WithLine(40, "x"), 40,
         "Line 40: expected an empty line (three end the file), found \"x\"."},
        {"position_out_of_range", WithLine(4, "5"), 4,
         "Line 4: expected an integer from 0 to 4, found \"5\"."},
        {"position_leading_zero", WithLine(4, "03"), 4,
         "Line 4: expected an integer from 0 to 4, found \"03\"."},
        {"gap_negative", WithLine(5, "-1"), 5,
         "Line 5: expected an integer from 0 to 100, found \"-1\"."},
        {"top_not_a_number", WithLine(6, "top"), 6,
         "Line 6: expected " + coordinate + ", found \"top\"."},
        {"top_empty", WithLine(6, ""), 6,
         "Line 6: expected " + coordinate + ", found an empty line."},
        {"left_plus_minus", WithLine(7, "+-100"), 7,
         "Line 7: expected " + coordinate + ", found \"+-100\"."},
        {"left_two_separators", WithLine(7, "100.5.0"), 7,
         "Line 7: expected " + coordinate + ", found \"100.5.0\"."},
        {"left_separator_alone", WithLine(7, "."), 7,
         "Line 7: expected " + coordinate + ", found \".\"."},
        {"left_finer_than_seven_digits", WithLine(7, "0.100444444444"), 7,
         "Line 7: expected " + coordinate + ", found \"0.100444444444\"."},
        {"left_shown_shortened", WithLine(7, std::string(80, '9')), 7,
         "Line 7: expected " + coordinate + ", found \"" + std::string(70, '9') + "...\"."},
        {"left_exponent", WithLine(7, "1e2"), 7,
         "Line 7: expected " + coordinate + ", found \"1e2\"."},
        {"left_infinite", WithLine(7, "Infinity"), 7,
         "Line 7: expected " + coordinate + ", found \"Infinity\"."},
        {"left_too_far", WithLine(7, "32768"), 7,
         "Line 7: expected " + coordinate + ", found \"32768\"."},
        {"orientation_two", WithLine(8, "2"), 8,
         "Line 8: expected an integer from 0 to 1, found \"2\"."},
        {"separators_mixed", WithLine(9, "288,5"), 9,
         "Line 9: expected a number with the decimal separator \".\", as on line 6, found "
         "\"288,5\"."},
        {"corner_top_spaced", WithLine(10, " 8"), 10,
         "Line 10: expected an integer from -32768 to 32767, found \" 8\"."},
        {"font_size_zero", WithLine(14, "0"), 14,
         "Line 14: expected a font size above 0 and up to 1000 in plain decimal (such as 250 or "
         "8.25), found \"0\"."},
        {"bold_lower_case", WithLine(15, "true"), 15,
         "Line 15: expected \"True\" or \"False\", found \"true\"."},
        {"blue_too_bright", WithLine(20, "256"), 20,
         "Line 20: expected an integer from 0 to 255, found \"256\"."},
        {"fixed_line_changed", WithLine(27, "99"), 27, "Line 27: expected \"100\", found \"99\"."},
        {"exit_flag_two", WithLine(30, "2"), 30,
         "Line 30: expected an integer from 0 to 1, found \"2\"."},
        {"second_exit_flag", WithLine(35, "yes"), 35,
         "Line 35: expected an integer from 0 to 1, found \"yes\"."},
        {"first_fault_wins", WithLine(4, "x", WithLine(20, "y")), 4,
         "Line 4: expected an integer from 0 to 4, found \"x\"."},
    };
}

class ParseError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParseError, NamesTheLineWhatBelongsThereAndWhatWasFound) {
    const model::MenuParseResult parsed = ParseMenuDefinition(GetParam().bytes);
    // A parse that succeeds ends the test here, because its error would say nothing.
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error.line, GetParam().line);
    EXPECT_EQ(parsed.error.message(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Files, ParseError, ::testing::ValuesIn(ErrorCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ParseMenuDefinition, CommaFileRefusesAPointLater) {
    MenuSetup m = Menu(1);
    const std::string bytes = ComposeMenuDefinition(m, Fit(183.5f, 2, 3), kProgram, ",").bytes;
    // Shows that the comma file itself is accepted, so the refusal below can come only from the
    // point put in.
    ASSERT_TRUE(ParseMenuDefinition(bytes).ok());
    std::string mixed = bytes;
    mixed.replace(mixed.find("9,75"), 4, "9.75");
    const model::MenuParseResult parsed = ParseMenuDefinition(mixed);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error.line, 14);
    EXPECT_THAT(parsed.error.expected, HasSubstr("separator \",\", as on line 6"));
}

// Every spelling of a number that the player converts to the same value is
// read as that value, on each line that holds a number; the separator must
// still be the file's own.
struct SpellingCase {
    int line;
    const char* text;
    float value;
};

TEST(ParseMenuDefinition, ReadsEverySpellingOfANumberThePlayerReads) {
    // Leading and trailing zeros, a plus sign and a bare separator at either end are all accepted.
    // The values have exact binary forms, which lets the test compare floats for equality.
    for (const SpellingCase& c : std::vector<SpellingCase>{{6, "194.0", 194.0f},
                                                           {6, "0194", 194.0f},
                                                           {6, "+194", 194.0f},
                                                           {6, "194.", 194.0f},
                                                           {6, "-0012.50", -12.5f},
                                                           {7, "100.500", 100.5f},
                                                           {7, ".5", 0.5f},
                                                           {9, "288.0", 288.0f},
                                                           {11, "0312", 312.0f},
                                                           {14, "8.250", 8.25f},
                                                           {23, "304.00", 304.0f}}) {
        const model::MenuParseResult parsed = ParseMenuDefinition(WithLine(c.line, c.text));
        ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error.message();
        const model::LayoutFit& f = parsed.menu->fit;
        const float read = c.line == 6    ? f.ButtonsTop
                           : c.line == 7  ? f.ButtonsLeft
                           : c.line == 9  ? f.CornerLeft
                           : c.line == 11 ? f.CornerRight
                           : c.line == 14 ? parsed.menu->menu.Format.FontSize
                                          : f.TextRight;
        EXPECT_EQ(read, c.value) << "line " << c.line << " \"" << c.text << "\"";
    }
    // A comma file keeps its comma: a point in one spelled otherwise is still refused.
    EXPECT_FALSE(ParseMenuDefinition(WithLine(9, "288,50", WithLine(6, "183.5"))).ok());
    EXPECT_TRUE(
        ParseMenuDefinition(WithLine(9, "288,50", WithLine(14, "8,25", WithLine(6, "183,5"))))
            .ok());
}

}  // namespace
