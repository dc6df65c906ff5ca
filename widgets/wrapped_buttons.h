#pragma once
// Option buttons and check boxes whose caption wraps within the control, as
// the pages' long captions need: the indicator stands at the left, centred
// vertically, and a click anywhere on the control counts.

#include <QCheckBox>
#include <QRadioButton>

namespace widgets {

class WrappedRadioButton : public QRadioButton {
  public:
    WrappedRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class WrappedCheckBox : public QCheckBox {
  public:
    WrappedCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace widgets
