/*
 * Draws a monitor on the wizard's frame and lets the author choose one of five menu positions on
 * it. The radio buttons themselves hold the answer: position() reads it back from them and
 * setPosition() checks one of them. One index from 0 to 4 ties together a button, its place, its
 * text and the number handed out. The caption on the drawn screen follows the buttons through
 * their toggled signal, whether the author or setPosition() changes them.
 */
#include "wizard/pages/location_page.h"

#include <QLabel>
#include <QPalette>
#include <QRadioButton>

#include "widgets/controls.h"

namespace wizard {

using namespace widgets;

namespace {

// The order is the numbering of position() and must match optionPlace in the constructor: 3 is the
// bottom left corner in both.
const char* const kPositionTexts[5] = {"Middle of Screen", "Top Left Corner", "Top Right Corner",
                                       "Bottom Left Corner", "Bottom Right Corner"};

// Sets both roles, so the fill has this colour whichever of the two the widget paints with.
// Without the automatic fill the parent would show through.
void SetBackground(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

// The frame is the parent of the page object as well as of its controls, so Qt deletes them
// together.
LocationPage::LocationPage(QWidget* frame, float twipp) : QObject(frame) {
    MakeLabel(frame, QStringLiteral("Label1(1)"),
              QStringLiteral("Where would you like the menu to appear?"), 240, 300, 3855, 255,
              twipp);

    const QColor face(128, 128, 128);
    const QColor caseColour(66, 91, 90);
    const QColor lit(95, 199, 175);
    const QColor dark(0, 0, 0);
    // Made before the options and the caption, since Qt stacks later siblings on top.
    Shape1 = new ShapeWidget(frame, QStringLiteral("Shape1"), 480, 960, 3135, 2295, twipp, face,
                             SystemColor(QPalette::WindowText));
    struct Box {
        float left, top, width, height;
    };
    const Box parts[8] = {{3600, 720, 255, 3015}, {240, 720, 255, 3015},  {480, 720, 3135, 255},
                          {480, 3240, 3135, 495}, {1560, 3960, 975, 135}, {1680, 3720, 735, 135},
                          {1920, 3840, 255, 135}, {840, 4080, 2415, 135}};
    for (int i = 0; i < 8; ++i) {
        const Box& b = parts[i];
        Shape2[i] = new ShapeWidget(frame, QStringLiteral("Shape2(%1)").arg(i), b.left, b.top,
                                    b.width, b.height, twipp, caseColour);
    }
    struct Segment {
        float x1, y1, x2, y2;
        QColor colour;
    };
    // Light on the left and top of the case and dark on its right and bottom make it look raised.
    // The screen, lit on its right and bottom edges (480 + 3135 = 3615, 960 + 2295 = 3255), looks
    // sunken.
    const Segment lines[10] = {{480, 3255, 3600, 3255, lit},   {240, 720, 3840, 720, lit},
                               {3615, 3240, 3615, 960, lit},   {240, 720, 240, 3720, lit},
                               {840, 4080, 2640, 4080, lit},   {1560, 3960, 2280, 3960, lit},
                               {3840, 3720, 3840, 720, dark},  {240, 3720, 3840, 3720, dark},
                               {1680, 3840, 2400, 3840, dark}, {1560, 4185, 3240, 4185, dark}};
    for (int i = 0; i < 10; ++i) {
        const Segment& s = lines[i];
        Line2[i] = new LineWidget(frame, QStringLiteral("Line2(%1)").arg(i), s.x1, s.y1, s.x2, s.y2,
                                  twipp, s.colour);
    }

    // Only the selection circles show, at the middle and the corners of the
    // drawn screen; the accessible names say which place each one stands for.
    const float optionPlace[5][2] = {
        {1920, 1920}, {600, 1080}, {3240, 1080}, {600, 2880}, {3240, 2880}};
    for (int i = 0; i < 5; ++i) {
        Option1[i] =
            MakeControl<QRadioButton>(frame, QStringLiteral("Option1(%1)").arg(i),
                                      optionPlace[i][0], optionPlace[i][1], 240, 255, twipp);
        Option1[i]->setAccessibleName(QString::fromLatin1(kPositionTexts[i]));
        Option1[i]->setToolTip(QString::fromLatin1(kPositionTexts[i]));
        SetBackground(Option1[i], face);
        // A change of choice toggles two buttons, the old one off and the new one on; only the one
        // going on may write the caption.
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked) PosiLabel->setText(QString::fromLatin1(kPositionTexts[i]));
        });
    }
    PosiLabel = MakeControl<QLabel>(frame, QStringLiteral("PosiLabel"), 1080, 2400, 1935, 255,
                                    twipp, QString::fromLatin1(kPositionTexts[0]));
    PosiLabel->setAlignment(Qt::AlignCenter);
    {
        QPalette palette = PosiLabel->palette();
        palette.setColor(QPalette::Window, face);
        palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
        PosiLabel->setPalette(palette);
        PosiLabel->setAutoFillBackground(true);
    }
    // Must follow the creation of PosiLabel, because the handler writes to it at once.
    Option1[0]->setChecked(true);
    // Tab reaches the group at the option in the middle, then arrow keys move
    // around the corners.
    for (int i = 1; i < 5; ++i) QWidget::setTabOrder(Option1[i - 1], Option1[i]);
}

// Radio buttons with the same parent exclude each other, so at most one matches; with none checked
// the result is 0, the middle.
int LocationPage::position() const {
    int position = 0;
    for (int i = 0; i < 5; ++i)
        if (Option1[i]->isChecked()) position = i;
    return position;
}

// The position must be 0 to 4, as it indexes the array directly. Checking one button unchecks the
// previous one: 4 also sets the caption to "Bottom Right Corner".
void LocationPage::setPosition(int position) { Option1[position]->setChecked(true); }

}  // namespace wizard
