#include "wizard/pages/format_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

#include "model/menu_limits.h"
#include "widgets/controls.h"
#include "widgets/host.h"
#include "widgets/screen_reader_label.h"

namespace wizard {

using namespace widgets;

namespace {

const QString kColourNames[3] = {QStringLiteral("Red"), QStringLiteral("Green"),
                                 QStringLiteral("Blue")};

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, float left,
                     float top, float width, float height, float twipp) {
    return MakeControl<QGroupBox>(parent, name, left, top, width, height, twipp, caption);
}

}  // namespace

FormatPage::FormatPage(QWidget* frame, float twipp, Host& host)
    : QObject(frame), host_(host), frame_(frame) {
    const float t = twipp;

    MakeLabel(frame, QStringLiteral("Label1(29)"),
              QStringLiteral("You can fomat the accessory text that will show your default text, "
                             "as well as you button descriptions below."),
              120, 360, 3855, 495, t);

    buildColourFrame(frame, t);
    buildSizeAndStyle(frame, t);
    buildSample(frame, t);
    connectHandlers();
}

void FormatPage::buildColourFrame(QWidget* frame, float t) {
    auto* colourFrame = MakeFrame(frame, QStringLiteral("Frame4"), QStringLiteral("Text Color"),
                                  120, 840, 2415, 1815, t);
    const QString markNames[3] = {QStringLiteral("Shape4(0)"), QStringLiteral("Shape6(1)"),
                                  QStringLiteral("Shape5(2)")};
    const QColor markColours[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        const float top = 360 + 240.0f * static_cast<float>(i);
        auto* mark =
            new ShapeWidget(colourFrame, markNames[i], 120, top, 255, 255, t, markColours[i]);
        mark->setAccessibleName(kColourNames[i]);

        SlideClr[i] = new QScrollBar(Qt::Horizontal, colourFrame);
        SlideClr[i]->setObjectName(QStringLiteral("SlideClr(%1)").arg(i));
        SlideClr[i]->setAccessibleName(kColourNames[i]);
        // Right raises the value, as the slider's direction shows.
        SlideClr[i]->setInvertedControls(false);
        SlideClr[i]->setRange(0, model::kColourMax);
        SlideClr[i]->setSingleStep(5);
        SlideClr[i]->setPageStep(10);
        SlideClr[i]->setValue(0);
        SlideClr[i]->setFocusPolicy(Qt::StrongFocus);
        PlaceInTwips(SlideClr[i], 360, top, 1695, 255, t);

        // After the slider, so that the button stands above the slider's end.
        Command10[i] = new QPushButton(QStringLiteral("..."), colourFrame);
        Command10[i]->setObjectName(QStringLiteral("Command10(%1)").arg(i));
        Command10[i]->setAccessibleName(QStringLiteral("Type the %1 Value").arg(kColourNames[i]));
        // Enter presses the focused button, as Space does.
        Command10[i]->setAutoDefault(true);
        PlaceInTwips(Command10[i], 2040, top, 255, 255, t);
    }
    MakeLabel(colourFrame, QStringLiteral("Label3(3)"), QStringLiteral("Current Color"), 120, 1320,
              975, 255, t);
    Swatch = new ShapeWidget(colourFrame, QStringLiteral("Shape2(8)"), 1200, 1320, 1095, 255, t,
                             QColor(0, 0, 0), SystemColor(QPalette::WindowText));
    Swatch->setAccessibleName(QStringLiteral("Current Color"));
}

