/*
 * Paints radio buttons and check boxes by hand so that the caption can wrap. Both paintEvent
 * overrides replace the base class's painting and call PaintWrapped, which draws the indicator
 * through the style, then the text to its right, then the focus frame.
 */
#include "widgets/wrapped_buttons.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace widgets {

namespace {

void PaintWrapped(QAbstractButton* button, bool radio) {
    QStylePainter painter(button);
    QStyle* style = button->style();

    QStyleOptionButton option;
    option.initFrom(button);
    // initFrom takes over what a plain widget knows, such as enabled and focus; pressed and
    // checked belong to the button and are added here.
    if (button->isDown()) option.state |= QStyle::State_Sunken;
    option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;

    const QRect indicator = style->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    QStyleOptionButton indicatorOption = option;
    indicatorOption.rect = indicator;
    painter.drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                          indicatorOption);

    const int spacing = style->pixelMetric(
        radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &option,
        button);
    // QRect::right() is the last pixel inside, hence the + 1: an indicator from 0 to 15 and a
    // spacing of 6 start the text at 22.
    const int textLeft = indicator.right() + 1 + spacing;
    const QRect textArea(textLeft, 0, button->width() - textLeft, button->height());
    // Centred; a caption a little taller than its control (two lines in a
    // control sized for the design's font) starts at the top, so that only
    // the last line's descent can reach the bottom edge.
    const int wrap = Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic;
    const bool tall = button->fontMetrics().boundingRect(textArea, wrap, button->text()).height() >
                      textArea.height();
    const int flags = wrap | (tall ? Qt::AlignTop : Qt::AlignVCenter);
    painter.drawItemText(textArea, flags, button->palette(), button->isEnabled(), button->text(),
                         QPalette::WindowText);

    if (button->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        // Measured with the same flags as the text, so the frame fits the caption as drawn; the
        // clip keeps it within the button.
        focus.rect = button->fontMetrics()
                         .boundingRect(textArea, flags, button->text())
                         .adjusted(-1, 0, 1, 0)
                         .intersected(button->rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace

void WrappedRadioButton::paintEvent(QPaintEvent*) { PaintWrapped(this, true); }

void WrappedCheckBox::paintEvent(QPaintEvent*) { PaintWrapped(this, false); }

}  // namespace widgets
