/*
 * Reads and rewrites the placement values of a menu definition in place, leaving all other bytes
 * as they are. One table names the placement lines; reading walks it forwards through Set, writing
 * walks it backwards through Get, and both find a line by counting CR LF pairs. A line is
 * rewritten only when its value differs, which preserves the spelling of the others.
 * KeepNumbersAsRead does the reverse service for a newly composed text, bringing back the spelling
 * that was read.
 */
#include "model/menu_placement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <vector>

#include "model/menu_definition.h"
#include "model/number_text.h"

namespace model {

namespace {

struct Span {
    std::size_t start = 0;
    std::size_t size = 0;
};

// Where line `line` (1-based) stands, its CR LF left out; nothing when the
// bytes end before that line's CR LF.
std::optional<Span> FindLine(std::string_view bytes, int line) {
    if (line < 1) return std::nullopt;
    std::size_t start = 0;
    for (int n = 1;; ++n) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string_view::npos) return std::nullopt;
        if (n == line) return Span{start, end - start};
        start = end + 2;
    }
}

std::optional<float> ParseNumber(std::string_view text) { return ReadNumberText(text); }

// The placement lines in file order, and whether the field holds a whole number.
struct Field {
    int line;
    bool whole;
};

// Must stay in ascending line order, as WritePlacement relies on it when it goes backwards.
// `whole` must agree with the fields that Set rounds.
constexpr Field kFields[] = {
    {kGapLine, true},          {kButtonsTopLine, false},  {kButtonsLeftLine, false},
    {kOrientationLine, true},  {kCornerLeftLine, false},  {kCornerTopLine, true},
    {kCornerRightLine, false}, {kCornerBottomLine, true}, {kTextLeftLine, true},
    {kTextTopLine, true},      {kTextRightLine, false},   {kTextBottomLine, true},
};

// The field that line `line` of the placement sets, as a number.
float Get(const MenuPlacement& p, int line) {
    const LayoutFit& f = p.fit;
    switch (line) {
        case kGapLine:
            return f.Gap;
        case kButtonsTopLine:
            return f.ButtonsTop;
        case kButtonsLeftLine:
            return f.ButtonsLeft;
        case kOrientationLine:
            return p.Orientation;
        case kCornerLeftLine:
            return f.CornerLeft;
        case kCornerTopLine:
            return f.CornerTop;
        case kCornerRightLine:
            return f.CornerRight;
        case kCornerBottomLine:
            return f.CornerBottom;
        case kTextLeftLine:
            return f.TextLeft;
        case kTextTopLine:
            return f.TextTop;
        case kTextRightLine:
            return f.TextRight;
        default:
            return f.TextBottom;
    }
}

// The counterpart of Get. Fields kept as 16-bit integers are rounded, the others take the number
// as it is.
void Set(MenuPlacement& p, int line, float v) {
    LayoutFit& f = p.fit;
    switch (line) {
        case kGapLine:
            f.Gap = RoundToInt16(v);
            break;
        case kButtonsTopLine:
            f.ButtonsTop = v;
            break;
        case kButtonsLeftLine:
            f.ButtonsLeft = v;
            break;
        case kOrientationLine:
            p.Orientation = RoundToInt16(v);
            break;
        case kCornerLeftLine:
            f.CornerLeft = v;
            break;
        case kCornerTopLine:
            f.CornerTop = RoundToInt16(v);
            break;
        case kCornerRightLine:
            f.CornerRight = v;
            break;
        case kCornerBottomLine:
            f.CornerBottom = RoundToInt16(v);
            break;
        case kTextLeftLine:
            f.TextLeft = RoundToInt16(v);
            break;
        case kTextTopLine:
            f.TextTop = RoundToInt16(v);
            break;
        case kTextRightLine:
            f.TextRight = v;
            break;
        default:
            f.TextBottom = RoundToInt16(v);
            break;
    }
}

// The value a field would hold when read from `number`.
float AsField(const Field& f, float number) {
    return f.whole ? static_cast<float>(RoundToInt16(number)) : number;
}

}  // namespace

std::optional<float> NumberOnLine(std::string_view bytes, int line) {
    const std::optional<Span> span = FindLine(bytes, line);
    if (!span) return std::nullopt;
    return ParseNumber(bytes.substr(span->start, span->size));
}

std::string DecimalSeparatorOf(std::string_view bytes) {
    // These are the lines whose values may have a fraction, in file order; the first that shows a
    // separator decides.
    for (int line : {kButtonsTopLine, kButtonsLeftLine, kCornerLeftLine, kCornerRightLine,
                     kFontSizeLine, kTextRightLine}) {
        const std::optional<Span> span = FindLine(bytes, line);
        // A line that is no number is passed over, so a dot in stray text is not taken for the
        // separator.
        if (!span || !ParseNumber(bytes.substr(span->start, span->size))) continue;
        const std::string_view text = bytes.substr(span->start, span->size);
        const std::size_t sep = text.find_first_of(".,");
        if (sep != std::string_view::npos) return std::string(1, text[sep]);
    }
    return ".";
}

// All or nothing: one line that is missing or no number gives no placement at all.
std::optional<MenuPlacement> ReadPlacement(std::string_view bytes) {
    MenuPlacement placement;
    for (const Field& f : kFields) {
        const std::optional<float> number = NumberOnLine(bytes, f.line);
        if (!number) return std::nullopt;
        Set(placement, f.line, *number);
    }
    return placement;
}

std::optional<std::string> WritePlacement(std::string_view bytes, const MenuPlacement& placement) {
    // Proves that every placement line exists and holds a number, which the unchecked dereferences
    // in the loop depend on. A replacement puts a number in place of a number and leaves the CR LF
    // alone, so this holds to the end.
    if (!ReadPlacement(bytes)) return std::nullopt;
    const std::string separator = DecimalSeparatorOf(bytes);
    std::string out(bytes);
    // From the last line to the first, so that a replaced line moves none of
    // the spans still to come.
    for (auto f = std::rbegin(kFields); f != std::rend(kFields); ++f) {
        const float wanted = Get(placement, f->line);
        // The comparison is by value: "194.0" stays when 194 is wanted, and so does "12.4" in a
        // whole field when 12 is wanted.
        if (AsField(*f, *NumberOnLine(out, f->line)) == wanted) continue;
        const Span span = *FindLine(out, f->line);
        out.replace(span.start, span.size, FormatNumber(wanted, separator));
    }
    return out;
}

std::string KeepNumbersAsRead(std::string composed, std::string_view read,
                              std::initializer_list<int> lines) {
    std::vector<int> order(lines);
    // Sorting through the reverse iterators puts the largest line number first, so a replacement
    // never shifts a line still to be visited.
    std::sort(order.rbegin(), order.rend());
    for (int line : order) {
        const std::optional<Span> was = FindLine(read, line);
        const std::optional<Span> now = FindLine(composed, line);
        // A line that either text lacks is left as composed.
        if (!was || !now) continue;
        const std::optional<float> before = ParseNumber(read.substr(was->start, was->size));
        const std::optional<float> after =
            ParseNumber(std::string_view(composed).substr(now->start, now->size));
        // Only an equal value may take the old spelling: composed "194" becomes "194.0" again if
        // that was read, but a value changed to 200 stays "200".
        if (!before || !after || *before != *after) continue;
        composed.replace(now->start, now->size, read.substr(was->start, was->size));
    }
    return composed;
}

}  // namespace model
