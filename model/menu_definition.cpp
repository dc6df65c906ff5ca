#include "model/menu_definition.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/menu_lines.h"
#include "model/menu_placement.h"
#include "model/utf8.h"
#include "model/windows_1252.h"

namespace model {

namespace {

// The file is written in Windows-1252: a locale's decimal mark that the code
// page has no byte for (U+066B of the Arabic locales) would become "?", and
// "9?75" is no number to the player. A point is still read as one, so it
// stands in; so it does for an empty mark, which would run the digits together.
std::string_view WritableSeparator(std::string_view separator) {
    if (separator.empty()) return ".";
    // ASCII is all in the code page: the usual "." and "," need no decoding.
    if (IsAscii(separator)) return separator;
    for (const char32_t c : DecodeUtf8(separator))
        if (Windows1252Byte(c) < 0) return ".";
    return separator;
}

}  // namespace

std::string FormatNumber(float value, std::string_view decimalSeparator) {
    const std::string_view separator = WritableSeparator(decimalSeparator);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";

    // Seven significant digits, rounded from the exact binary value. to_chars
    // ignores the C locale, which Qt sets from the environment.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));  // [-]d.dddddde[+-]x

    const bool negative = sci.front() == '-';
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
        if (c != '.') digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    const std::string_view expText = sci.substr(ePos + 1);
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0),
                    expText.data() + expText.size(), exponent);

    // Digits before the decimal separator.
    const int whole = exponent + 1;
    const int count = static_cast<int>(digits.size());
    std::string out = negative ? "-" : "";
    if (whole <= 0) {
        out += "0";
        out += separator;
        out.append(static_cast<std::size_t>(-whole), '0');
        out += digits;
    } else if (whole >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(whole - count), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(whole));
        out += separator;
        out += digits.substr(static_cast<std::size_t>(whole));
    }
    return out;
}

namespace {

// A line break typed in a multi-line box becomes one paragraph mark: CR is
// written as U+00B6, LF is dropped.
std::string EncodeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r')
            out += "\xC2\xB6";
        else if (c != '\n')
            out.push_back(c);
    }
    return out;
}

// The file's lines, each set by its number from the table of lines; lines
// never set (the end) stay empty.
class Composer {
  public:
    explicit Composer(std::size_t buttons)
        : lines_(static_cast<std::size_t>(MenuFileLines(static_cast<int>(buttons)))) {}

    void Text(int line, std::string_view utf8, std::string field) {
        Windows1252Text text = ToWindows1252(utf8);
        // The player finds each value by its line number, so a CR or LF left
        // in a single-line text (a pasted caption, a file name that holds
        // one) would shift every later value: it is written as "?" too.
        for (char& c : text.bytes) {
            if (c == '\r' || c == '\n') {
                c = '?';
                text.replaced = true;
            }
        }
        Line& at = lines_[static_cast<std::size_t>(line - 1)];
        at.bytes = std::move(text.bytes);
        if (text.replaced) at.replacedField = std::move(field);
    }
    void Integer(int line, std::int64_t value, std::string field) {
        Text(line, std::to_string(value), std::move(field));
    }
    void Boolean(int line, bool value, std::string field) {
        Text(line, value ? "True" : "False", std::move(field));
    }

    // The whole file, and the fields written with "?" in file order.
    ComposedDefinition Done() const {
        ComposedDefinition out;
        for (const Line& line : lines_) {
            out.bytes += line.bytes;
            out.bytes += "\r\n";
            if (!line.replacedField.empty()) out.replacedFields.push_back(line.replacedField);
        }
        return out;
    }

  private:
    struct Line {
        std::string bytes;
        std::string replacedField;
    };
    std::vector<Line> lines_;
};

void ComposeButtons(Composer& c, const std::vector<ButtonEntry>& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ButtonEntry& b = buttons[i];
        const int first = ButtonBlockLine(static_cast<int>(i) + 1);
        const std::string name = "Button " + std::to_string(i + 1);
        c.Text(first + kButtonImageAt, b.ImageFile, name + " image file name");
        c.Text(first + kButtonCommandAt, b.Command, name + " command");
        c.Integer(first + kButtonExitFlagAt, b.ExitFlag, name + " exit flag");
        c.Text(first + kButtonReservedAt, b.Reserved, name + " reserved line");
        c.Text(first + kButtonDescriptionAt, EncodeLineBreaks(b.Description),
               name + " description");
    }
}

}  // namespace

