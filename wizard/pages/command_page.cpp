#include "wizard/pages/command_page.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "model/command_text.h"
#include "widgets/controls.h"
#include "widgets/host.h"
#include "wizard/controls/file_lists.h"
#include "wizard/pages/get_file.h"

namespace wizard {

using namespace widgets;

namespace {

// Place and caption of one option button. The top is in twips and counts from the button's own
// parent: the second target has 240 inside a container placed at 3840, so it stands at 4080 in the
// frame.
struct OptionDesign {
    float top;
    float height;
    const char* caption;
};

// Option5(i) stands for ActionKind i.
constexpr OptionDesign kActions[6] = {
    {1440, 255, "Start a Program, or Open a document."},
    {1740, 255, "Open a Directory in MS Explorer."},
    {2040, 255, "Open an Internet Site in the User's Browser."},
    {2340, 255, "Create an Exit button."},
    {2640, 315, "Open another Plinthar Menu (a sub-menu)."},
    {2985, 255, "Use the command I specify below:"},
};

// Option6(i) stands for CommandTarget i.
constexpr OptionDesign kTargets[2] = {
    {0, 255, "My command target will be on the CD."},
    {240, 255, "My command target will be on \"C:\" drive."},
};

const QColor kRed(255, 0, 0);

constexpr int kBlinkInterval = 100;  // ms

// The example in the prompt and the default answer: full addresses with
// scheme, host and page, on a domain reserved for examples.
const QString kExampleAddress = QStringLiteral("http://www.example.com/index.html");

// The palette is a copy, so the changed one has to be set back on the widget; its other roles keep
// their colours.
void SetTextColor(QWidget* widget, QPalette::ColorRole role, QColor color) {
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const OptionDesign& d, float left,
                         float width, float twipp) {
    auto* option = new QRadioButton(QString::fromUtf8(d.caption), parent);
    option->setObjectName(name);
    PlaceInTwips(option, left, d.top, width, d.height, twipp);
    return option;
}

}  // namespace

CommandPage::CommandPage(QWidget* frame, Host& host, QWidget* window)
    : QObject(frame), host_(host), window_(window) {
    const float twipp = host_.twipsPerPixel();

    MakeLabel(frame, QStringLiteral("Label1(4)"),
              QStringLiteral("To create your command simply click what you want to do from the "
                             "list. Plinthar will  automatically create your command for you."),
              120, 300, 3855, 675, twipp);
    new LineWidget(frame, QStringLiteral("Line1(3)"), 120, 1020, 3960, 1020, twipp, ShadowColor());
    new LineWidget(frame, QStringLiteral("Line1(2)"), 120, 1035, 3960, 1035, twipp,
                   HighlightColor());
    MakeLabel(frame, QStringLiteral("Label1(33)"), QStringLiteral("I Want to:"), 120, 1140, 3135,
              255, twipp);

    // Siblings in the frame: the six actions form one choice group.
    for (int i = 0; i < 6; ++i)
        Option5[i] =
            MakeOption(frame, QStringLiteral("Option5(%1)").arg(i), kActions[i], 120, 3855, twipp);

    Text4 = MakeControl<QLineEdit>(frame, QStringLiteral("Text4"), 360, 3285, 3615, 285, twipp);
    Text4->setAccessibleName(QStringLiteral("Command"));

    new LineWidget(frame, QStringLiteral("Line1(4)"), 120, 3735, 3960, 3735, twipp, ShadowColor());
    new LineWidget(frame, QStringLiteral("Line1(5)"), 120, 3750, 3960, 3750, twipp,
                   HighlightColor());

    // A container of its own keeps the two targets apart from the actions.
    auto* picture1 = new QWidget(frame);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setAccessibleName(QStringLiteral("Command Target"));
    PlaceInTwips(picture1, 120, 3840, 3855, 495, twipp);
    for (int i = 0; i < 2; ++i)
        Option6[i] =
            MakeOption(picture1, QStringLiteral("Option6(%1)").arg(i), kTargets[i], 0, 3615, twipp);

    // Each choice in a group of its own: left to themselves, option buttons
    // count every option button inside their container as one group for
    // the Tab key, the targets in Picture1 included, which then drop out of
    // the Tab chain whenever an action has the focus.
    auto* actions = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) actions->addButton(Option5[i], i);
    auto* targets = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) targets->addButton(Option6[i], i);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));

    // Design state, set before the handlers are attached.
    Option5[5]->setChecked(true);
    Option6[0]->setChecked(true);
    Timer2->setInterval(0);

    for (int i = 0; i < 6; ++i)
        connect(Option5[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) onAction(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(Option6[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) onTarget(i);
        });
    connect(Timer2, &QTimer::timeout, this, &CommandPage::onBlink);
}

model::CommandTarget CommandPage::target() const {
    // One of the two is checked from construction on and the group is exclusive, so the first
    // button alone decides.
    return Option6[0]->isChecked() ? model::CommandTarget::OnCD : model::CommandTarget::OnDriveC;
}

// Every path for the other five actions ends with the own-command option selected again. That is
// also what lets the author pick the same action twice running, since toggled fires only on a
// change.
void CommandPage::onAction(int index) {
    const auto kind = static_cast<model::ActionKind>(index);
    if (kind == model::ActionKind::OwnCommand) return;  // the author edits Text4 by hand
    QWidget* owner = window_ ? window_ : Text4->window();
    const std::optional<QString> command = composeFor(kind, owner);
    // No value means cancelled and leaves the text box alone; an empty string is a real command
    // and goes on to showComposed.
    if (!command) return cancelPath();
    showComposed(*command, owner);
}

