#pragma once
// The inside of the menu window as the player draws it: the background at
// its own size, the buttons, the accessory text and the corner box.

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "preview/document/menu_document.h"

namespace preview {

class MenuButton;

// The corner box's face in `box`, raised or pressed.
void PaintCloseBox(QPainter& p, const QRect& box, bool pressed);
// In place of a background that cannot be shown: a grey area saying why.
void PaintMissingBackground(QPainter& p, const QRect& area, const BitmapFile& background);
// The accessory text's font for the file's text format.
QFont AccessoryTextFont(const model::TextFormat& format);

// The corner box, drawn as a small close box: a raised grey face with a
// black cross, like a window's own close button.
class CloseBox : public QWidget {
    Q_OBJECT
  public:
    explicit CloseBox(QWidget* parent);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    bool pressed_ = false;
};

// Controls: "Button(1)" ... "Button(n)", "AccessoryText", "CloseBox".
class MenuSurface : public QWidget {
    Q_OBJECT
  public:
    // `doc` must have parsed; it is copied.
    MenuSurface(const MenuDocument& doc, QWidget* parent = nullptr);

  signals:
    void buttonClicked(int number);
    void closeClicked();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void showDescription(int number, bool over);

    MenuDocument doc_;
    QLabel* text_ = nullptr;
    int hovered_ = 0;
};

// The menu drawn offscreen, with its default text.
QImage RenderMenu(const MenuDocument& doc);

}  // namespace preview
