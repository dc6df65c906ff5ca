/*
 * Pins down the menu file that the wizard writes, down to its bytes. Menus and placements are
 * composed into text, split at CR LF and compared line by line, with indices from 0 standing for
 * line numbers from 1. Separate groups cover number formatting, the conversion to Windows-1252 and
 * the line breaks inside texts. The tests of the writer use a fake file system that allows only
 * the replacing write, so they can also show that a refused menu is never written.
 */
#include "model/menu_definition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>

#include "model/support/two_buttons_menu.h"
#include "model/windows_1252.h"
#include "support/fake_file_system.h"

namespace {

using model::ComposeMenuDefinition;
using model::FormatNumber;
using model::LayoutFit;
using model::MenuSetup;
using model::WriteMenuDefinition;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing_support::GoldenFit;
using testing_support::GoldenMenu;

const model::ProgramIdentity kProgram{"Plinthar Graphic Setup Wizard", 4, 0, 1};

using test_support::FsOp;

// The writer only writes: any other call fails the test.
test_support::FakeFileSystem WriterFileSystem() {
    test_support::FakeFileSystem fs;
    // A fresh object for each test keeps the recorded calls apart; several tests expect exactly
    // one.
    fs.AllowOnly({FsOp::Replace});
    return fs;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines without their CR LF. Bytes after the last CR LF, if any, form a last
// line of their own, so a missing final CR LF shows up.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The assignment sits in the condition, so the loop ends at the first failed search. Two CR LF
    // in a row give an empty line: \"a\\r\\n\\r\\n\" becomes \"a\" and \"\".
    for (std::size_t pos; (pos = bytes.find("\r\n", start)) != std::string::npos; start = pos + 2)
        lines.push_back(bytes.substr(start, pos - start));
    // A file that ends in CR LF leaves `start` at its size, and no extra empty line is added.
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

std::string Compose(const MenuSetup& m, std::string_view separator = ".") {
    // Drops the list of replaced fields; tests that need it call the composer directly.
    return ComposeMenuDefinition(m, GoldenFit(), kProgram, separator).bytes;
}

TEST(MenuDefinition, MatchesGoldenFileByteForByte) {
    const std::string golden = ReadBytes(PLINTHAR_TEST_DATA "/two_buttons.ini");
    const model::ComposedDefinition composed =
        ComposeMenuDefinition(GoldenMenu(), GoldenFit(), kProgram, ".");
    // This check names the first line that differs, but it cannot tell whether the final CR LF is
    // there when the last line has text, so the bytes are compared as well.
    EXPECT_EQ(SplitLines(composed.bytes), SplitLines(golden));  // readable on failure
    EXPECT_EQ(composed.bytes, golden);
    EXPECT_THAT(composed.replacedFields, IsEmpty());
}

TEST(MenuDefinition, WritesComposedBytesIntoProgramDirectory) {
    test_support::FakeFileSystem fs = WriterFileSystem();
    const model::MenuWriteResult result =
        WriteMenuDefinition(fs, GoldenMenu(), GoldenFit(), "D:\\", kProgram, ".");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.error, "");
    // Has to stop the test on failure, because the next lines index the first recorded call.
    ASSERT_EQ(fs.callsOf(FsOp::Replace).size(), 1u);
    EXPECT_EQ(fs.callsOf(FsOp::Replace)[0].path, "D:\\");
    // The fake records the directory and the file name separately; the writer passes them on
    // without joining them.
    EXPECT_EQ(fs.callsOf(FsOp::Replace)[0].other, "plinthr.ini");
    EXPECT_EQ(fs.callsOf(FsOp::Replace)[0].bytes, ReadBytes(PLINTHAR_TEST_DATA "/two_buttons.ini"));
}

class LineCount : public ::testing::TestWithParam<int> {};

TEST_P(LineCount, MenuLinesThenFiveABlockThenThreeEmpty) {
    const int n = GetParam();
    MenuSetup m = GoldenMenu();
    m.Buttons.clear();
    // Each description holds a CR LF on purpose: written raw, it would add a line per button and
    // upset the counts below.
    for (int k = 1; k <= n; ++k)
        m.Buttons.push_back({"", "b" + std::to_string(k) + ".bmp", "cmd" + std::to_string(k), "", 0,
                             "line\r\nnext"});
    const std::string bytes = Compose(m);
    const std::vector<std::string> lines = SplitLines(bytes);
    // With 20 buttons this is 27 + 100 + 3 = 130 lines.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(27 + 5 * n + 3));
    // Every CR and LF belongs to a line end.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 27 + 5 * n + 3);
    // Together with the count of CR and the number of lines split off, this leaves no room for a
    // stray CR or LF within a text.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 27 + 5 * n + 3);
    EXPECT_EQ(lines[26], "100");
    for (int k = 1; k <= n; ++k) {
        const std::size_t first = 27 + 5 * (k - 1);  // index of the block's line 1
        EXPECT_EQ(lines[first], "b" + std::to_string(k) + ".bmp");
        EXPECT_EQ(lines[first + 1], "cmd" + std::to_string(k));
        EXPECT_EQ(lines[first + 4], "line\xB6next");
    }
    for (std::size_t i = lines.size() - 3; i < lines.size(); ++i) EXPECT_EQ(lines[i], "");
}

// No buttons leaves the blocks out altogether, and 20 shows that the layout does not depend on a
// small number.
INSTANTIATE_TEST_SUITE_P(Buttons, LineCount, ::testing::Values(0, 1, 20));

TEST(MenuDefinition, DecimalSeparatorIsTheCallers) {
    const std::vector<std::string> lines = SplitLines(Compose(GoldenMenu(), ","));
    EXPECT_EQ(lines[5], "183,5");  // buttons top
    EXPECT_EQ(lines[13], "8,25");  // font size
    EXPECT_EQ(lines[6], "100");
    // The version is joined by points whatever the locale.
    EXPECT_EQ(lines[0], "Plinthar Graphic Setup Wizard Menu Definition File. Version: 4.0.1");
}

struct LineBreakCase {
    std::string typed;
    std::string written;  // Windows-1252
};

void PrintTo(const LineBreakCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.typed); }

