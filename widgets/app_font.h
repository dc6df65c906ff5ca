#pragma once
// The window font, "MS Sans Serif" 8.25 pt, with a sans-serif stand-in where
// it is missing. Header-only so that the start-up reference program can use
// it without linking the wizard.

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace widgets {

// The system's font configuration and its font list read, which the first
// font the toolkit looks for reads otherwise, taking milliseconds: for a
// thread of its own while the toolkit starts, done before SetApplicationFont.
// The toolkit finds the same configuration read. Needs no toolkit; a program
// that calls it links fontconfig.
inline void ReadFontConfiguration() { FcInit(); }

inline void SetApplicationFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("sans-serif")});
    font.setPointSizeF(8.25);
    // A stand-in is a little wider than the design's font, for which the
    // pages' labels were sized; a touch narrower keeps their text inside them.
    // At other resolutions its hinted glyphs do not grow with the twips of
    // the labels: narrowed so that a line is as long, in twips, as at 96
    // dots per inch.
    if (QFontInfo(font).family() != QLatin1String("MS Sans Serif")) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
        int stretch = 96;
        // At 96 dots per inch both measures are of one font: nothing to
        // measure, and the sample is not laid out twice before the window
        // can be drawn.
        if (dpi != 96.0) {
            const QString sample = QStringLiteral(
                "Please locate the bitmap you wish to use as the background image below.");
            QFont at96 = font;
            at96.setPixelSize(11);  // 8.25 points at 96 dots per inch
            at96.setStretch(96);
            QFont here = font;
            here.setStretch(96);
            const qreal wanted = QFontMetricsF(at96).horizontalAdvance(sample) * dpi / 96.0;
            const qreal has = QFontMetricsF(here).horizontalAdvance(sample);
            if (has > 0) stretch = qRound(96.0 * wanted / has);
        }
        font.setStretch(std::clamp(stretch, 80, 96));
    }
    QApplication::setFont(font);
}

// A desktop theme may give the program fonts of its own once it has
// started (after SetApplicationFont): the whole program's, or one for each
// kind of control, which the toolkit takes from the theme on each theme
// change. The wizard's pages are laid out for the font above at their fixed
// sizes, so while this object lives that font is set again after either,
// which also drops the fonts for kinds of control; the palette still follows
// the theme.
class ApplicationFontKeeper : public QObject {
  public:
    ApplicationFontKeeper() : kept_(QApplication::font()) { qApp->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        const bool changed =
            event->type() == QEvent::ThemeChange ||
            (event->type() == QEvent::ApplicationFontChange && QApplication::font() != kept_);
        if (changed && !pending_) {
            pending_ = true;
            // Once the theme's own change has gone round every widget.
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                QApplication::setFont(kept_);
            });
        }
        return false;
    }

  private:
    QFont kept_;
    bool pending_ = false;
};

}  // namespace widgets
