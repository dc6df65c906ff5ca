#include "wizard/pages/settings_page.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include "model/menu_limits.h"
#include "widgets/controls.h"

namespace wizard {

using namespace widgets;

namespace {

const QColor kPreviewFill(105, 110, 104);
const QColor kSampleCaption(95, 199, 175);

}  // namespace

SettingsPage::SettingsPage(QWidget* frame, float twipp) : QObject(frame), twipp_(twipp) {
    const float t = twipp_;

    MakeLabel(frame, QStringLiteral("Label1(14)"),
              QStringLiteral("What orientation would you like your buttons aligned?"), 120, 360,
              3855, 255, t);

    // Nothing is selected yet: start-up selects "Vertical", and that Click
    // lays out the preview.
    auto* group = new QButtonGroup(this);
    const QString captions[2] = {QStringLiteral("Vertical"), QStringLiteral("Horizontal")};
    const float lefts[2] = {240, 1560};
    for (int i = 0; i < 2; ++i) {
        Option4[i] = new QRadioButton(captions[i], frame);
        Option4[i]->setObjectName(QStringLiteral("Option4(%1)").arg(i));
        PlaceInTwips(Option4[i], lefts[i], 720, 1215, 255, t);
        group->addButton(Option4[i], i);
        // toggled fires for code's selections too, which start-up relies on.
        connect(Option4[i], &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) ArrangePreview();
        });
    }

    new LineWidget(frame, QStringLiteral("Line1(7)"), 120, 1080, 3960, 1080, t, ShadowColor());
    new LineWidget(frame, QStringLiteral("Line1(6)"), 120, 1095, 3960, 1095, t, HighlightColor());

    MakeLabel(frame, QStringLiteral("Label1(16)"),
              QStringLiteral("What distance would you like between the buttons?"), 120, 1320, 3855,
              255, t);
    auto* gapCaption = MakeLabel(frame, QStringLiteral("Label2"), QStringLiteral("Button Gap"), 120,
                                 1680, 1215, 255, t);

    HScroll1 = new QScrollBar(Qt::Horizontal, frame);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(QStringLiteral("Button Gap"));
    // A horizontal scroll bar counts down on Right by default; the gap grows to the right.
    HScroll1->setInvertedControls(false);
    HScroll1->setRange(model::kGapMin, model::kGapMax);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    HScroll1->setValue(0);
    HScroll1->setFocusPolicy(Qt::StrongFocus);  // reachable by Tab, moved by the arrow keys
    PlaceInTwips(HScroll1, 120, 1920, 3855, 255, t);
    gapCaption->setBuddy(HScroll1);
    // valueChanged: the Finish flow lowers the gap from code and the preview
    // must follow every step.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { ArrangePreview(); });

    area_ = {120, 2280, 3855, 2055};
    Shape3 = new ShapeWidget(frame, QStringLiteral("Shape3(0)"), area_.Left, area_.Top, area_.Width,
                             area_.Height, t, kPreviewFill, SystemColor(QPalette::WindowText));
    Shape3->setAccessibleName(QStringLiteral("Button Preview"));

    // Created after the area so that they stand above it.
    for (int i = 0; i < 3; ++i) {
        samples_[i] = {240, 2400 + 240.0f * static_cast<float>(i), 855, 255};
        Label3[i] = new QLabel(QStringLiteral("Button %1").arg(i + 1), frame);
        Label3[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        Label3[i]->setTextFormat(Qt::PlainText);
        Label3[i]->setAlignment(Qt::AlignCenter);
        Label3[i]->setStyleSheet(
            QStringLiteral("QLabel { background-color: rgb(66, 91, 90); color: rgb(255, 255, 0);"
                           " border: 1px solid black; }"));
        placeSample(i);
    }

    auto* caption = MakeLabel(frame, QStringLiteral("Label1(15)"), QStringLiteral("Sample"), 3360,
                              4080, 615, 255, t);
    QPalette pal = caption->palette();
    pal.setColor(QPalette::WindowText, kSampleCaption);
    caption->setPalette(pal);
}

bool SettingsPage::verticalSelected() const { return Option4[0]->isChecked(); }

void SettingsPage::setVertical(bool vertical) { Option4[vertical ? 0 : 1]->setChecked(true); }

int SettingsPage::gap() const { return HScroll1->value(); }

void SettingsPage::setGap(int gap) { HScroll1->setValue(gap); }

void SettingsPage::placeSample(int index) {
    const Box& b = samples_[index];
    PlaceInTwips(Label3[index], b.Left, b.Top, b.Width, b.Height, twipp_);
}

void SettingsPage::ArrangePreview() {
    // Single precision throughout, each side of a comparison summed on its
    // own, so that a sample whose edge lies exactly on the area's edge stays.
    const float g = static_cast<float>(HScroll1->value());
    const float t = twipp_;
    const Box& b0 = samples_[0];
    Box& b1 = samples_[1];
    Box& b2 = samples_[2];
    bool hide1 = false;
    bool hide2 = false;

    if (Option4[0]->isChecked()) {
        b1.Top = b0.Top + b0.Height + g * t;
        b2.Top = b1.Top + b1.Height + g * t;
        b1.Left = b0.Left;
        b2.Left = b0.Left;
        const float areaBottom = area_.Top + area_.Height;
        hide2 = b2.Top + b2.Height > areaBottom;
        hide1 = b1.Top + b1.Height > areaBottom;
    } else {
        b1.Left = b0.Left + b0.Width + g * t;
        b2.Left = b1.Left + b1.Width + g * t;
        b1.Top = b0.Top;
        b2.Top = b0.Top;
        const float areaRight = area_.Left + area_.Width;
        hide2 = b2.Left + b2.Width > areaRight;
        hide1 = false;  // the second sample always fits side by side
    }

    placeSample(1);
    placeSample(2);
    Label3[2]->setHidden(hide2);
    Label3[1]->setHidden(hide1);
}

}  // namespace wizard
