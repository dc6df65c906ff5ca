#pragma once
// Page 11, "Menu - Accessory Text Format": size, style, underline and colour,
// applied at once to the sample label.

#include <QObject>
#include <optional>

#include "model/menu_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace widgets {
class Host;
class ShapeWidget;
}  // namespace widgets

namespace wizard {

class FormatPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(11)). `twipp` converts
    // the design's twips; `host` asks for the typed colour values.
    FormatPage(QWidget* frame, float twipp, widgets::Host& host);

    // Start-up: the sizes 4 to 72, then the seventh entry ("10") selected,
    // whose Click sizes the sample.
    void FillSizes();

    // The answers as the sample label and the sliders hold them; the size
    // a menu's format gave while its entry is still chosen.
    model::TextFormat textFormat() const;
    // A menu's format: the size of the list whose sample shows the nearest
    // size (the size itself kept while that entry stays chosen), the style,
    // the underline and the colour.
    void setTextFormat(const model::TextFormat& format);

    // The size textFormat() would report with `points` chosen in the list,
    // worked out without choosing it: for a scalable face the pixel size the
    // font takes is known, so no font is made for each size tried.
    float shownSizeFor(float points) const;

  private:
    QComboBox* Combo1 = nullptr;
    QRadioButton* oStyle[4] = {};
    QCheckBox* Check2 = nullptr;
    QScrollBar* SlideClr[3] = {};
    QPushButton* Command10[3] = {};
    widgets::ShapeWidget* Swatch = nullptr;  // Shape2(8)
    QLabel* Label4 = nullptr;                // "Sample Text"

    // The page's parts, in the order of the keyboard focus.
    void buildColourFrame(QWidget* frame, float t);
    void buildSizeAndStyle(QWidget* frame, float t);
    void buildSample(QWidget* frame, float t);
    void connectHandlers();
    int sizeIndexFor(float size) const;

    // The size a menu's format gave, and the entry of the list chosen for
    // it: while the list still shows that entry, the answer is that size, so
    // that an edited file's size comes back as it was read (11, not the
    // 11.25 the sample shows; 100, beyond the list) rather than as the
    // nearest sample.
    struct ReadSize {
        int index;
        float size;
    };
    std::optional<ReadSize> readSize_;
    void askColourValue(int index);  // the Click of Command10(index)

    widgets::Host& host_;
    QWidget* frame_;
};

}  // namespace wizard
