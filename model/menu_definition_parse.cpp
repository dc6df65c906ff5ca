#include "model/menu_definition_parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model/line_break.h"
#include "model/menu_lines.h"
#include "model/number_text.h"
#include "model/program_version.h"
#include "model/windows_1252.h"

namespace model {

std::string MenuParseError::message() const {
    std::string out = line > 0 ? "Line " + std::to_string(line) + ": expected " : "Expected ";
    return out + expected + ", found " + found + ".";
}

namespace {

// The table's counts, as counts of lines.
constexpr auto kMenuCount = static_cast<std::size_t>(kMenuLines);
constexpr auto kBlockCount = static_cast<std::size_t>(kButtonBlockLines);
constexpr auto kEndCount = static_cast<std::size_t>(kEndLines);
constexpr auto kExitFlagAt = static_cast<std::size_t>(kButtonExitFlagAt);
constexpr auto kReservedAt = static_cast<std::size_t>(kButtonReservedAt);
constexpr char kParagraphMark = '\xB6';

constexpr std::string_view kParagraphMarkUtf8 = "\xC2\xB6";

// UTF-8 bytes pass through as they are; they are not checked for being well formed.
std::string Decoded(std::string_view raw, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? std::string(raw) : FromWindows1252(raw);
}

// How a line's text is named in a message: quoted and shortened. The values
// named so are plain ASCII, and a cut inside a UTF-8 character only shows.
std::string Shown(std::string_view raw) {
    if (raw.empty()) return "an empty line";
    // Counts bytes of the raw line, before conversion; the quotes and the "..." come on top.
    constexpr std::size_t kShown = 70;
    std::string out = "\"" + FromWindows1252(raw.substr(0, kShown));
    if (raw.size() > kShown) out += "...";
    return out + "\"";
}

// The line's text with every paragraph mark turned back into CR LF.
std::string DecodeLineBreaks(std::string_view raw, TextEncoding encoding) {
    // The mark is one byte in Windows-1252 and two in UTF-8, so the search must use the form that
    // matches the encoding. The one-byte view points at a constant with static storage and stays
    // valid.
    const std::string_view mark =
        encoding == TextEncoding::Utf8 ? kParagraphMarkUtf8 : std::string_view(&kParagraphMark, 1);
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t at = raw.find(mark, start);
        // Without a further mark `at` is npos, and npos - start is still past the end, so substr
        // takes the whole rest. Each piece is decoded apart from the marks, so "A", mark, "B"
        // becomes "A\r\nB", and a mark at the very end leaves a closing CR LF.
        out += Decoded(raw.substr(start, at - start), encoding);
        if (at == std::string_view::npos) return out;
        out += "\r\n";
        start = at + mark.size();
    }
}

// A whole number written exactly as the composer writes one: an optional
// "-", digits, no leading zero, never "-0".
std::optional<long long> CanonicalInteger(std::string_view text) {
    // Eighteen characters always fit a long long, so a longer text is refused before it is parsed.
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    // Writing the value back and comparing refuses the spellings from_chars lets through: "007"
    // gives "7" and "-0" gives "0", and neither matches its text.
    if (std::to_string(value) != text) return std::nullopt;
    return value;
}

// Reads the values in line order and keeps the first fault; once one is
// kept, the readers return defaults and report nothing more.
class LineReader {
  public:
    // Holds a reference to the vector, whose views in turn point into the file's bytes; both must
    // outlive the reader.
    LineReader(const std::vector<std::string_view>& lines, TextEncoding encoding)
        : lines_(lines), encoding_(encoding) {}

    bool failed() const { return error_.has_value(); }
    // Call only when failed() is true, since the optional is dereferenced unchecked.
    const MenuParseError& error() const { return *error_; }
    const std::string& separator() const { return separator_; }

    // Takes the 0-based index and stores the 1-based line. Later calls change nothing, so reading
    // in ascending line order is what makes the kept fault the first one in the file.
    void Fail(std::size_t index, std::string expected, std::string found) {
        if (!error_)
            error_ =
                MenuParseError{static_cast<int>(index + 1), std::move(expected), std::move(found)};
    }

    std::string Text(std::size_t index) const { return Decoded(lines_[index], encoding_); }
    std::string Encoded(std::size_t index) const {
        return DecodeLineBreaks(lines_[index], encoding_);
    }