class LineBreaks : public ::testing::TestWithParam<LineBreakCase> {};

TEST_P(LineBreaks, DefaultTextAndDescriptionEncodeThemAlike) {
    MenuSetup m = GoldenMenu();
    m.DefaultText = GetParam().typed;
    m.Buttons[1].Description = GetParam().typed;
    const std::vector<std::string> lines = SplitLines(Compose(m));
    // Two buttons give 27 + 10 + 3 = 40 lines. Breaks in either text must leave that number alone.
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[12], GetParam().written);
    // Index 36 is 27 + 5 + 4, the last line of button 2's block; index 12 above is the default
    // text.
    EXPECT_EQ(lines[36], GetParam().written);
}

// CR LF and a lone CR each become one byte B6, and a lone LF disappears. A paragraph mark that was
// typed gives the same byte, so in the file it cannot be told from a break. Blanks at the ends are
// kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreaks,
    ::testing::Values(LineBreakCase{"Welcome\r\nto\r\nthe CD", "Welcome\xB6to\xB6the CD"},
                      LineBreakCase{"ends\r\n", "ends\xB6"},
                      LineBreakCase{"one\rtwo", "one\xB6two"}, LineBreakCase{"lone\nLF", "loneLF"},
                      LineBreakCase{"\r\n\r\n", "\xB6\xB6"},
                      LineBreakCase{"typed \xC2\xB6 mark", "typed \xB6 mark"},
                      LineBreakCase{"  spaced  ", "  spaced  "}, LineBreakCase{"", ""}));

struct NumberCase {
    float value;
    std::string text;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value << " -> " << c.text; }

class Numbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, SevenSignificantDigitsPlainDecimal) {
    EXPECT_EQ(FormatNumber(GetParam().value, "."), GetParam().text);
}

