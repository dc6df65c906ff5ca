#include "wizard/pages/finishing_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/controls.h"
#include "wizard/highlight_strip.h"

namespace wizard {

FinishingPage::FinishingPage(QWidget* frame, float twipp) : QObject(frame) {
    MakeLabel(
        frame, QStringLiteral("Label1(28)"),
        QStringLiteral("Congratulations! The Plinthar Graphic Setup Wizard has now collected all "
                       "the information it requires to set up your menu. Click \"Finish\" to save "
                       "your menu now."),
        120, 360, 3855, 855, twipp);
    QLabel* caption = MakeLabel(frame, QStringLiteral("Label1(25)"), QStringLiteral("INI Filename"),
                                120, 1320, 3855, 255, twipp);
    Text9 = MakeControl<QLineEdit>(frame, QStringLiteral("Text9"), 120, 1560, 3855, 285, twipp);
    Text9->setText(QStringLiteral("plinthr.ini"));
    Text9->setAccessibleName(QStringLiteral("INI Filename"));
    caption->setBuddy(Text9);  // a screen reader names the box by its caption
    Command7 = MakeControl<QPushButton>(frame, QStringLiteral("Command7"), 2760, 2040, 1215, 375,
                                        twipp, QStringLiteral("&Finish"));
    Command7->setAutoDefault(true);
    new LineWidget(frame, QStringLiteral("Line1(10)"), 120, 2520, 3960, 2520, twipp, ShadowColor());
    new LineWidget(frame, QStringLiteral("Line1(11)"), 120, 2535, 3960, 2535, twipp,
                   HighlightColor());
    HLBack = new HighlightStrip(frame, QStringLiteral("HLBack(1)"), 120, 2640, 3855, 255, 3825, 255,
                                twipp, QStringLiteral("Please note:"), true);
    MakeLabel(
        frame, QStringLiteral("Label1(24)"),
        QStringLiteral("The Setup Wizard will place your buttons and descriptive text "
                       "automatically. If you would like to move these elements, then simply "
                       "open the INI file in the INI programmer. The INI programmer "
                       "(PlinProg.exe) will allow you to place elements on the background in an "
                       "interactive, dynamic environment."),
        120, 2895, 3855, 1455, twipp);
}

}  // namespace wizard
