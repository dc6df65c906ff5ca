#pragma once
// The window font, "MS Sans Serif" 8.25 pt, with a sans-serif stand-in where
// it is missing. Header-only so that the start-up reference program can use
// it without linking the wizard.

#include <QApplication>
#include <QFont>
#include <QFontInfo>

namespace widgets {

inline void SetApplicationFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("sans-serif")});
    font.setPointSizeF(8.25);
    // A stand-in is a little wider than the design's font, for which the
    // pages' labels were sized; a touch narrower keeps their text inside them.
    if (QFontInfo(font).family() != QLatin1String("MS Sans Serif")) font.setStretch(96);
    QApplication::setFont(font);
}

}  // namespace widgets