// Rounding to seven digits never brings in an exponent: 16777216 becomes 16777220, its last digit
// filled with a zero. Zeros in front do not count, so 0.00001234 keeps its four digits. Negative
// zero loses its sign. NaN and infinity have a text here, although the writer refuses to store
// them.
INSTANTIATE_TEST_SUITE_P(
    Values, Numbers,
    ::testing::Values(NumberCase{250.0f, "250"}, NumberCase{-16.0f, "-16"},
                      NumberCase{8.25f, "8.25"}, NumberCase{183.5f, "183.5"},
                      NumberCase{-0.5f, "-0.5"}, NumberCase{1.0f / 3.0f, "0.3333333"},
                      NumberCase{2.0f / 3.0f, "0.6666667"},
                      NumberCase{1234567.8f, "1234568"},  // held as 1234567.75
                      NumberCase{1234568.5f, "1234568"},  // a tie goes to even
                      NumberCase{0.1f, "0.1"},            // held as 0.100000001...
                      NumberCase{0.001f, "0.001"}, NumberCase{0.00001234f, "0.00001234"},
                      NumberCase{0.0f, "0"}, NumberCase{-0.0f, "0"},
                      NumberCase{1000000.0f, "1000000"},
                      NumberCase{16777216.0f, "16777220"},  // seven digits, no exponent
                      NumberCase{1e20f, "100000000000000000000"},
                      NumberCase{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                      NumberCase{std::numeric_limits<float>::infinity(), "Infinity"}));

TEST(FormatNumber, SeparatorMayBeLongerThanOneByte) {
    // The literal is split after B7, since the digits 2 and 5 would otherwise be read as part of
    // the hex escape.
    EXPECT_EQ(FormatNumber(-0.25f, "\xC2\xB7"),
              "-0\xC2\xB7"
              "25");
    EXPECT_EQ(FormatNumber(12.0f, ","), "12");
}

// The file's code page decides: a mark it cannot hold would be written as
// "?", so a point stands in.
TEST(FormatNumber, SeparatorTheCodePageCannotHoldBecomesAPoint) {
    struct Case {
        std::string separator, text;
    };
    // One character that the code page lacks is enough to discard the whole separator, as the
    // comma followed by U+202F shows. The middle dot stays in UTF-8 here, two bytes, because the
    // conversion to the code page happens when the file is composed.
    const Case cases[] = {
        {"\xD9\xAB", "9.75"},  // U+066B, the Arabic decimal separator
        {"", "9.75"},
        {"\xFF", "9.75"},           // not UTF-8
        {",\xE2\x80\xAF", "9.75"},  // a comma and U+202F, which the code page lacks
        {",", "9,75"},
        {"\xC2\xB7", std::string("9\xC2\xB7") + "75"},  // U+00B7 is byte B7
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(9.75f, c.separator), c.text) << c.separator;
    // The composed file holds the point too, as one byte.
    const std::vector<std::string> lines = SplitLines(Compose(GoldenMenu(), "\xD9\xAB"));
    EXPECT_EQ(lines[5], "183.5");  // buttons top
    EXPECT_EQ(lines[13], "8.25");  // font size
}

TEST(Windows1252, HoldsTheWholeCodePage) {
    // The 27 characters that Windows-1252 places between 80 and 9F, where byte and code point
    // differ. Bytes 81, 8D, 8F, 90 and 9D are left out, as the page assigns them no character.
    const model::Windows1252Text high = model::ToWindows1252(
        "\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D"
        "\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178");
    EXPECT_EQ(high.bytes,
              "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"
              "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F");
    EXPECT_FALSE(high.replaced);
    // Outside that range the byte equals the code point, so U+00E9 is E9; control characters such
    // as 01 pass unchanged too.
    const model::Windows1252Text latin = model::ToWindows1252("\x01~\u00A0\u00B6\u00E9\u00FF");
    EXPECT_EQ(latin.bytes, "\x01~\xA0\xB6\xE9\xFF");
    EXPECT_FALSE(latin.replaced);
}

TEST(Windows1252, UnrepresentableCharactersBecomeOneQuestionMarkEach) {
    // The marks count characters, not bytes: the emoji takes four bytes in UTF-8 and gives one.
    // U+0080 is not the same as byte 80, which stands for the euro sign. U+FFFD is treated like
    // any other character that the page lacks.
    const struct {
        std::string utf8, bytes;
    } cases[] = {
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},  // two CJK characters
        {"a\xF0\x9F\x98\x80z", "a?z"},       // one emoji, four UTF-8 bytes
        {"\xFF.bmp", "?.bmp"},               // not UTF-8 at all
        {"\xC2\x80", "?"},                   // U+0080: no character in the page
        {"\xEF\xBF\xBD", "?"},               // U+FFFD typed
    };
    for (const auto& c : cases) {
        const model::Windows1252Text t = model::ToWindows1252(c.utf8);
        EXPECT_EQ(t.bytes, c.bytes) << ::testing::PrintToString(c.utf8);
        EXPECT_TRUE(t.replaced) << ::testing::PrintToString(c.utf8);
    }
}