    // The range must lie within 16 bits, because the accepted value is narrowed without another
    // check.
    std::int16_t Integer(std::size_t index, int min, int max) {
        const std::optional<long long> value = CanonicalInteger(lines_[index]);
        if (!value || *value < min || *value > max) {
            Fail(index, "an integer from " + std::to_string(min) + " to " + std::to_string(max),
                 Shown(lines_[index]));
            return 0;
        }
        return static_cast<std::int16_t>(*value);
    }

    // A number in any spelling the player reads (ReadNumberText), with the
    // file's one decimal separator: the first number that shows a separator
    // fixes it.
    float Number(std::size_t index, float min, float max, const std::string& range) {
        const std::string_view raw = lines_[index];
        if (const char sep = SeparatorOf(raw); sep != 0) {
            const std::string found(1, sep);
            if (separator_.empty()) {
                separator_ = found;
                separatorLine_ = index + 1;
            } else if (found != separator_) {
                Fail(index,
                     "a number with the decimal separator \"" + separator_ + "\", as on line " +
                         std::to_string(separatorLine_),
                     Shown(raw));
                return 0.0f;
            }
        }
        const std::string shownSeparator = separator_.empty() ? "." : separator_;
        // A value finer than the seven digits the composer writes would not
        // come back as itself when the menu is written again.
        const std::optional<float> value = ReadNumberText(raw);
        const bool exact = value && ReadNumberText(FormatNumber(*value, shownSeparator)) == value;
        // `exact` is false when nothing could be read, so the tests after it never dereference an
        // empty value.
        if (!exact || *value < min || *value > max) {
            Fail(index, range + " in plain decimal (such as 250 or 8" + shownSeparator + "25)",
                 Shown(raw));
            return 0.0f;
        }
        return *value;
    }

    float Coordinate(std::size_t index) {
        // Written once: a menu has a coordinate on nearly every line.
        static const std::string kRange = "a number from " + std::to_string(kCoordinateMin) +
                                          " to " + std::to_string(kCoordinateMax);
        return Number(index, kCoordinateMin, kCoordinateMax, kRange);
    }
    // For coordinates kept as whole numbers: "12.0" is refused here, while Coordinate leaves the
    // spelling to ReadNumberText.
    std::int16_t IntegerCoordinate(std::size_t index) {
        return Integer(index, kCoordinateMin, kCoordinateMax);
    }

    // The comparison is exact, letter case included, so "true" is a fault.
    bool Boolean(std::size_t index) {
        const std::string_view raw = lines_[index];
        if (raw == "True") return true;
        if (raw != "False") Fail(index, "\"True\" or \"False\"", Shown(raw));
        return false;
    }

    void Fixed(std::size_t index, std::string_view text) {
        if (lines_[index] != text)
            Fail(index, "\"" + std::string(text) + "\"", Shown(lines_[index]));
    }

  private:
    const std::vector<std::string_view>& lines_;
    TextEncoding encoding_;
    std::optional<MenuParseError> error_;
    std::string separator_;
    std::size_t separatorLine_ = 0;
};

// Leaves `menu` empty, which is what makes ok() false.
MenuParseResult Failure(int line, std::string expected, std::string found) {
    MenuParseResult result;
    result.error = {line, std::move(expected), std::move(found)};
    return result;
}

// Line 1: the program's title, the fixed text, then major.minor.revision.
std::optional<ProgramIdentity> ReadTitleLine(std::string_view line) {
    const std::string prefix = std::string(kProgramTitle) + std::string(kTitleLineMiddle);
    // substr shortens itself to the line's length, so a line shorter than the prefix simply
    // compares unequal.
    if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view rest = line.substr(prefix.size());
    std::int16_t parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = i < 2 ? rest.find('.') : rest.size();
        if (dot == std::string_view::npos) return std::nullopt;
        const std::optional<long long> value = CanonicalInteger(rest.substr(0, dot));
        if (!value || *value < 0 || *value > 32767) return std::nullopt;
        parts[i] = static_cast<std::int16_t>(*value);
        // After the last part `dot` equals the size, and stepping one further would make substr
        // throw.
        rest = rest.substr(dot == rest.size() ? dot : dot + 1);
    }
    return ProgramIdentity{std::string(kProgramTitle), parts[0], parts[1], parts[2]};
}

// The reader's index of line `line` (1-based).
constexpr std::size_t At(int line) { return static_cast<std::size_t>(line - 1); }

