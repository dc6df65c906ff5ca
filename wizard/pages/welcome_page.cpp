#include "wizard/pages/welcome_page.h"

#include <QFont>
#include <QLabel>

#include "widgets/controls.h"
#include "wizard/controls/highlight_strip.h"

namespace wizard {

using namespace widgets;

WelcomePage::WelcomePage(QWidget* frame, float twipp) : QObject(frame) {
    MakeLabel(frame, QStringLiteral("Label1(30)"),
              QStringLiteral("This wizard will help you create your menu in "
                             "Plinthar Graphic quickly and easily."),
              120, 480, 3855, 495, twipp);
    HLBack = new HighlightStrip(
        frame, QStringLiteral("HLBack(0)"), 120, 1200, 3855, 255, 3825, 255, twipp,
        QStringLiteral("To begin setting up your menu, click next..."), false);
    new LineWidget(frame, QStringLiteral("Line1(8)"), 120, 2880, 3960, 2880, twipp, ShadowColor());
    new LineWidget(frame, QStringLiteral("Line1(9)"), 120, 2895, 3960, 2895, twipp,
                   HighlightColor());
    QLabel* note = MakeLabel(frame, QStringLiteral("Label1(5)"), QStringLiteral("Please note:"),
                             120, 3000, 3855, 255, twipp);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    MakeLabel(
        frame, QStringLiteral("Label1(27)"),
        QStringLiteral("In order to complete the setup of your menu, you must specify a bitmap "
                       "for your menu background, as well as an image for each button you use. "
                       "You may wish to prepare your images before proceeding with this Wizard."),
        120, 3240, 3855, 1095, twipp);
}

}  // namespace wizard
