#pragma once
// Whether a list's frame is drawn whole at the screen's resolution.

#include <QImage>
#include <QPalette>
#include <QWidget>

namespace wizard::testing {

// Whether the bottom line of `w`'s frame is drawn: a list's viewport, placed
// on fractional device pixels, can cover it and the focus outline with it.
// Along the middle half, one of the two last device rows shows neither the
// list's inside nor the window behind it.
inline bool BottomBorderDrawn(QWidget* w) {
    const QImage image = w->grab().toImage();
    const QRgb inside = w->palette().color(QPalette::Base).rgb();
    const QRgb behind = w->palette().color(QPalette::Window).rgb();
    const auto isLine = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return pixel != inside && pixel != behind;
    };
    const int y = image.height() - 1;
    for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
        if (!isLine(x, y) && !isLine(x, y - 1)) return false;
    return true;
}

}  // namespace wizard::testing