// The menu's lines and the buttons' blocks, by their numbers.
void ReadFields(LineReader& r, std::size_t count, ParsedMenuDefinition& out) {
    MenuSetup& m = out.menu;
    LayoutFit& f = out.fit;
    m.Caption = r.Text(At(kCaptionLine));
    m.BackgroundFile = r.Text(At(kBackgroundLine));
    m.Position = r.Integer(At(kPositionLine), 0, 4);
    f.Gap = r.Integer(At(kGapLine), kGapMin, kGapMax);
    // The menu and the fit both carry the file's gap, so they agree after a read.
    m.Gap = f.Gap;
    f.ButtonsTop = r.Coordinate(At(kButtonsTopLine));
    f.ButtonsLeft = r.Coordinate(At(kButtonsLeftLine));
    m.Orientation = r.Integer(At(kOrientationLine), 0, 1);
    f.CornerLeft = r.Coordinate(At(kCornerLeftLine));
    f.CornerTop = r.IntegerCoordinate(At(kCornerTopLine));
    f.CornerRight = r.Coordinate(At(kCornerRightLine));
    f.CornerBottom = r.IntegerCoordinate(At(kCornerBottomLine));
    m.DefaultText = r.Encoded(At(kDefaultTextLine));
    m.Format.FontSize =
        r.Number(At(kFontSizeLine), std::numeric_limits<float>::denorm_min(),
                 static_cast<float>(kFontSizeReadMax),
                 "a font size above 0 and up to " + std::to_string(kFontSizeReadMax));
    m.Format.Bold = r.Boolean(At(kBoldLine));
    m.Format.Italic = r.Boolean(At(kItalicLine));
    m.Format.Underline = r.Boolean(At(kUnderlineLine));
    m.Format.Red = r.Integer(At(kRedLine), 0, kColourMax);
    m.Format.Green = r.Integer(At(kGreenLine), 0, kColourMax);
    m.Format.Blue = r.Integer(At(kBlueLine), 0, kColourMax);
    f.TextLeft = r.IntegerCoordinate(At(kTextLeftLine));
    f.TextTop = r.IntegerCoordinate(At(kTextTopLine));
    f.TextRight = r.Coordinate(At(kTextRightLine));
    f.TextBottom = r.IntegerCoordinate(At(kTextBottomLine));
    for (const FixedLine& fixed : kFixedLines) r.Fixed(At(fixed.line), fixed.text);

    const auto buttons = static_cast<int>((count - kMenuCount - kEndCount) / kBlockCount);
    for (int k = 1; k <= buttons; ++k) {
        const int first = ButtonBlockLine(k);
        ButtonEntry b;
        b.ImageFile = r.Text(At(first + kButtonImageAt));
        b.Command = r.Text(At(first + kButtonCommandAt));
        b.ExitFlag = r.Integer(At(first + kButtonExitFlagAt), 0, 1);
        b.Reserved = r.Text(At(first + kButtonReservedAt));
        b.Description = r.Encoded(At(first + kButtonDescriptionAt));
        m.Buttons.push_back(std::move(b));
    }
}

// "46 lines: 4 buttons need 47, and the block of button 2 (from line 33) is
// 1 line short". A block is taken to be out of step where its exit flag or
// its reserved line is not where it belongs.
std::string LineCountFound(const std::vector<std::string_view>& lines) {
    const std::size_t count = lines.size();
    std::string counted = std::to_string(count) + (count == 1 ? " line" : " lines");
    // With fewer lines than a menu without buttons needs, the subtraction below would wrap round,
    // so only the count is told.
    if (count < kMenuCount + kEndCount) return counted;
    // The remainder is rounded to the nearest number of blocks. With 49 lines, 19 is 3 blocks and
    // 4 over, so 4 buttons are assumed, needing 50: 1 line short. With 51 lines, 21 is 4 blocks
    // and 1 over: 1 line too long.
    const std::size_t over = (count - kMenuCount - kEndCount) % kBlockCount;
    const std::size_t buttons =
        (count - kMenuCount - kEndCount) / kBlockCount + (over * 2 > kBlockCount ? 1 : 0);
    const std::size_t need = kMenuCount + kBlockCount * buttons + kEndCount;
    // Stands when every block looked at is in step, or when there is none.
    std::string where = "the empty lines that end the file are";
    for (std::size_t k = 0; k < buttons; ++k) {
        const std::size_t first = kMenuCount + k * kBlockCount;
        // The reserved line comes after the exit flag, so this one test keeps both reads below
        // within the lines.
        if (first + kReservedAt >= count) break;
        // A line missing from a block moves the later ones up. If button 1 has lost its command,
        // the empty reserved line stands where the flag belongs and the block is named.
        const std::string_view flag = lines[first + kExitFlagAt];
        if ((flag != "0" && flag != "1") || !lines[first + kReservedAt].empty()) {
            where = "the block of button " + std::to_string(k + 1) + " (from line " +
                    std::to_string(first + 1) + ") is";
            break;
        }
    }
    const std::size_t off = need > count ? need - count : count - need;
    return counted + ": " + std::to_string(buttons) +
           (buttons == 1 ? " button needs " : " buttons need ") + std::to_string(need) + ", and " +
           where + " " + std::to_string(off) + (off == 1 ? " line " : " lines ") +
           (need > count ? "short" : "too long");
}

}  // namespace