void FormatPage::buildSizeAndStyle(QWidget* frame, float t) {
    auto* sizeFrame =
        MakeFrame(frame, QStringLiteral("Frame3"), QStringLiteral("Size"), 2640, 840, 1335, 855, t);
    Combo1 = new QComboBox(sizeFrame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    widgets::LabelForScreenReaders(Combo1, QStringLiteral("Size"));
    Combo1->setEditable(false);
    Combo1->setMaxVisibleItems(8);  // a short list under the box
    PlaceInTwips(Combo1, 120, 360, 1095, 315, t);

    auto* styleFrame = MakeFrame(frame, QStringLiteral("Frame2"), QStringLiteral("Style"), 2640,
                                 1800, 1335, 1335, t);
    const QString styles[4] = {QStringLiteral("Normal"), QStringLiteral("Bold"),
                               QStringLiteral("Italic"), QStringLiteral("Both")};
    for (int i = 0; i < 4; ++i) {
        oStyle[i] = new QRadioButton(styles[i], styleFrame);
        oStyle[i]->setObjectName(QStringLiteral("oStyle(%1)").arg(i));
        PlaceInTwips(oStyle[i], 120, 240 + 240.0f * static_cast<float>(i), 1095, 255, t);
    }
    oStyle[0]->setChecked(true);  // as designed; the sample is regular already

    Check2 = new QCheckBox(QStringLiteral("Underline Text"), frame);
    Check2->setObjectName(QStringLiteral("Check2"));
    PlaceInTwips(Check2, 120, 2820, 2415, 255, t);
}

void FormatPage::buildSample(QWidget* frame, float t) {
    auto* sampleFrame = MakeFrame(frame, QStringLiteral("Frame1"), QStringLiteral("Sample"), 120,
                                  3240, 3855, 1095, t);
    Label4 = MakeLabel(sampleFrame, QStringLiteral("Label4"), QStringLiteral("Sample Text"), 120,
                       240, 3615, 735, t);
    QFont sampleFont(QStringLiteral("Arial"));
    sampleFont.setPointSizeF(8.25);
    // At its own width: the window font's narrowing is for the window
    // font's stand-in, and the sample shows the menu's face.
    sampleFont.setStretch(QFont::Unstretched);
    sampleFont.setBold(false);
    sampleFont.setItalic(false);
    sampleFont.setUnderline(false);
    Label4->setFont(sampleFont);
    // The sample is in the author's colour, black at first, on the window's
    // ground: under a palette whose text is not black (a dark one) it stands
    // on the style's standard ground instead, on which black reads.
    if ((SystemColor(QPalette::WindowText).rgb() & 0xFFFFFF) != 0) {
        QPalette ground = Label4->palette();
        ground.setColor(QPalette::Window,
                        Label4->style()->standardPalette().color(QPalette::Window));
        Label4->setPalette(ground);
        Label4->setAutoFillBackground(true);
    }
}

void FormatPage::connectHandlers() {
    // The handlers are attached once the designed values stand, so that
    // building the page raises none of them. Each uses a signal that fires
    // for code's changes as well as the user's.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        QFont f = Label4->font();
        f.setPointSizeF(Combo1->itemText(index).toDouble());
        Label4->setFont(f);
    });
    for (int i = 0; i < 4; ++i) {
        connect(oStyle[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (!checked) return;
            QFont f = Label4->font();
            f.setBold(i == 1 || i == 3);
            f.setItalic(i == 2 || i == 3);
            Label4->setFont(f);
        });
    }
    connect(Check2, &QCheckBox::toggled, this, [this](bool ticked) {
        QFont f = Label4->font();
        f.setUnderline(ticked);
        Label4->setFont(f);
    });
    for (int i = 0; i < 3; ++i) {
        connect(SlideClr[i], &QScrollBar::valueChanged, this, [this] {
            const QColor c(SlideClr[0]->value(), SlideClr[1]->value(), SlideClr[2]->value());
            Swatch->setFillColor(c);
            QPalette pal = Label4->palette();
            pal.setColor(QPalette::WindowText, c);
            Label4->setPalette(pal);
        });
        connect(Command10[i], &QPushButton::clicked, this, [this, i] { askColourValue(i); });
    }
}

void FormatPage::FillSizes() {
    // Adding to an empty list selects its first entry; keep that quiet so
    // that the one Click raised is the one for "10".
    {
        const QSignalBlocker quiet(Combo1);
        for (int size = model::kFontSizeOfferedMin; size <= model::kFontSizeOfferedMax; ++size)
            Combo1->addItem(QString::number(size));
        Combo1->setCurrentIndex(-1);
    }
    Combo1->setCurrentIndex(6);
}