TEST(MenuDefinition, ReportsEveryFieldWithReplacedCharacters) {
    MenuSetup m = GoldenMenu();
    m.Caption = "\xE6\x97\xA5\xE6\x9C\xAC";                  // two CJK characters
    m.BackgroundFile = "\xCE\xA9mega.bmp";                   // Greek capital omega
    m.Buttons[0].ImageFile = "\xFF.bmp";                     // not UTF-8
    m.Buttons[1].Command = "go \xE2\x86\x92 there";          // right arrow
    m.Buttons[1].Description = "smile\r\n\xF0\x9F\x98\x80";  // emoji after a break

    test_support::FakeFileSystem fs = WriterFileSystem();
    const model::MenuWriteResult result =
        WriteMenuDefinition(fs, m, GoldenFit(), "D:\\", kProgram, ".");
    // A replaced character is a warning and not a failure: the file is still written, and the
    // caller learns from the list which texts suffered.
    ASSERT_TRUE(result.ok) << result.error;
    // The names come in the order of the lines in the file, menu texts first and then button by
    // button. Buttons are counted from 1, although the vector starts at 0.
    EXPECT_THAT(result.replacedFields,
                ElementsAre("Menu caption", "Background file name", "Button 1 image file name",
                            "Button 2 command", "Button 2 description"));
    ASSERT_EQ(fs.callsOf(FsOp::Replace).size(), 1u);
    const std::vector<std::string> lines = SplitLines(fs.callsOf(FsOp::Replace)[0].bytes);
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[1], "??");
    EXPECT_EQ(lines[2], "?mega.bmp");
    EXPECT_EQ(lines[27], "?.bmp");
    EXPECT_EQ(lines[33], "go ? there");
    // The break becomes a paragraph mark and only the emoji becomes a question mark.
    EXPECT_EQ(lines[36], "smile\xB6?");
}

