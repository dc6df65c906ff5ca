#pragma once
// The look both programs share, on top of the platform's own style: frame
// captions that sit in the frame's border line, drop-down lists that open as
// a short list under their box, and a focus mark on scroll bars and lists,
// which the platform's style leaves unmarked.

#include <QProxyStyle>

namespace widgets {

class AppStyle : public QProxyStyle {
  public:
    AppStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs AppStyle for the whole application; needs the QApplication.
void SetApplicationStyle();

// Scales for a screen of many dots per inch by whole device pixels only, so
// 144 dots per inch is drawn at 144 and the controls sized for it, not at 96
// stretched by one and a half, where frame lines and focus outlines fall
// between device pixels and vanish. Called before the QApplication is made.
void PreferWholePixelScaling();

}  // namespace widgets
