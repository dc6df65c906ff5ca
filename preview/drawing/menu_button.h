#pragma once
// One button of the menu at its bitmap's own size: the "over" image while
// the mouse is over it, the "down" image while it is pressed, the normal
// image otherwise or when a variant is missing. A button whose bitmap cannot
// be shown is drawn as a dashed box with its name.

#include <QAbstractButton>
#include <QImage>
#include <QPainter>

namespace preview {

// A button's bitmap at the top left of `r`, or, when there is none, the
// dashed box with its name.
void PaintButtonFace(QPainter& p, const QRect& r, const QImage& image, const QString& name);

class MenuButton : public QAbstractButton {
    Q_OBJECT
  public:
    MenuButton(const QImage& normal, const QImage& over, const QImage& down, const QString& name,
               QWidget* parent);

    QSize sizeHint() const override;

  signals:
    // The mouse came over the button or left it; the keyboard's focus
    // counts as the mouse, so that its description shows too.
    void hoverChanged(bool over);

  protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

  private:
    QImage normal_, over_, down_;
    bool mouseOver_ = false;
};

}  // namespace preview