// A single-line text can still hold a line break: a caption pasted from
// several lines, a file name on a system that allows one, a typed command.
// Written as it stands it would shift every later line of the file.
TEST(MenuDefinition, LineBreaksInSingleLineTextsKeepTheLinesInPlace) {
    struct Case {
        const char* field;
        std::size_t line;  // index of the field's line
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*set)(MenuSetup&, const std::string&);
    };
    // The default text and the descriptions are left out, since breaks are allowed there and
    // become paragraph marks.
    const Case cases[] = {
        {"Menu caption", 1, [](MenuSetup& m, const std::string& t) { m.Caption = t; }},
        {"Background file name", 2,
         [](MenuSetup& m, const std::string& t) { m.BackgroundFile = t; }},
        {"Button 1 image file name", 27,
         [](MenuSetup& m, const std::string& t) { m.Buttons[0].ImageFile = t; }},
        {"Button 2 command", 33,
         [](MenuSetup& m, const std::string& t) { m.Buttons[1].Command = t; }},
        {"Button 2 reserved line", 35,
         [](MenuSetup& m, const std::string& t) { m.Buttons[1].Reserved = t; }},
    };
    // Each CR and each LF gives its own question mark, so a CR LF pair leaves two, unlike in a
    // description, where the pair becomes a single mark.
    const std::pair<std::string, std::string> texts[] = {
        {"two\nlines", "two?lines"}, {"two\rlines", "two?lines"}, {"two\r\nlines", "two??lines"}};
    for (const Case& c : cases) {
        for (const auto& [text, written] : texts) {
            // Starts from the sample menu each time, so just one field holds a break and the list
            // of replaced fields must have exactly one entry.
            MenuSetup m = GoldenMenu();
            c.set(m, text);
            const model::ComposedDefinition composed =
                ComposeMenuDefinition(m, GoldenFit(), kProgram, ".");
            const std::vector<std::string> lines = SplitLines(composed.bytes);
            SCOPED_TRACE(std::string(c.field) + " " + ::testing::PrintToString(text));
            ASSERT_EQ(lines.size(), 40u);
            EXPECT_EQ(std::count(composed.bytes.begin(), composed.bytes.end(), '\n'), 40);
            EXPECT_EQ(std::count(composed.bytes.begin(), composed.bytes.end(), '\r'), 40);
            EXPECT_EQ(lines[c.line], written);
            EXPECT_EQ(lines[26], "100");
            // The field is listed once, even when two of its characters were replaced.
            EXPECT_THAT(composed.replacedFields, ElementsAre(c.field));
        }
    }
}

class RefusedName : public ::testing::TestWithParam<std::string> {};

TEST_P(RefusedName, FailsWithReasonAndWritesNothing) {
    MenuSetup m = GoldenMenu();
    m.IniName = GetParam();
    test_support::FakeFileSystem fs = WriterFileSystem();
    const model::MenuWriteResult result =
        WriteMenuDefinition(fs, m, GoldenFit(), "D:\\", kProgram, ".");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, "");
    // The name has to be refused before the file system is touched, not after a failed attempt.
    EXPECT_THAT(fs.callsOf(FsOp::Replace), IsEmpty());
}

// Both kinds of slash are refused on whatever system the test runs. The name with a NUL needs its
// length, 4 + 1 + 4 = 9, because a plain literal would end at \"plin\".
INSTANTIATE_TEST_SUITE_P(Names, RefusedName,
                         ::testing::Values("", ".", "..", "sub\\plin.ini", "..\\plin.ini",
                                           "sub/plin.ini", "/etc/plin.ini",
                                           std::string("plin\0.ini", 9), "plin.ini\\"));

TEST(MenuDefinition, AcceptsOrdinaryNamesThatLookOdd) {
    // Only \".\" and \"..\" as whole names are refused; dots at the start or in a row within a
    // longer name are fine, and so is a blank.
    for (const std::string name : {"plinthr.ini", "...ini", "plin .ini", "plin..ini"}) {
        MenuSetup m = GoldenMenu();
        m.IniName = name;
        test_support::FakeFileSystem fs = WriterFileSystem();
        EXPECT_TRUE(WriteMenuDefinition(fs, m, GoldenFit(), "D:\\", kProgram, ".").ok) << name;
        ASSERT_EQ(fs.callsOf(FsOp::Replace).size(), 1u);
        EXPECT_EQ(fs.callsOf(FsOp::Replace)[0].other, name);
    }
}

