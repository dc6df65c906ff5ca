// A second start-up reference: the wizard's first window as stock Qt widgets,
// and nothing else. The same size, the same stand-in font, the Welcome
// page's texts, the banner's place, the frame and the three buttons, laid out
// in the wizard's twips at 96 dots per inch (15 twips a pixel); none of the
// wizard's code. What it costs over minimal_window is what showing that
// content costs any Qt program, so the wizard's first frame against this one
// is what the wizard adds of its own.
//
//   welcome_window [--exit-after-expose]

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include "quit_on_expose.h"

namespace {

// Twips to pixels at 96 dots per inch.
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QLabel* Label(QWidget* parent, const QString& text, QRect place, bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(wrap);
    label->setGeometry(place);
    return label;
}

QFrame* Rule(QWidget* parent, QRect place) {
    auto* rule = new QFrame(parent);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rule->setGeometry(place);
    return rule;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("sans-serif")});
    font.setPointSizeF(8.25);
    font.setStretch(96);
    QApplication::setFont(font);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Setup Wizard - Step 0 of 12"));
    window.resize(Twips(0, 0, 3720 + 1215 + 240, 5295).size());

    auto* banner = new QLabel(&window);
    banner->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    banner->setGeometry(Twips(0, 0, 705, 5310));
    QPixmap ground(43, 350);
    ground.fill(QColor(74, 46, 22));
    banner->setPixmap(ground);

    auto* frame = new QGroupBox(QStringLiteral("Welcome"), &window);
    frame->setGeometry(Twips(840, 120, 4095, 4455));
    Label(frame,
          QStringLiteral("This wizard will help you create your menu in Plinthar Graphic quickly "
                         "and easily."),
          Twips(120, 480, 3855, 495), true);
    QLabel* strip = Label(frame, QStringLiteral("To begin setting up your menu, click next..."),
                          Twips(120, 1200, 3855, 255), false);
    strip->setAutoFillBackground(true);
    QPalette yellow = strip->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    strip->setPalette(yellow);
    Rule(frame, Twips(120, 2865, 3840, 45));
    QLabel* note = Label(frame, QStringLiteral("Please note:"), Twips(120, 3000, 3855, 255), false);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    Label(frame,
          QStringLiteral("In order to complete the setup of your menu, you must specify a bitmap "
                         "for your menu background, as well as an image for each button you use. "
                         "You may wish to prepare your images before proceeding with this Wizard."),
          Twips(120, 3240, 3855, 1095), true);

    Rule(&window, Twips(840, 4665, 4080, 45));
    auto* back = new QPushButton(QStringLiteral("< &Back"), &window);
    back->setGeometry(Twips(960, 4800, 1215, 375));
    back->setEnabled(false);
    (new QPushButton(QStringLiteral("&Next >"), &window))
        ->setGeometry(Twips(2280, 4800, 1215, 375));
    (new QPushButton(QStringLiteral("&Cancel"), &window))
        ->setGeometry(Twips(3720, 4800, 1215, 375));
    window.show();

    bench::QuitOnExpose quit(argc, argv, window);
    return app.exec();
}
