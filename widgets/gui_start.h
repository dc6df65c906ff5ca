#pragma once
// What a program of this project prepares before its QApplication exists:
// a private runtime directory, so that Qt does not warn on every start that
// none is set, and a display to open windows on. Without a display the
// toolkit would end with advice about reinstalling; the user is told what is
// missing and how to get it instead.

namespace widgets {

// False, after telling the user on standard error, when no window can be
// opened. `program` is the command's name, as the advice spells it.
bool PrepareGuiStart(const char* program);

}  // namespace widgets