std::string TooManyButtonsProblem(std::size_t buttons) {
    const auto most = static_cast<std::size_t>(kMaxButtons);
    if (buttons <= most) return {};
    return "Line " + std::to_string(ButtonBlockLine(kMaxButtons + 1)) + ": button " +
           std::to_string(most + 1) + " begins there, and the wizard makes menus of up to " +
           std::to_string(most) + " buttons; this one has " + std::to_string(buttons) + ".";
}

MenuParseResult ParseMenuDefinition(std::string_view bytes, TextEncoding encoding) {
    if (bytes.empty()) return Failure(0, "a menu definition file", "an empty file");

    // Lines up to the first that does not end in CR LF; that fault is
    // reported after the title line, which tells a stranger file better.
    std::vector<std::string_view> lines;
    std::optional<MenuParseError> lineFault;
    std::string_view faultyLine;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = FindLineBreak(bytes, start);
        const int number = static_cast<int>(lines.size() + 1);
        faultyLine = bytes.substr(start, end - start);
        if (end == std::string_view::npos) {
            lineFault =
                MenuParseError{number, "CR LF at the end of the line", "the end of the file"};
            break;
        }
        // After the first test bytes[end] is a CR. The test for the end of the bytes must come
        // before the look at the next byte.
        if (bytes[end] == '\n' || end + 1 == bytes.size() || bytes[end + 1] != '\n') {
            lineFault = MenuParseError{number, "a line ending in CR LF",
                                       bytes[end] == '\n' ? "a lone LF" : "a lone CR"};
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        // A file that ends in CR LF brings `start` to the size and ends the loop, so no extra
        // empty line is counted.
        start = end + 2;
    }

    ParsedMenuDefinition out;
    const std::string_view titleLine = lines.empty() ? faultyLine : lines[0];
    const std::optional<ProgramIdentity> program = ReadTitleLine(titleLine);
    if (!program)
        return Failure(1,
                       "\"" + std::string(kProgramTitle) + std::string(kTitleLineMiddle) +
                           "\" and a version such as " + kVersionText,
                       Shown(titleLine));
    out.program = *program;
    if (lineFault) {
        MenuParseResult result;
        result.error = *lineFault;
        return result;
    }

    const std::size_t count = lines.size();
    // The first test guards the unsigned subtraction in the second.
    if (count < kMenuCount + kEndCount || (count - kMenuCount - kEndCount) % kBlockCount != 0)
        return Failure(0,
                       std::to_string(kMenuLines) + " + " + std::to_string(kButtonBlockLines) +
                           " x n + " + std::to_string(kEndLines) + " lines (" +
                           std::to_string(MenuFileLines(0)) + ", " +
                           std::to_string(MenuFileLines(1)) + ", " +
                           std::to_string(MenuFileLines(2)) + " ...)",
                       LineCountFound(lines));
    // Runs before the values are read, so text in the last lines is reported ahead of a bad value
    // higher up.
    for (std::size_t i = count - kEndCount; i < count; ++i)
        if (!lines[i].empty())
            return Failure(static_cast<int>(i + 1), "an empty line (three end the file)",
                           Shown(lines[i]));

    LineReader r(lines, encoding);
    ReadFields(r, count, out);

    if (r.failed()) {
        MenuParseResult result;
        result.error = r.error();
        return result;
    }
    // Must come before `out` is moved into the result.
    out.decimalSeparator = r.separator().empty() ? "." : r.separator();
    MenuParseResult result;
    result.menu = std::move(out);
    return result;
}

}  // namespace model
