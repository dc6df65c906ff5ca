#pragma once
// The limits and fixed names of a menu, each stated here once: the wizard,
// the writer, the reader and the preview all take them from this header.

#include <string_view>

namespace model {

// The most buttons a menu holds; the wizard's button loop stops there.
inline constexpr int kMaxButtons = 20;
// The wizard's table of button answers, indexed by the button number: slot
// 0 and the slots after kMaxButtons are never part of a menu.
inline constexpr int kButtonTableSlots = 26;
static_assert(kButtonTableSlots > kMaxButtons);

// The gap between neighbouring buttons, in pixels: the settings page's
// slider and a file's gap line.
inline constexpr int kGapMin = 0;
inline constexpr int kGapMax = 100;

// The font sizes the format page offers, in points.
inline constexpr int kFontSizeOfferedMin = 4;
inline constexpr int kFontSizeOfferedMax = 72;
// The largest font size a file may hold: one edited by hand may be odd, but
// one beyond this renders nothing sensible and costs a great deal.
inline constexpr int kFontSizeReadMax = 1000;

// A placement coordinate: the player keeps positions in 16-bit integers.
inline constexpr int kCoordinateMin = -32768;
inline constexpr int kCoordinateMax = 32767;

// A colour level of the text, red, green or blue.
inline constexpr int kColourMax = 255;

// The Menu Definition File's name when the author gives none.
inline constexpr std::string_view kDefaultDefinitionName = "plinthr.ini";

// The program's title. Line 1 of a Menu Definition File is this title, the
// fixed middle and the version of the program that wrote it.
inline constexpr std::string_view kProgramTitle = "Plinthar Graphic Setup Wizard";
inline constexpr std::string_view kTitleLineMiddle = " Menu Definition File. Version: ";

}  // namespace model
