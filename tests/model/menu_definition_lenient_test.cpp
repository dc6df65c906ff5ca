/*
 * Feeds the lenient parser a golden menu file changed the way a text editor might change it. Each
 * case passes the file's bytes through an edit function and hands the result to the parser. Edits
 * that can be undone must give the listed findings and compose back to the golden bytes, while the
 * others must give one exact error message. The helpers that edit by line number count CR LF
 * pairs, so they have to run before line ends are changed.
 */
#include "model/menu_definition_lenient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>

#include "model/menu_definition.h"
#include "model/windows_1252.h"

namespace {

std::string Golden() {
    // Binary mode keeps CR LF and bytes above 7F as they are on disk. If the file cannot be opened
    // the check fails and an empty string is returned.
    std::ifstream in(PLINTHAR_TEST_DATA "/finish_three_buttons.ini", std::ios::binary);
    EXPECT_TRUE(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, or the loop would never end.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// `bytes` with line `line` (1-based) replaced by `text`, its CR LF kept.
std::string WithLine(std::string bytes, int line, const std::string& text) {
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) start = bytes.find("\r\n", start) + 2;
    return bytes.replace(start, bytes.find("\r\n", start) - start, text);
}

// `bytes` with the CR LF that ends line `line` turned into `end`.
std::string WithLineEnd(std::string bytes, int line, const std::string& end) {
    std::size_t at = 0;
    for (int i = 1; i <= line; ++i) at = bytes.find("\r\n", i == 1 ? 0 : at + 2);
    return bytes.replace(at, 2, end);
}

struct HandEditCase {
    std::string name;
    std::function<std::string(const std::string&)> edit;  // applied to the golden file
    std::vector<std::string> findings;
};

// GoogleTest finds this by the argument's type and prints the name on failure; without a name
// generator the tests themselves are just numbered.
void PrintTo(const HandEditCase& c, std::ostream* os) { *os << c.name; }

const std::string kLf = "ends in LF; the player needs CR LF";

class HandEdited : public ::testing::TestWithParam<HandEditCase> {};

// Each edit is named with its line, and what is read composes back to the
// file the wizard wrote.
TEST_P(HandEdited, NamedByLineAndUndone) {
    const std::string golden = Golden();
    const model::LenientParseResult r =
        model::ParseHandEditedMenuDefinition(GetParam().edit(golden));
    std::vector<std::string> messages;
    for (const model::HandEditFinding& f : r.findings) messages.push_back(f.message());
    EXPECT_EQ(messages, GetParam().findings);
    ASSERT_TRUE(r.parsed.ok()) << r.parsed.error.message();
    const model::ParsedMenuDefinition& p = *r.parsed.menu;
    // Program and decimal separator come from the parse too, so a misread version or fraction
    // shows up as a difference in the bytes.
    EXPECT_EQ(model::ComposeMenuDefinition(p.menu, p.fit, p.program, p.decimalSeparator).bytes,
              golden);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, HandEdited,
    ::testing::Values(
        HandEditCase{"proper", [](const std::string& s) { return s; }, {}},
        HandEditCase{"lf_everywhere",
                     [](const std::string& s) { return ReplaceAll(s, "\r\n", "\n"); },
                     {"line 1: " + kLf + " (and 44 more lines)"}},
        HandEditCase{"one_lf",
                     [](const std::string& s) { return WithLineEnd(s, 14, "\n"); },
                     {"line 14: " + kLf}},
        HandEditCase{"cr_alone",
                     [](const std::string& s) { return ReplaceAll(s, "\r\n", "\r"); },
                     {"line 1: ends in CR alone; the player needs CR LF (and 44 more lines)"}},
        HandEditCase{"byte_order_mark",
                     [](const std::string& s) { return "\xEF\xBB\xBF" + s; },
                     {"line 1: begins with a byte-order mark, which the player would show as "
                      "text"}},
        HandEditCase{
            "blanks_after_values",
            [](const std::string& s) { return WithLine(WithLine(s, 14, "14.25 "), 30, "0\t \t"); },
            {"line 14: has spaces or tabs after its value \"14.25\"",
             "line 30: has spaces or tabs after its value \"0\""}},
        HandEditCase{
            "flags_in_other_case",
            [](const std::string& s) { return WithLine(WithLine(s, 15, "true"), 16, "FALSE"); },
            {"line 15: \"true\" is written \"True\" for the player",
             "line 16: \"FALSE\" is written \"False\" for the player"}},
        HandEditCase{"one_empty_line_missing",
                     [](const std::string& s) { return s.substr(0, s.size() - 2); },
                     {"line 44: the file ends in 2 empty lines; the player needs 3"}},
        HandEditCase{"one_empty_line_too_many",
                     [](const std::string& s) { return s + "\r\n"; },
                     {"line 46: the file ends in 4 empty lines; the player needs 3"}},
        HandEditCase{"utf8",
                     [](const std::string& s) { return model::FromWindows1252(s); },
                     {"line 2: is written in UTF-8; the player reads Windows-1252 and would show "
                      "\"Our CD Men\xC3\x83\xC2\xBC\" for \"Our CD Men\xC3\xBC\""}},
        // An editor on this system: UTF-8, LF, the last empty line gone.
        HandEditCase{"edited_here",
                     [](const std::string& s) {
                         const std::string utf8 = model::FromWindows1252(s);
                         return ReplaceAll(utf8.substr(0, utf8.size() - 2), "\r\n", "\n");
                     },
                     {"line 1: " + kLf + " (and 43 more lines)",
                      "line 2: is written in UTF-8; the player reads Windows-1252 and would show "
                      "\"Our CD Men\xC3\x83\xC2\xBC\" for \"Our CD Men\xC3\xBC\"",
                      "line 44: the file ends in 2 empty lines; the player needs 3"}}));

TEST(HandEdited, Utf8KeepsWhatWindows1252CannotHold) {
    const model::LenientParseResult r = model::ParseHandEditedMenuDefinition(
        WithLine(model::FromWindows1252(Golden()), 28, "\xCE\xA9.bmp"));
    ASSERT_TRUE(r.parsed.ok());
    EXPECT_EQ(r.parsed.menu->menu.Buttons[0].ImageFile, "\xCE\xA9.bmp");
    EXPECT_EQ(r.parsed.menu->menu.DefaultText, "Welcome\r\nto the CD");
}

struct NotAMenuCase {
    std::string name;
    std::function<std::string(const std::string&)> edit;
    std::string error;
};

void PrintTo(const NotAMenuCase& c, std::ostream* os) { *os << c.name; }

class NotAMenu : public ::testing::TestWithParam<NotAMenuCase> {};

TEST_P(NotAMenu, StaysAnErrorWithItsLine) {
    const model::LenientParseResult r =
        model::ParseHandEditedMenuDefinition(GetParam().edit(Golden()));
    ASSERT_FALSE(r.parsed.ok());
    EXPECT_EQ(r.parsed.error.message(), GetParam().error);
}

// One empty line too many at the end is repaired with a finding, but two, which make 45 + 2 = 47
// lines, are refused.
INSTANTIATE_TEST_SUITE_P(
    Edits, NotAMenu,
    ::testing::Values(
        // A line lost from the second block: the count names that block,
        // and no empty line is made up at the end to hide it.
        NotAMenuCase{"line_lost_in_a_block",
                     [](const std::string& s) {
                         const std::size_t at = s.find("http://");
                         const std::size_t end = s.find("\r\n", at) + 2;
                         return ReplaceAll(s.substr(0, at) + s.substr(end), "\r\n", "\n");
                     },
                     "Expected 27 + 5 x n + 3 lines (30, 35, 40 ...), found 44 lines: 3 buttons "
                     "need 45, and the block of button 2 (from line 33) is 1 line short."},
        NotAMenuCase{"two_lines_too_many", [](const std::string& s) { return s + "\r\n\r\n"; },
                     "Expected 27 + 5 x n + 3 lines (30, 35, 40 ...), found 47 lines: 3 buttons "
                     "need 45, and the empty lines that end the file are 2 lines too long."},
        NotAMenuCase{"flag_that_is_no_flag",
                     [](const std::string& s) { return WithLine(s, 15, "yes"); },
                     "Line 15: expected \"True\" or \"False\", found \"yes\"."},
        NotAMenuCase{"other_text", [](const std::string&) { return std::string("hello\nworld\n"); },
                     "Line 1: expected \"Plinthar Graphic Setup Wizard Menu Definition File. "
                     "Version: \" and a version such as 4.0.1, found \"hello\"."}));

}  // namespace