TEST(MenuDefinition, FailedReplacementIsReportedWithItsReason) {
    test_support::FakeFileSystem fs = WriterFileSystem();
    // The fake keeps failing with this reason until another call to `Fail` sets a new one, which
    // the later parts of the test rely on.
    fs.Fail(FsOp::Replace, "No space left on device");
    const model::MenuWriteResult result =
        WriteMenuDefinition(fs, GoldenMenu(), GoldenFit(), "D:\\CD", kProgram, ".");
    EXPECT_FALSE(result.ok);
    // The directory comes without a backslash at its end, and the message has to add one before
    // the file name.
    EXPECT_EQ(result.error, "Unable to write D:\\CD\\plinthr.ini: No space left on device");
    EXPECT_EQ(fs.callsOf(FsOp::Replace).size(), 1u);  // tried once, not retried

    // A reason that names the file already is not prefixed with it again.
    const std::string named = "Cannot write \"D:\\CD\\plinthr.ini\": Is a directory";
    fs.Fail(FsOp::Replace, named);
    EXPECT_EQ(WriteMenuDefinition(fs, GoldenMenu(), GoldenFit(), "D:\\CD", kProgram, ".").error,
              named);

    // Even an empty reason must not leave the message hanging after its colon.
    fs.Fail(FsOp::Replace, "");
    EXPECT_EQ(WriteMenuDefinition(fs, GoldenMenu(), GoldenFit(), "D:\\CD", kProgram, ".").error,
              "Unable to write D:\\CD\\plinthr.ini: the file system gave no reason.");
}

TEST(MenuDefinition, RefusesNonFiniteNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LayoutFit fit = GoldenFit();
    // Only the placement is at fault in the first attempt; the second goes back to the sample fit,
    // so there the font size alone must cause the refusal.
    fit.TextRight = nan;
    MenuSetup m = GoldenMenu();
    test_support::FakeFileSystem fs = WriterFileSystem();
    EXPECT_FALSE(WriteMenuDefinition(fs, m, fit, "D:\\", kProgram, ".").ok);
    m.Format.FontSize = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(WriteMenuDefinition(fs, m, GoldenFit(), "D:\\", kProgram, ".").ok);
    // Both attempts used the same fake, so this one check covers them both.
    EXPECT_THAT(fs.callsOf(FsOp::Replace), IsEmpty());
}

}  // namespace

namespace {

// The golden file as an author's editor left it: numbers spelt otherwise
// (a decimal comma, a needless ".0"), which the values still read as.
TEST(MenuDefinition, NumbersUnchangedSinceReadKeepTheirSpellingChangedOnesTheirNewText) {
    // The file is rebuilt from its lines, which keeps the line count and changes nothing but three
    // spellings.
    std::vector<std::string> lines = SplitLines(ReadBytes(PLINTHAR_TEST_DATA "/two_buttons.ini"));
    lines[5] = "183,5";  // line 6
    // A point between two lines with commas: each number is matched with its own old text, and the
    // file need not agree on one separator.
    lines[6] = "100.0";  // line 7
    lines[13] = "8,25";  // line 14
    std::string read;
    for (const std::string& line : lines) read += line + "\r\n";

    MenuSetup menu = GoldenMenu();
    LayoutFit fit = GoldenFit();
    // This number differs from the one in the file read, so its old text cannot be reused and it
    // is formatted anew.
    fit.TextRight = 300;           // line 23 changed
    menu.Format.FontSize = 8.25f;  // unchanged
    test_support::FakeFileSystem fs = WriterFileSystem();
    // The last argument is the file as it was read; leaving it out, as further down, makes the
    // composer format every number itself.
    ASSERT_TRUE(WriteMenuDefinition(fs, menu, fit, "D:\\", kProgram, ".", read).ok);
    ASSERT_EQ(fs.callsOf(FsOp::Replace).size(), 1u);
    std::vector<std::string> expected = lines;
    expected[22] = "300";
    // The comparison covers all lines, so the kept commas and \"100.0\" are checked along with the
    // one new text, although the separator passed in is a point.
    EXPECT_EQ(SplitLines(fs.callsOf(FsOp::Replace)[0].bytes), expected);

    // Without the file read, the composer's own spelling.
    test_support::FakeFileSystem fresh = WriterFileSystem();
    ASSERT_TRUE(WriteMenuDefinition(fresh, menu, fit, "D:\\", kProgram, ".").ok);
    EXPECT_EQ(SplitLines(fresh.callsOf(FsOp::Replace)[0].bytes)[5], "183.5");
}

}  // namespace
