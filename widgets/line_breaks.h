#pragma once
// Multi-line boxes hold their line breaks as LF; the button table and the
// menu records hold them as CR LF, as typed. Convert where a box is read into
// the records or filled from them, nowhere else.

#include <QString>
#include <string>

namespace widgets {

// A box's text (LF) as a record's UTF-8 text (CR LF).
std::string ToRecordText(const QString& boxText);
// A record's UTF-8 text (CR LF, or a stray CR or LF) as a box's text (LF).
QString ToBoxText(const std::string& recordText);
// A text whose line breaks are CR LF or a single CR (a message's) with LF
// breaks, as a label shows them.
QString ToShownLines(const QString& text);

}  // namespace widgets
