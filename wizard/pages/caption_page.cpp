/*
 * Lays out explanatory labels and one line edit in the given frame, then passes the menu caption
 * in and out through that edit. The text lives in the edit alone, so there is no second copy to
 * keep in step. The page object is a Qt child of the frame and is deleted with it.
 */
#include "wizard/pages/caption_page.h"

#include <QLabel>
#include <QLineEdit>

#include "widgets/controls.h"

namespace wizard {

using namespace widgets;

CaptionPage::CaptionPage(QWidget* frame, float twipp) : QObject(frame) {
    MakeLabel(frame, QStringLiteral("Label1(2)"),
              QStringLiteral("What Caption would you like your program to have?"), 120, 360, 3855,
              255, twipp);
    MakeLabel(
        frame, QStringLiteral("Label1(3)"),
        QStringLiteral("A caption can help to identify your menu in the Windows TaskBar (without "
                       "a caption the button will be blank), and can help Users navigate back to "
                       "your menu if other screens cover it or they minimise it."),
        120, 720, 3855, 855, twipp);
    QLabel* caption = MakeLabel(frame, QStringLiteral("Label1(32)"), QStringLiteral("Menu Caption"),
                                120, 1800, 3855, 255, twipp);
    // Hidden, so nothing on screen stands directly over the box; the accessible name set below
    // says what it is for.
    caption->hide();
    Text2 = MakeControl<QLineEdit>(frame, QStringLiteral("Text2"), 120, 2040, 3855, 285, twipp);
    Text2->setAccessibleName(QStringLiteral("Menu Caption"));
    caption->setBuddy(Text2);  // a screen reader names the box by its caption
}

QString CaptionPage::caption() const { return Text2->text(); }

void CaptionPage::setCaption(const QString& caption) { Text2->setText(caption); }

}  // namespace wizard
