// Composes Menu Definition Files from arbitrary values and texts and checks
// the file's shape, its numbers and its text encoding.
//
// Input, front to back (missing bytes read as zero):
//   1 byte flags: bit 0 the decimal separator is "," (else "."), bits 1-3
//     bold, italic, underline;
//   7 floats (4 bytes each, little-endian bits): buttons top, buttons left,
//     corner left, corner right, text right, font size, one more number;
//   14 16-bit integers: position, gap, orientation, corner top, corner
//     bottom, text left, text top, text bottom, red, green, blue, and the
//     version's major, minor and revision;
//   NUL-separated texts: title, caption, background file, default text;
//   then per button, while bytes remain: a 16-bit exit flag and the texts
//   image file, command, reserved line, description.

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "model/menu_definition.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `text` is `value` in plain decimal: at most seven significant digits, no
// exponent, no leading or trailing zeros, and it reads back as `value` to
// within the seven digits.
void CheckNumber(float value, const std::string& text, std::string_view separator) {
    if (std::isnan(value)) {
        FUZZ_CHECK(text == "NaN");
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == (value > 0 ? "Infinity" : "-Infinity"));
        return;
    }
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    const std::size_t wholeStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    const std::string whole = text.substr(wholeStart, i - wholeStart);
    std::string fraction;
    if (i < text.size()) {
        FUZZ_CHECK(text.compare(i, separator.size(), separator) == 0);
        i += separator.size();
        const std::size_t fractionStart = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        fraction = text.substr(fractionStart, i - fractionStart);
        FUZZ_CHECK(!fraction.empty());
        FUZZ_CHECK(fraction.back() != '0');
    }
    FUZZ_CHECK(i == text.size());  // nothing else: no exponent, no spaces
    FUZZ_CHECK(!whole.empty());
    FUZZ_CHECK(whole.size() == 1 || whole[0] != '0');
    FUZZ_CHECK(negative == (value < 0));  // and never "-0"

    std::string digits = whole + fraction;
    digits.erase(0, digits.find_first_not_of('0'));
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    FUZZ_CHECK(digits.size() <= 7);
    FUZZ_CHECK(digits.empty() == (value == 0));

    const std::string plain =
        (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
    double back = 0;
    const auto parsed = std::from_chars(plain.data(), plain.data() + plain.size(), back);
    FUZZ_CHECK(parsed.ec == std::errc() && parsed.ptr == plain.data() + plain.size());
    const double exact = value;
    // Rounding to seven significant digits is off by at most half a unit in
    // the seventh digit, which is never more than 5e-7 of the value.
    FUZZ_CHECK(std::fabs(back - exact) <= std::fabs(exact) * 5.000001e-7);

    if (value == std::trunc(value) && std::fabs(value) < 1e7f)
        FUZZ_CHECK(text == std::to_string(static_cast<long long>(value)));
}

std::size_t Count(std::string_view s, char c) {
    std::size_t n = 0;
    for (char x : s) n += x == c;
    return n;
}

// CR becomes the paragraph mark, LF is dropped.
std::string EncodeBreaks(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r')
            out += "\xC2\xB6";
        else if (c != '\n')
            out += c;
    }
    return out;
}

struct TextLine {
    std::size_t index;   // line index from 0
    std::string source;  // UTF-8, line breaks already encoded where the line encodes them
    int button;          // 0 for the menu's lines, else the button's number
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::string separator = (flags & 1) ? "," : ".";

    model::LayoutFit fit;
    fit.ButtonsTop = in.Float();
    fit.ButtonsLeft = in.Float();
    fit.CornerLeft = in.Float();
    fit.CornerRight = in.Float();
    fit.TextRight = in.Float();
    model::MenuSetup menu;
    menu.Format.FontSize = in.Float();
    const float loose = in.Float();

    menu.Position = in.Int16();
    fit.Gap = in.Int16();
    menu.Orientation = in.Int16();
    fit.CornerTop = in.Int16();
    fit.CornerBottom = in.Int16();
    fit.TextLeft = in.Int16();
    fit.TextTop = in.Int16();
    fit.TextBottom = in.Int16();
    menu.Format.Red = in.Int16();
    menu.Format.Green = in.Int16();
    menu.Format.Blue = in.Int16();
    menu.Format.Bold = (flags & 2) != 0;
    menu.Format.Italic = (flags & 4) != 0;
    menu.Format.Underline = (flags & 8) != 0;
    model::ProgramIdentity program;
    program.Major = in.Int16();
    program.Minor = in.Int16();
    program.Revision = in.Int16();

    program.Title = in.Field();
    menu.Caption = in.Field();
    menu.BackgroundFile = in.Field();
    menu.DefaultText = in.Field();
    while (!in.AtEnd()) {
        model::ButtonEntry b;
        b.ExitFlag = in.Int16();
        b.ImageFile = in.Field();
        b.Command = in.Field();
        b.Reserved = in.Field();
        b.Description = in.Field();
        menu.Buttons.push_back(b);
    }

