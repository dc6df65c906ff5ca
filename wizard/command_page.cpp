/*
 * Builds the page on which the user picks what a menu button's command does: six action choices, a
 * command line edit and a choice between two targets, all laid out in twips inside a given frame.
 * Two constant tables hold the rows' positions and captions, and one helper turns each row into a
 * radio button. The constructor creates the widgets, sets the starting choices and only then
 * connects the signals, which pass a button's index on to the page's handlers.
 */
#include "wizard/command_page.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "wizard/controls.h"
#include "wizard/host.h"

namespace wizard {

namespace {

// One radio button's row, in twips, with top measured from its parent's upper edge. Left and width
// are the same for a whole group, so they are passed to MakeOption instead.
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

// The parent decides more than position: radio buttons under one parent exclude each other, so it
// also sets which group the option joins.
QRadioButton* MakeOption(QWidget* parent, const QString& name, const OptionDesign& d, float left,
                         float width, float twipp) {
    auto* option = new QRadioButton(QString::fromUtf8(d.caption), parent);
    option->setObjectName(name);
    PlaceInTwips(option, left, d.top, width, d.height, twipp);
    return option;
}

}  // namespace

// The frame owns the page as well as the widgets, so deleting the frame ends them all, and the
// page must not outlive it.
CommandPage::CommandPage(QWidget* frame, WizardState& state, Host& host, QWidget* window)
    : QObject(frame), state_(state), host_(host), window_(window) {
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
        Option5[i] = MakeOption(frame, QStringLiteral("Option5(%1)").arg(i), kActions[i], 120, 3855,
                                twipp);

    // Indented under the last action: 360 + 3615 ends at 3975, the same right edge as the options'
    // 120 + 3855.
    Text4 = new QLineEdit(frame);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setAccessibleName(QStringLiteral("Command"));
    PlaceInTwips(Text4, 360, 3285, 3615, 285, twipp);

    new LineWidget(frame, QStringLiteral("Line1(4)"), 120, 3735, 3960, 3735, twipp, ShadowColor());
    new LineWidget(frame, QStringLiteral("Line1(5)"), 120, 3750, 3960, 3750, twipp,
                   HighlightColor());

    // A container of its own keeps the two targets apart from the actions.
    auto* picture1 = new QWidget(frame);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setAccessibleName(QStringLiteral("Command Target"));
    // Just high enough for both targets, whose tops count from this container: the second ends at
    // 240 + 255 = 495.
    PlaceInTwips(picture1, 120, 3840, 3855, 495, twipp);
    for (int i = 0; i < 2; ++i)
        Option6[i] = MakeOption(picture1, QStringLiteral("Option6(%1)").arg(i), kTargets[i], 0,
                                3615, twipp);

    // Design state, set before the handlers are attached.
    Option5[5]->setChecked(true);
    Option6[0]->setChecked(true);
    Timer2.setInterval(0);

    for (int i = 0; i < 6; ++i)
        connect(Option5[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of choice toggles two buttons, the one switched off as well; this test lets
            // through only the newly checked one.
            if (on) onAction(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(Option6[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) onTarget(i);
        });
    connect(&Timer2, &QTimer::timeout, this, &CommandPage::onBlink);
}

// The handlers come with the next commit; until then the page keeps its
// design state.
void CommandPage::onAction(int) {}
void CommandPage::onTarget(int) {}
void CommandPage::onBlink() {}

}  // namespace wizard
