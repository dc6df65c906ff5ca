#pragma once
// One Menu Definition File read for the preview and the check: its values,
// its bitmaps found beside it, where each button stands, and what each
// button's command means on this CD.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "disc/cd_lookups.h"
#include "model/menu_definition_parse.h"
#include "preview/document/bitmap_file.h"
#include "preview/document/button_command.h"

namespace preview {

// The size a missing or unreadable bitmap is drawn at, so that the block
// still shows where the button would be.
inline constexpr QSize kPlaceholderSize{80, 24};

struct MenuButtonDocument {
    int number = 0;  // from 1
    model::ButtonEntry entry;
    BitmapFile normal;
    BitmapFile over;  // found only when the normal image's name has a stem
    BitmapFile down;
    QRect rect;  // in the background's pixels
    ButtonCommand command;
};

struct MenuDocument {
    QString path;           // native, absolute
    QString fileName;       // the name alone
    QString directory;      // the CD's root for this menu: the file's directory
    bool readable = false;  // the bytes could be read
    std::optional<model::ParsedMenuDefinition> definition;  // when they parse
    QString error;  // why the file cannot be shown, naming the file (and the line)
    // What a hand edit left that the player would trip over, one a line
    // ("line 14: ends in LF; the player needs CR LF"): the menu is shown as
    // read leniently.
    QStringList handEdited;

    BitmapFile background;
    QSize size;  // the background's, or the placeholder's when it cannot be shown
    QVector<MenuButtonDocument> buttons;
    QRect textArea;
    QRect cornerBox;

    bool ok() const { return definition.has_value(); }
};

// Button k's rectangle: the block's top left corner is (left, top) rounded
// to whole pixels; the buttons follow one another down a column (vertical)
// or along a row, `gap` pixels apart, each at its own size; in a column
// their left edges line up, in a row their top edges.
QVector<QRect> PlaceButtons(float top, float left, bool vertical, int gap,
                            const QVector<QSize>& sizes);

using BitmapReader = std::function<BitmapFile(const QString& dir, const QString& name)>;

// The document of `path`, its bitmaps read by `readBitmap` (decoded for
// showing, or only measured for the check); commands are looked up through
// `lookups`, each CD path once for the document, or for the whole check.
MenuDocument ReadMenuDocument(const QString& path, const BitmapReader& readBitmap,
                              disc::CdLookups& lookups);

}  // namespace preview