    // The number on its own, with both separators.
    const std::string dot = model::FormatNumber(loose, ".");
    CheckNumber(loose, dot, ".");
    std::string comma = dot;
    for (char& c : comma)
        if (c == '.') c = ',';
    FUZZ_CHECK(model::FormatNumber(loose, ",") == comma);
    // A mark the code page cannot hold (U+066B) is written as a point.
    FUZZ_CHECK(model::FormatNumber(loose, "\xD9\xAB") == dot);

    const model::ComposedDefinition composed =
        model::ComposeMenuDefinition(menu, fit, program, separator);
    const std::string& bytes = composed.bytes;

    // Lines: every one ends with CR LF, and no other CR or LF appears.
    FUZZ_CHECK(bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", start);
        FUZZ_CHECK(end != std::string::npos);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    for (const std::string& line : lines)
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    const std::size_t n = menu.Buttons.size();
    FUZZ_CHECK(lines.size() == 27 + 5 * n + 3);
    for (std::size_t k = 27 + 5 * n; k < lines.size(); ++k) FUZZ_CHECK(lines[k].empty());

    // Numbers, integers and booleans at their lines.
    CheckNumber(fit.ButtonsTop, lines[5], separator);
    CheckNumber(fit.ButtonsLeft, lines[6], separator);
    CheckNumber(fit.CornerLeft, lines[8], separator);
    CheckNumber(fit.CornerRight, lines[10], separator);
    CheckNumber(menu.Format.FontSize, lines[13], separator);
    CheckNumber(fit.TextRight, lines[22], separator);
    const std::pair<std::size_t, int> integers[] = {
        {3, menu.Position},      {4, fit.Gap},           {7, menu.Orientation},
        {9, fit.CornerTop},      {11, fit.CornerBottom}, {17, menu.Format.Red},
        {18, menu.Format.Green}, {19, menu.Format.Blue}, {20, fit.TextLeft},
        {21, fit.TextTop},       {23, fit.TextBottom},
    };
    for (const auto& [index, value] : integers) FUZZ_CHECK(lines[index] == std::to_string(value));
    FUZZ_CHECK(lines[14] == (menu.Format.Bold ? "True" : "False"));
    FUZZ_CHECK(lines[15] == (menu.Format.Italic ? "True" : "False"));
    FUZZ_CHECK(lines[16] == (menu.Format.Underline ? "True" : "False"));
    FUZZ_CHECK(lines[24] == "0" && lines[25] == "0" && lines[26] == "100");

    // Texts: one byte a character, "?" for what the code page cannot hold,
    // and a field reported exactly when one of its characters became "?".
    const std::string version = " Menu Definition File. Version: " + std::to_string(program.Major) +
                                "." + std::to_string(program.Minor) + "." +
                                std::to_string(program.Revision);
    std::vector<TextLine> texts = {
        {0, program.Title + version, 0},
        {1, menu.Caption, 0},
        {2, menu.BackgroundFile, 0},
        {12, EncodeBreaks(menu.DefaultText), 0},
    };
    for (std::size_t k = 0; k < n; ++k) {
        const model::ButtonEntry& b = menu.Buttons[k];
        const std::size_t first = 27 + 5 * k;
        const int number = static_cast<int>(k + 1);
        texts.push_back({first, b.ImageFile, number});
        texts.push_back({first + 1, b.Command, number});
        FUZZ_CHECK(lines[first + 2] == std::to_string(b.ExitFlag));
        texts.push_back({first + 3, b.Reserved, number});
        texts.push_back({first + 4, EncodeBreaks(b.Description), number});
    }

    std::vector<int> replacedButtons;  // per replaced line, in file order
    for (const TextLine& t : texts) {
        const std::string& line = lines[t.index];
        const std::size_t before = Count(t.source, '?');
        const std::size_t after = Count(line, '?');
        FUZZ_CHECK(after >= before);
        if (after > before) replacedButtons.push_back(t.button);

        std::size_t chars = 0;
        if (fuzz::IsValidUtf8(t.source, &chars)) {
            FUZZ_CHECK(line.size() == chars);
            bool plainAscii = true;
            for (char c : t.source)
                plainAscii =
                    plainAscii && static_cast<unsigned char>(c) < 0x80 && c != '\r' && c != '\n';
            if (plainAscii) FUZZ_CHECK(line == t.source);
        }
    }
    FUZZ_CHECK(composed.replacedFields.size() == replacedButtons.size());
    for (std::size_t j = 0; j < replacedButtons.size(); ++j) {
        const std::string& field = composed.replacedFields[j];
        const int b = replacedButtons[j];
        if (b == 0)
            FUZZ_CHECK(field.rfind("Button ", 0) != 0);
        else
            FUZZ_CHECK(field.rfind("Button " + std::to_string(b) + " ", 0) == 0);
    }

    // Composing is pure: the same values give the same bytes.
    FUZZ_CHECK(model::ComposeMenuDefinition(menu, fit, program, separator).bytes == bytes);
    return 0;
}
