#pragma once
// What the dialogs show of a CD folder before anything is made of it: the
// files the disc's autorun.inf can start, and what the disc takes.

#include <QStringList>
#include <cstdint>
#include <string>

namespace preview {

struct FolderSurvey {
    // The disc's files as a command names them ("\SETUP\SETUP.EXE"):
    // programs first, then documents, each in name order; no menu files
    // (.ini) and no autorun.inf.
    QStringList startable;
    bool ownAutorun = false;      // the folder holds an autorun.inf, which is kept
    std::uint64_t bytes = 0;      // what the disc takes, about (the check's count)
    std::uint64_t fileBytes = 0;  // of the files alone, as copied to a stick
};

// Reads the folder through the CD walker (the program's own files left out).
// Slow on a large folder: run it off the window's thread.
FolderSurvey SurveyFolder(const std::string& root);

}  // namespace preview