// The size is set in points, but a font is shown at a whole number of
// pixels: at 96 dots per inch 10 points are 13 pixels. The size reported is
// the one shown, the pixel size converted back to points (9.75 for 10), in
// single precision, so that the menu shows the accessory text as the sample
// shows it. Without a font to show it in (none installed) the pixel size
// comes back as -1, which no menu can show: the size chosen in the list, the
// one the sample was asked for, stands in.
namespace {
float ShownPointSize(int pixels, int dpi, float chosen) {
    const float points = static_cast<float>(pixels) * 72.0f / static_cast<float>(dpi);
    return pixels > 0 && dpi > 0 && std::isfinite(points) ? points : chosen;
}
}  // namespace

float FormatPage::shownSizeFor(float points) const {
    QFont font(Label4->font(), Label4);  // at the label's resolution
    const int dpi = Label4->logicalDpiY();
    const QFontInfo info(font);
    if (info.pixelSize() > 0 && QFontDatabase::isScalable(info.family(), info.styleName()) &&
        dpi > 0) {
        // As the toolkit turns a point size into pixels: to a hundredth,
        // then to the whole pixel the font is shown at.
        const double pixels = std::floor(points * dpi / 72.0 * 100.0 + 0.5) / 100.0;
        return ShownPointSize(static_cast<int>(std::lround(pixels)), dpi, points);
    }
    // A face of fixed sizes, or none at all: the font says what it shows.
    font.setPointSizeF(points);
    return ShownPointSize(QFontInfo(font).pixelSize(), dpi, points);
}

model::TextFormat FormatPage::textFormat() const {
    model::TextFormat format;
    const QFont font = Label4->font();
    format.FontSize = ShownPointSize(Label4->fontInfo().pixelSize(), Label4->logicalDpiY(),
                                     static_cast<float>(font.pointSizeF()));
    if (readSize_ && Combo1->currentIndex() == readSize_->index) format.FontSize = readSize_->size;
    format.Bold = font.bold();
    format.Italic = font.italic();
    format.Underline = font.underline();
    format.Red = static_cast<std::int16_t>(SlideClr[0]->value());
    format.Green = static_cast<std::int16_t>(SlideClr[1]->value());
    format.Blue = static_cast<std::int16_t>(SlideClr[2]->value());
    return format;
}

void FormatPage::askColourValue(int index) {
    const QString answer = host_.inputBox(
        frame_->window(),
        QStringLiteral("Please enter the ") + kColourNames[index] +
            QStringLiteral(" color value (a integer value between 0 and 255)."),
        QStringLiteral("Set Color Value"), QString::number(SlideClr[index]->value()));
    if (answer.isEmpty()) return;  // cancelled, or nothing typed

    bool isNumber = false;
    const double number = QLocale().toDouble(answer, &isNumber);
    if (isNumber && number > -1.0 && number < 256.0) {
        // Halves to even (the default rounding mode). An answer just above -1
        // or from 255.5 on passes the test but rounds outside the slider's
        // range: it is refused like any other out-of-range answer.
        const double value = std::nearbyint(number);
        if (value >= 0.0 && value <= 255.0) {
            SlideClr[index]->setValue(static_cast<int>(value));
            return;
        }
    }
    host_.messageBox(frame_->window(), QStringLiteral("Entered number must be between 0 and 255."),
                     kProgramTitle, MsgButtons::Ok, MsgIcon::None);
}

// The entry of the size list whose sample reports `size`, or failing that
// the nearest: the file holds the size as the sample reported it (9.75 for
// 10 points at 96 dots per inch), which need not be a whole number.
int FormatPage::sizeIndexFor(float size) const {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < Combo1->count(); ++i) {
        const float shown = shownSizeFor(Combo1->itemText(i).toFloat());
        const float distance = std::fabs(shown - size);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void FormatPage::setTextFormat(const model::TextFormat& format) {
    readSize_.reset();
    const int index = sizeIndexFor(format.FontSize);
    Combo1->setCurrentIndex(index);
    readSize_ = ReadSize{index, format.FontSize};
    const bool bold = format.Bold;
    const bool italic = format.Italic;
    oStyle[bold && italic ? 3 : bold ? 1 : italic ? 2 : 0]->setChecked(true);
    Check2->setChecked(format.Underline);
    const std::int16_t colour[3] = {format.Red, format.Green, format.Blue};
    for (int i = 0; i < 3; ++i) SlideClr[i]->setValue(colour[i]);
}

}  // namespace wizard