std::optional<GetFile::Answer> CommandPage::runDialog(GetFile::Use use, QWidget* owner) {
    // A fresh dialog for every use: nothing an earlier use changed survives.
    GetFile dialog(host_, owner);
    dialog.prepare(use);
    if (use == GetFile::Use::SubMenu) {
        // Let the dialog's lists settle; the author's input waits for the
        // dialog itself.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (dialog.listedFiles() == 0)
            host_.messageBox(owner,
                             QStringLiteral("No INI Files found in Current Directory\r"
                                            "Please type the INI name and remember to\r"
                                            "Include it with the program."),
                             kProgramTitle, MsgButtons::Ok, MsgIcon::None);
    }
    GetFile::Answer answer = dialog.showModal();
    if (answer.GetCancel) return {};
    return answer;
}

std::optional<QString> CommandPage::composeFor(model::ActionKind kind, QWidget* owner) {
    using model::ActionKind;
    const auto u8 = [](const QString& s) { return s.toStdString(); };
    const auto compose = [&](const QString& path, const QString& file, const QString& url) {
        return QString::fromStdString(
            model::ComposeCommand(kind, u8(path), u8(file), u8(url), target()));
    };
    switch (kind) {
        case ActionKind::StartProgram: {
            const auto answer = runDialog(GetFile::Use::File, owner);
            if (!answer || answer->GF_FileN.isEmpty()) return {};
            return compose(answer->GF_Path, answer->GF_FileN, {});
        }
        case ActionKind::OpenDirectory: {
            // The name box was hidden: only the directory counts.
            const auto answer = runDialog(GetFile::Use::Directory, owner);
            if (!answer) return {};
            return compose(answer->GF_Path, {}, {});
        }
        case ActionKind::OpenInternetSite: {
            const QString answer = host_.inputBox(
                owner,
                QStringLiteral("Type the internet address you wish to enter. Please enter the "
                               "full address, including page. E.G.:\r\r") +
                    kExampleAddress,
                QStringLiteral("Open Internet Address"), kExampleAddress);
            if (answer.isEmpty()) return {};  // also a cancelled box
            return compose({}, {}, answer);
        }
        case ActionKind::ExitButton:
            return QString();
        case ActionKind::OpenSubMenu: {
            const auto answer = runDialog(GetFile::Use::SubMenu, owner);
            if (!answer || answer->GF_FileN.isEmpty()) return {};
            return compose({}, answer->GF_FileN, {});
        }
        case ActionKind::OwnCommand:
            break;
    }
    return {};
}

void CommandPage::showComposed(const QString& command, QWidget* owner) {
    Text4->setText(command);
    Option5[5]->setChecked(true);
    SetTextColor(Text4, QPalette::Text, kRed);
    SetTextColor(Option5[5], QPalette::WindowText, kRed);
    SetTextColor(Option5[5], QPalette::ButtonText, kRed);
    host_.messageBox(owner,
                     QStringLiteral("Plinthar Setup Wizard has created your\rcommand.\r\r"
                                    "Please note that this command will be blank\r"
                                    "if you chose to create an Exit button."),
                     kProgramTitle, MsgButtons::Ok, MsgIcon::None);
    // Back to the palette's own pairs: a box's text on its base, a
    // caption's on the window.
    SetTextColor(Text4, QPalette::Text, SystemColor(QPalette::Text));
    SetTextColor(Option5[5], QPalette::WindowText, SystemColor(QPalette::WindowText));
    SetTextColor(Option5[5], QPalette::ButtonText, SystemColor(QPalette::ButtonText));
    // Restarting a blink under way keeps its counter: it still ends at four.
    Timer2->start(kBlinkInterval);
}

// The box keeps its earlier command, since onAction returns at once for this option.
void CommandPage::cancelPath() { Option5[5]->setChecked(true); }

// Works on whatever the box holds, typed or composed. When the switch is refused the text stays as
// it was, so option and text may disagree; the next composed command follows the option.
void CommandPage::onTarget(int index) {
    const auto result = model::SwitchCommandTarget(Text4->text().toStdString(),
                                                   static_cast<model::CommandTarget>(index));
    if (result) {
        Text4->setText(QString::fromStdString(*result));
        return;
    }
    // The selection stays where the author put it.
    host_.messageBox(window_ ? window_ : Text4->window(),
                     QString::fromUtf8(model::kSwitchRefusedMessage), kProgramTitle, MsgButtons::Ok,
                     MsgIcon::None);
}

void CommandPage::onBlink() {
    ++blink_;
    switch (blink_) {
        case 1:
        case 3:
            SetTextColor(Text4, QPalette::Text, kRed);
            break;
        case 2:
            SetTextColor(Text4, QPalette::Text, SystemColor(QPalette::Text));
            break;
        case 4:
            SetTextColor(Text4, QPalette::Text, SystemColor(QPalette::Text));
            blink_ = 0;
            Timer2->stop();
            Timer2->setInterval(0);
            break;
        default:
            break;
    }
}

QString CommandPage::command() const { return Text4->text(); }

// Replaces the text only: neither option group moves, no message appears and no blink starts.
void CommandPage::setCommand(const QString& command) { Text4->setText(command); }

}  // namespace wizard
