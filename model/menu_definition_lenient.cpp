#include "model/menu_definition_lenient.h"

#include <algorithm>
#include <map>

#include "model/line_break.h"
#include "model/menu_lines.h"
#include "model/utf8.h"
#include "model/windows_1252.h"

namespace model {

std::string HandEditFinding::message() const {
    return "line " + std::to_string(line) + ": " + text;
}

namespace {

// The table's counts, as counts of lines.
constexpr auto kMenuCount = static_cast<std::size_t>(kMenuLines);
constexpr auto kBlockCount = static_cast<std::size_t>(kButtonBlockLines);
constexpr auto kEndCount = static_cast<std::size_t>(kEndLines);
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class LineEnd { CrLf, Lf, Cr, None };

struct Line {
    std::string text;
    LineEnd end = LineEnd::CrLf;
};

std::vector<Line> SplitLines(std::string_view bytes) {
    std::vector<Line> lines;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t at = FindLineBreak(bytes, start);
        Line line{std::string(bytes.substr(start, at - start)), LineEnd::None};
        if (at == std::string_view::npos) {
            start = bytes.size();
        } else if (bytes[at] == '\n') {
            line.end = LineEnd::Lf;
            start = at + 1;
        } else if (at + 1 < bytes.size() && bytes[at + 1] == '\n') {
            line.end = LineEnd::CrLf;
            start = at + 2;
        } else {
            line.end = LineEnd::Cr;
            start = at + 1;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// One finding a kind of line end, at its first line, counting the others.
void NameLineEnds(const std::vector<Line>& lines, std::vector<HandEditFinding>& out) {
    std::map<LineEnd, std::pair<int, int>> seen;  // first line, how many
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].end == LineEnd::CrLf) continue;
        auto [at, added] = seen.try_emplace(lines[i].end, static_cast<int>(i + 1), 0);
        ++at->second.second;
    }
    for (const auto& [end, where] : seen) {
        std::string text = end == LineEnd::Lf   ? "ends in LF"
                           : end == LineEnd::Cr ? "ends in CR alone"
                                                : "has no line end";
        text += "; the player needs CR LF";
        if (where.second > 1)
            text += " (and " + std::to_string(where.second - 1) +
                    (where.second == 2 ? " more line)" : " more lines)");
        out.push_back({where.first, text});
    }
}

bool AllEmpty(const std::vector<Line>& lines, std::size_t from) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (!lines[i].text.empty()) return false;
    return true;
}

// The finding of a file that ends in `found` empty lines.
std::string EndLinesText(int found) {
    return "the file ends in " + std::to_string(found) + " empty lines; the player needs " +
           std::to_string(kEndLines);
}

// One empty line too few (+1) or too many (-1) at the end, where the rest
// has the shape of a menu; 0 for neither. Only told here, so that a file
// that needs no such fix is not copied to learn it.
int EndLinesFix(const std::vector<Line>& lines, std::vector<HandEditFinding>& out) {
    const std::size_t count = lines.size();
    if (count + 1 < kMenuCount + kEndCount) return 0;
    const std::size_t over = (count + 1 - kMenuCount - kEndCount) % kBlockCount;
    if (over == 0 && AllEmpty(lines, count - (kEndCount - 1))) {
        out.push_back({static_cast<int>(count), EndLinesText(kEndLines - 1)});
        return 1;
    }
    if (over == 2 && count > kMenuCount + kEndCount && AllEmpty(lines, count - (kEndCount + 1))) {
        out.push_back({static_cast<int>(count), EndLinesText(kEndLines + 1)});
        return -1;
    }
    return 0;
}

// Lines that hold a number, a flag or a fixed value (0-based): the menu's
// lines from the position to the corner box and from the font size on, and
// each button's exit flag.
bool IsValueLine(std::size_t index, std::size_t count) {
    if (index >= count - kEndCount) return false;
    const auto line = static_cast<int>(index) + 1;
    if (index < kMenuCount)
        return (line >= kPositionLine && line <= kCornerBottomLine) || line >= kFontSizeLine;
    return (index - kMenuCount) % kBlockCount == static_cast<std::size_t>(kButtonExitFlagAt);
}

