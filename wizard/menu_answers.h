#pragma once
// Editing an existing menu: the answers of a Menu Definition File put into
// the pages of a loaded wizard, so that the pages and the button loop then
// work as always and a Finish without change writes the same file again.

#include <QString>

namespace model {
struct ParsedMenuDefinition;
}

namespace wizard {

class Form1;

// Reads `nativeFile` (a bare name: that file in the program's directory, D:;
// empty: "plinthr.ini" there) and fills `form`'s pages, after its Load. A file that cannot be read
// or does not parse is named in a message with the line and the reason; the pages then keep their
// fresh answers. True when the answers were taken.
bool EditMenuDefinition(Form1& form, const QString& nativeFile = QString());

// The answers of `menu` into the pages. Its bitmaps are taken from the
// program's directory, where Finish copied them; `iniName` goes onto the
// Finishing page.
void FillMenuAnswers(Form1& form, const model::ParsedMenuDefinition& menu, const QString& iniName);

}  // namespace wizard
