#pragma once
// Where the style puts a frame's border line and its caption, as the style
// itself reports them.

#include <QGroupBox>
#include <QRect>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace widgets::testing {

struct FrameParts {
    QRect border;
    QRect caption;
};

inline FrameParts PartsOf(const QGroupBox* frame) {
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QStyle* style = frame->style();
    return {style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, frame),
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame)};
}

}  // namespace widgets::testing
