#include "wizard/pages/finishing_page.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "model/ini_name.h"
#include "model/menu_limits.h"
#include "model/windows_name.h"
#include "widgets/controls.h"
#include "widgets/host.h"
#include "wizard/controls/highlight_strip.h"
#include "wizard/mnemonic_press.h"

namespace wizard {

using namespace widgets;

FinishingPage::FinishingPage(QWidget* frame, float twipp, Host& host, QWidget* window)
    : QObject(frame), host_(host), window_(window) {
    MakeLabel(
        frame, QStringLiteral("Label1(28)"),
        QStringLiteral("Congratulations! The Plinthar Graphic Setup Wizard has now collected all "
                       "the information it requires to set up your menu. Click \"Finish\" to save "
                       "your menu now."),
        120, 360, 3855, 855, twipp);
    QLabel* caption = MakeLabel(frame, QStringLiteral("Label1(25)"), QStringLiteral("INI Filename"),
                                120, 1320, 3855, 255, twipp);
    Text9 = MakeControl<QLineEdit>(frame, QStringLiteral("Text9"), 120, 1560, 3855, 285, twipp);
    Text9->setText(QString::fromUtf8(model::kDefaultDefinitionName.data(),
                                     static_cast<qsizetype>(model::kDefaultDefinitionName.size())));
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

    Text9->installEventFilter(this);
    Command7->installEventFilter(this);
    FocusOnMnemonic(Command7);
    connect(Command7, &QPushButton::clicked, this, &FinishingPage::finishClicked);
}

QString FinishingPage::iniName() const { return Text9->text(); }

void FinishingPage::setIniName(const QString& name) { Text9->setText(name); }

void FinishingPage::focusFinish() { Command7->setFocus(Qt::OtherFocusReason); }

bool FinishingPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text9 && event->type() == QEvent::FocusOut) {
        // Only a move to another control of this window counts: a message box
        // or another window taking the activation does not, or the check's own
        // question would run the check again.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const int asked = nameQuestions_;
            onText9LostFocus();
            noteNameCheck(reason, nameQuestions_ != asked);
        }
    }
    if (finishFilter(watched, event)) return true;
    return QObject::eventFilter(watched, event);
}

void FinishingPage::onText9LostFocus() {
    if (checkingName_) return;
    checkingName_ = true;
    const std::string checked = model::CheckIniName(Text9->text().toStdString(), [this] {
        ++nameQuestions_;
        return host_.messageBox(window_, QString::fromUtf8(model::kIniNameQuestion), kProgramTitle,
                                MsgButtons::YesNo, MsgIcon::None) == MsgAnswer::Yes;
    });
    Text9->setText(QString::fromStdString(checked));
    // A name that matches the mask may still be one that Windows, where the
    // menu runs, cannot hold ("plin*.ini"). Finish refuses it with its own
    // message, so the author hears of it here only when not on the way there.
    const std::string problem = checked.empty() ? std::string() : model::MenuNameProblem(checked);
    if (!problem.empty() && window_->focusWidget() != Command7) {
        host_.messageBox(window_,
                         QString::fromStdString(problem) +
                             QStringLiteral("\rPlease enter another name for the menu file."),
                         kProgramTitle, MsgButtons::Ok, MsgIcon::None);
    }
    checkingName_ = false;
}

void FinishingPage::noteNameCheck(Qt::FocusReason reason, bool asked) {
    // The window's own focus widget: while the question's box was open, and
    // until the window is active again, the application's focus lies elsewhere.
    if (!asked || reason != Qt::MouseFocusReason || window_->focusWidget() != Command7) return;
    finishOnPress_ = true;
    // Only the press under way may use it; should it never arrive, a later
    // press is an ordinary one.
    QTimer::singleShot(0, this, [this] { finishOnPress_ = false; });
}

bool FinishingPage::finishFilter(QObject* watched, QEvent* event) {
    if (watched != Command7 || event->type() != QEvent::MouseButtonPress || !finishOnPress_)
        return false;
    finishOnPress_ = false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    // Taken here, the press never puts the button down, so a release that
    // does arrive afterwards cannot click it a second time.
    emit finishClicked();
    return true;
}

}  // namespace wizard
