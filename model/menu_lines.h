#pragma once
// Which line of a Menu Definition File holds what, stated once: the writer,
// both readers and the placement read it here. The player reads the file by
// line number: the menu's lines, a block for each button, then empty lines.

namespace model {

// The menu's lines, 1-based.
inline constexpr int kTitleLine = 1;
inline constexpr int kCaptionLine = 2;
inline constexpr int kBackgroundLine = 3;
inline constexpr int kPositionLine = 4;
inline constexpr int kGapLine = 5;
inline constexpr int kButtonsTopLine = 6;
inline constexpr int kButtonsLeftLine = 7;
inline constexpr int kOrientationLine = 8;
inline constexpr int kCornerLeftLine = 9;
inline constexpr int kCornerTopLine = 10;
inline constexpr int kCornerRightLine = 11;
inline constexpr int kCornerBottomLine = 12;
inline constexpr int kDefaultTextLine = 13;
inline constexpr int kFontSizeLine = 14;
inline constexpr int kBoldLine = 15;
inline constexpr int kItalicLine = 16;
inline constexpr int kUnderlineLine = 17;
inline constexpr int kRedLine = 18;
inline constexpr int kGreenLine = 19;
inline constexpr int kBlueLine = 20;
inline constexpr int kTextLeftLine = 21;
inline constexpr int kTextTopLine = 22;
inline constexpr int kTextRightLine = 23;
inline constexpr int kTextBottomLine = 24;
// Lines 25 to 27 hold fixed values.
struct FixedLine {
    int line;
    const char* text;
};
inline constexpr FixedLine kFixedLines[] = {{25, "0"}, {26, "0"}, {27, "100"}};
inline constexpr int kMenuLines = 27;

// A button's block of lines, each line's place in it counted from 0.
inline constexpr int kButtonImageAt = 0;
inline constexpr int kButtonCommandAt = 1;
inline constexpr int kButtonExitFlagAt = 2;
inline constexpr int kButtonReservedAt = 3;
inline constexpr int kButtonDescriptionAt = 4;
inline constexpr int kButtonBlockLines = 5;

// The empty lines that end the file.
inline constexpr int kEndLines = 3;

// The first line (1-based) of button `button`'s block (1 onwards).
constexpr int ButtonBlockLine(int button) {
    return kMenuLines + kButtonBlockLines * (button - 1) + 1;
}

// How many lines a file of `buttons` buttons has.
constexpr int MenuFileLines(int buttons) {
    return kMenuLines + kButtonBlockLines * buttons + kEndLines;
}

}  // namespace model