bool IsFlagLine(std::size_t index) {
    const auto line = static_cast<int>(index) + 1;
    return line >= kBoldLine && line <= kUnderlineLine;
}

void FixValues(std::vector<Line>& lines, TextEncoding encoding, std::vector<HandEditFinding>& out) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!IsValueLine(i, lines.size())) continue;
        std::string& text = lines[i].text;
        const int number = static_cast<int>(i + 1);
        const std::size_t last = text.find_last_not_of(" \t");
        if (last != std::string::npos && last + 1 < text.size()) {
            text.erase(last + 1);
            const std::string shown = encoding == TextEncoding::Utf8 ? text : FromWindows1252(text);
            out.push_back({number, "has spaces or tabs after its value \"" + shown + "\""});
        }
        if (!IsFlagLine(i)) continue;
        const std::string lower = AsciiLower(text);
        if ((lower == "true" || lower == "false") && text != "True" && text != "False") {
            const std::string proper = lower == "true" ? "True" : "False";
            std::string said = "\"" + text;
            said += "\" is written \"" + proper + "\" for the player";
            out.push_back({number, std::move(said)});
            text = proper;
        }
    }
}

bool IsUtf8WithMoreThanAscii(std::string_view bytes) {
    return !IsAscii(bytes) && DecodeUtf8(bytes).find(U'\uFFFD') == std::u32string::npos;
}

void NameUtf8(const std::vector<Line>& lines, std::vector<HandEditFinding>& out) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& text = lines[i].text;
        if (IsUtf8WithMoreThanAscii(text)) {
            out.push_back({static_cast<int>(i + 1),
                           "is written in UTF-8; the player reads Windows-1252 and would show \"" +
                               FromWindows1252(text) + "\" for \"" + text + "\""});
            return;
        }
    }
}

// `lines` with their values mended, each mend told in `fixed`, read by the
// strict reader. Where nothing needs mending and every line ends in CR LF,
// the proper form is the bytes themselves, read as they stand.
MenuParseResult ParseMended(std::string_view bytes, std::vector<Line> lines, bool allCrLf,
                            TextEncoding encoding, std::vector<HandEditFinding>& fixed) {
    const std::size_t before = fixed.size();
    FixValues(lines, encoding, fixed);
    if (allCrLf && fixed.size() == before) return ParseMenuDefinition(bytes, encoding);
    std::string proper;
    proper.reserve(bytes.size() + lines.size());
    for (const Line& line : lines) {
        proper += line.text;
        proper += "\r\n";
    }
    return ParseMenuDefinition(proper, encoding);
}

}  // namespace

LenientParseResult ParseHandEditedMenuDefinition(std::string_view bytes) {
    LenientParseResult result;
    std::vector<HandEditFinding>& findings = result.findings;
    const bool bom = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (bom) {
        bytes.remove_prefix(kByteOrderMark.size());
        findings.push_back(
            {1, "begins with a byte-order mark, which the player would show as text"});
    }
    const TextEncoding encoding =
        IsUtf8WithMoreThanAscii(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    std::vector<Line> asWritten = SplitLines(bytes);
    NameLineEnds(asWritten, findings);
    if (encoding == TextEncoding::Utf8) NameUtf8(asWritten, findings);
    const bool allCrLf = std::all_of(asWritten.begin(), asWritten.end(),
                                     [](const Line& line) { return line.end == LineEnd::CrLf; });

    // An empty line added or taken away at the end is right only when the
    // whole then reads as a menu; else the strict reader's count, which
    // names the short block, says more.
    std::vector<HandEditFinding> fixed;
    if (const int end = EndLinesFix(asWritten, fixed); end != 0) {
        std::vector<Line> lines = asWritten;
        if (end > 0) lines.push_back({});
        if (end < 0) lines.pop_back();
        result.parsed = ParseMended(bytes, std::move(lines), false, encoding, fixed);
        if (!result.parsed.ok()) fixed.clear();
    }
    if (fixed.empty())
        result.parsed = ParseMended(bytes, std::move(asWritten), allCrLf, encoding, fixed);
    findings.insert(findings.end(), fixed.begin(), fixed.end());
    std::stable_sort(findings.begin(), findings.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    return result;
}

}  // namespace model
