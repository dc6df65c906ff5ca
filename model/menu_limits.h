#pragma once
// The limits and fixed names of a menu, each stated here once: the wizard,
// the writer, the reader and the preview all take them from this header.

#include <string_view>

namespace model {

// The most buttons a menu holds; the wizard's button loop stops there.
inline constexpr int kMaxButtons = 20;

// The Menu Definition File's name when the author gives none.
inline constexpr std::string_view kDefaultDefinitionName = "plinthr.ini";

// The program's title. Line 1 of a Menu Definition File is this title, the
// fixed middle and the version of the program that wrote it.
inline constexpr std::string_view kProgramTitle = "Plinthar Graphic Setup Wizard";
inline constexpr std::string_view kTitleLineMiddle = " Menu Definition File. Version: ";

}  // namespace model