ComposedDefinition ComposeMenuDefinition(const MenuSetup& menu, const LayoutFit& fit,
                                         const ProgramIdentity& program,
                                         std::string_view decimalSeparator) {
    Composer c(menu.Buttons.size());
    const auto number = [&](float v) { return FormatNumber(v, decimalSeparator); };
    const TextFormat& f = menu.Format;

    c.Text(kTitleLine,
           program.Title + std::string(kTitleLineMiddle) + std::to_string(program.Major) + "." +
               std::to_string(program.Minor) + "." + std::to_string(program.Revision),
           "Title line");
    c.Text(kCaptionLine, menu.Caption, "Menu caption");
    c.Text(kBackgroundLine, menu.BackgroundFile, "Background file name");
    c.Integer(kPositionLine, menu.Position, "Screen position");
    c.Integer(kGapLine, fit.Gap, "Gap between buttons");
    c.Text(kButtonsTopLine, number(fit.ButtonsTop), "Buttons top");
    c.Text(kButtonsLeftLine, number(fit.ButtonsLeft), "Buttons left");
    c.Integer(kOrientationLine, menu.Orientation, "Orientation");
    c.Text(kCornerLeftLine, number(fit.CornerLeft), "Corner box left");
    c.Integer(kCornerTopLine, fit.CornerTop, "Corner box top");
    c.Text(kCornerRightLine, number(fit.CornerRight), "Corner box right");
    c.Integer(kCornerBottomLine, fit.CornerBottom, "Corner box bottom");
    c.Text(kDefaultTextLine, EncodeLineBreaks(menu.DefaultText), "Default text");
    c.Text(kFontSizeLine, number(f.FontSize), "Font size");
    c.Boolean(kBoldLine, f.Bold, "Bold");
    c.Boolean(kItalicLine, f.Italic, "Italic");
    c.Boolean(kUnderlineLine, f.Underline, "Underline");
    c.Integer(kRedLine, f.Red, "Red");
    c.Integer(kGreenLine, f.Green, "Green");
    c.Integer(kBlueLine, f.Blue, "Blue");
    c.Integer(kTextLeftLine, fit.TextLeft, "Text area left");
    c.Integer(kTextTopLine, fit.TextTop, "Text area top");
    c.Text(kTextRightLine, number(fit.TextRight), "Text area right");
    c.Integer(kTextBottomLine, fit.TextBottom, "Text area bottom");
    for (const FixedLine& fixed : kFixedLines)
        c.Text(fixed.line, fixed.text, "Line " + std::to_string(fixed.line));
    ComposeButtons(c, menu.Buttons);
    return c.Done();
}

std::string RefuseDefinitionName(std::string_view name) {
    if (name.empty()) return "No file name was given for the menu definition file.";
    if (name == "." || name == "..")
        return "\"" + std::string(name) + "\" names a directory, not a file.";
    if (name.find('\0') != std::string_view::npos) return "The file name holds a NUL character.";
    if (name.find_first_of("\\/") != std::string_view::npos)
        return "The file name \"" + std::string(name) +
               "\" holds \"\\\" or \"/\"; it must name a file in the program's directory.";
    return {};
}

MenuWriteResult WriteMenuDefinition(FileSystem& fs, const MenuSetup& menu, const LayoutFit& fit,
                                    const std::string& programDir, const ProgramIdentity& program,
                                    std::string_view decimalSeparator, std::string_view readFrom) {
    MenuWriteResult result;
    result.error = RefuseDefinitionName(menu.IniName);
    if (!result.error.empty()) return result;

    for (float v : {fit.ButtonsTop, fit.ButtonsLeft, fit.CornerLeft, fit.CornerRight, fit.TextRight,
                    menu.Format.FontSize}) {
        if (!std::isfinite(v)) {
            result.error = "The menu's layout or font size is not a finite number.";
            return result;
        }
    }

    ComposedDefinition composed = ComposeMenuDefinition(menu, fit, program, decimalSeparator);
    if (!readFrom.empty())
        composed.bytes = KeepNumbersAsRead(
            std::move(composed.bytes), readFrom,
            {kGapLine, kButtonsTopLine, kButtonsLeftLine, kOrientationLine, kCornerLeftLine,
             kCornerTopLine, kCornerRightLine, kCornerBottomLine, kFontSizeLine, kTextLeftLine,
             kTextTopLine, kTextRightLine, kTextBottomLine});
    const FsResult written = fs.ReplaceFile(programDir, menu.IniName, composed.bytes);
    if (!written.ok) {
        // The host's reasons name the file already; say which file otherwise.
        const std::string path = JoinPath(programDir, menu.IniName);
        if (written.error.empty())
            result.error = "Unable to write " + path + ": the file system gave no reason.";
        else if (written.error.find(path) != std::string::npos)
            result.error = written.error;
        else
            result.error = "Unable to write " + path + ": " + written.error;
        return result;
    }
    result.ok = true;
    result.replacedFields = std::move(composed.replacedFields);
    return result;
}

}  // namespace model
