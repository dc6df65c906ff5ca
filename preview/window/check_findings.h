#pragma once
// The check's lines taken apart for the window: which file and line each
// concerns, which button, and what the author can do about it.

#include <QString>
#include <QVector>

#include "preview/check/menu_check.h"

namespace preview {

struct Finding {
    bool problem = true;  // else a note, which is not counted
    QString file;         // the menu file's or the disc file's name; empty for the whole folder
    int line = 0;         // 1-based, 0 when no line is meant
    int button = 0;       // the button it concerns, 0 for none
    QString what;         // the finding without its file
    QString todo;         // what to do about it
};

// The problems first, then the notes, in the check's order.
QVector<Finding> FindingsOf(const CheckReport& report);

// "plinthr.ini, line 28: button 1 bitmap ..." as one line.
QString FindingPlace(const Finding& f);

}  // namespace preview
