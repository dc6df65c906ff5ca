#pragma once
// The bitmaps of a tree of menus, measured for the check: each from its
// header, each file once, however many menus name it. The menus of one CD
// share their background and often their buttons. The CD paths of the same
// check are resolved through the lookups kept here, each once.

#include <QHash>
#include <QString>

#include "disc/cd_lookups.h"
#include "preview/document/bitmap_file.h"
#include "preview/document/menu_document.h"

namespace preview {

class BitmapMeasures {
  public:
    // MeasureBitmapFile's answer for `name` looked for in `dir`; a name met
    // before, in any menu of the same directory, is not looked for again.
    BitmapFile measure(const QString& dir, const QString& name);

    // How many files have been opened and measured (for tests and benches).
    int filesMeasured() const { return filesMeasured_; }

    // The check's lookups of CD paths, for the menus' commands too.
    disc::CdLookups& lookups() { return lookups_; }

  private:
    disc::CdLookups lookups_;
    // By directory, then by name as the menu spells it.
    QHash<QString, QHash<QString, BitmapFile>> byName_;
    QHash<QString, BitmapFile> byPath_;  // where the name was found
    int filesMeasured_ = 0;
};

// The document with its bitmaps only measured, through `measures`, which
// reads each file once for all the documents it serves.
MenuDocument LoadMenuDocument(const QString& path, BitmapMeasures& measures);

}  // namespace preview
