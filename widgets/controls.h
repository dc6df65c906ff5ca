#pragma once
// Small building blocks shared by the pages: geometry in twips, labels,
// drawn lines and filled rectangles.

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRect>
#include <QWidget>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/regular_file.h"

namespace widgets {

// Pixels = twips / Twipp, rounded to the nearest pixel.
int TwipsToPixels(float twips, float twipp);
QRect TwipsRect(float left, float top, float width, float height, float twipp);
void PlaceInTwips(QWidget* widget, float left, float top, float width, float height, float twipp);

// A system colour of the palette the application runs with.
QColor SystemColor(QPalette::ColorRole role);
inline QColor ShadowColor() { return SystemColor(QPalette::Dark); }
inline QColor HighlightColor() { return SystemColor(QPalette::Light); }

// The longest text a one-line box takes: a line of the longest definition
// file, so that editing a menu never cuts a caption or a command (the
// toolkit's own limit is 32,767 characters).
inline constexpr int kLongestLineText = static_cast<int>(platform::kLargestDefinitionFile);

// A control of type W made with `args` and its parent, named and placed in
// twips: the steps every page takes for each of its controls.
template <typename W, typename... Args>
W* MakeControl(QWidget* parent, const QString& objectName, float left, float top, float width,
               float height, float twipp, Args&&... args) {
    auto* control = new W(std::forward<Args>(args)..., parent);
    control->setObjectName(objectName);
    PlaceInTwips(control, left, top, width, height, twipp);
    if constexpr (std::is_base_of_v<QLineEdit, W>) control->setMaxLength(kLongestLineText);
    return control;
}

// A word-wrapped label placed in twips, text at the top left.
QLabel* MakeLabel(QWidget* parent, const QString& objectName, const QString& text, float left,
                  float top, float width, float height, float twipp);

// A horizontal or vertical line one pixel wide, between two points in twips.
class LineWidget : public QWidget {
  public:
    LineWidget(QWidget* parent, const QString& objectName, float x1, float y1, float x2, float y2,
               float twipp, QColor color);
    QColor color() const { return color_; }
    // The pixels such a line covers.
    static QRect PixelRect(float x1, float y1, float x2, float y2, float twipp);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QColor color_;
};

// An opaque filled rectangle, with or without a thin border.
class ShapeWidget : public QWidget {
  public:
    ShapeWidget(QWidget* parent, const QString& objectName, float left, float top, float width,
                float height, float twipp, QColor fill, std::optional<QColor> border = {});
    QColor fillColor() const { return fill_; }
    void setFillColor(QColor fill);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QColor fill_;
    std::optional<QColor> border_;
};

}  // namespace widgets
