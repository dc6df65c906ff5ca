#pragma once
// The menu player runs on Windows and opens its files by the names written
// in the definition file: a name that Windows cannot hold names no file
// there, or names a device.

#include <string>
#include <string_view>

namespace model {

// Why Windows cannot hold `name` (UTF-8, a file name without directory) as a
// file name, as a sentence that quotes it; empty when it can. Refused: an
// empty name; any of < > : " / \ | ? * and the control characters 1 to 31
// (and NUL); a name ending in a dot or a space, which Windows drops; and the
// device names CON, PRN, AUX, NUL, COM0 to COM9 and LPT0 to LPT9 (also with
// the digits 1, 2, 3 written as superscripts), in any letter case, alone or
// before an extension ("nul.ini").
std::string WindowsNameProblem(std::string_view name);

// Why the menu cannot name a file `name`: Windows cannot hold it, or it holds
// a character that Windows-1252, the code page in which the player reads the
// definition file, cannot hold (the file would name it "?", and the player
// would find no such file). Empty when it can.
std::string MenuNameProblem(std::string_view name);

}  // namespace model
