// The command page through its controls: the actions with the file location
// dialog and the input box, the confirmation and the red text, the blink, and
// the target switch.
#include "wizard/pages/command_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <optional>
#include <ostream>

#include "support/named.h"
#include "widgets/controls.h"
#include "wizard/controls/file_lists.h"
#include "wizard/pages/get_file.h"
#include "wizard/support/file_dialog_fixture.h"

using test_support::Indexed;
using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

// The tests compare these messages whole, carriage returns included, so a change of wording or of
// a line break in the page has to be made here too.
const QString kConfirmation = QStringLiteral(
    "Plinthar Setup Wizard has created your\rcommand.\r\rPlease note that this command will be "
    "blank\rif you chose to create an Exit button.");
// SubMenuWithoutMenusWarnsFirstThenTakesATypedName also uses this text to tell the warning from
// the confirmation that follows it, so the two must stay different.
const QString kNoIniFiles = QStringLiteral(
    "No INI Files found in Current Directory\rPlease type the INI name and remember to\r"
    "Include it with the program.");
const QString kRefused = QStringLiteral("Could not change Command:\rUnrecognised Command");
const QColor kRed(255, 0, 0);

// The comparison is exact, letter case included. For a name that is not in the list the result is
// -1, which PickOk passes on unchecked; its look at Text1 afterwards is what notices the failure.
int IndexOf(const FileList* list, const QString& name) {
    for (int i = 0; i < list->listCount(); ++i)
        if (list->listItem(i) == name) return i;
    return -1;
}

// Reads the colour from the palette, so a check needs no painting and can be made straight after a
// tick or from inside a message handler.
QColor TextColor(const QLineEdit* box) { return box->palette().color(QPalette::Text); }
// The normal colour is asked of the system palette and not fixed as black, so the checks hold
// under a dark theme as well.
QColor WindowText() { return SystemColor(QPalette::WindowText); }

// Puts a real page into a shown window and works it by clicks. Controls are found by object name:
// Option5(n) runs action n, Option6(n) chooses the target, Text4 holds the command and Timer2
// drives the blink. Renaming one of them in the page breaks the tests that look it up.
class CommandPageTest : public FileDialogFixture {
  protected:
    CommandPageTest() {
        window.resize(500, 420);
        frame = new QWidget(&window);
        frame->setGeometry(0, 0, 300, 320);
        page = new CommandPage(frame, host, &window);
        // The page is built before this call because Qt shows, together with a window, the
        // children it already has; children added to a visible window stay hidden until they are
        // shown themselves.
        window.show();
    }

    // The author's click on an option button.
    static void Click(QRadioButton* option) {
        // Without a position QTest clicks the centre, which on a button wider than its caption can
        // lie outside the part that takes clicks. Six pixels from the left, at half height, falls
        // on the round indicator.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }

    // Clicks action `index`; `act` works the dialog that it shows.
    void RunAction(int index, std::function<void(GetFile&)> act) {
        // The handler has to be armed before the click: the dialog is opened and worked within the
        // click, and callers check the resulting command as soon as this returns.
        OnNextDialog(std::move(act));
        Click(Named<QRadioButton>(*frame, Indexed("Option5", index)));
    }

    // Sets up a target without setting off the rewriting or refusal that the switch tests are
    // about. The value of the enum is also the index of the Option6 button: 0 for the CD, 1 for
    // drive C. The text found in the box is put back unchanged, even where it would not suit the
    // new target.
    void ChooseTarget(model::CommandTarget target) {
        const QString kept = Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text();
        Named<QLineEdit>(*frame, QStringLiteral("Text4"))
            ->clear();  // an empty command switches without a word
        Click(Named<QRadioButton>(*frame, Indexed("Option6", static_cast<int>(target))));
        Named<QLineEdit>(*frame, QStringLiteral("Text4"))->setText(kept);
    }

    void Tick() {
        // Raises the timer's signal by hand, so that a test can step through the blink without
        // waiting. The direct connection makes the page react before the call returns. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QMetaObject::invokeMethod(Named<QTimer>(*frame, QStringLiteral("Timer2")),
                                              "timeout", Qt::DirectConnection));
    }

    // Owns the whole tree: its destructor deletes the frame, and the frame deletes the page. As a
    // member of the derived class it goes before the base fixture does, so the page is gone before
    // anything it was given from there.
    QWidget window;
    QWidget* frame = nullptr;
    CommandPage* page = nullptr;  // owned by the frame
};

// --- the actions that use the dialog -------------------------------------

void PickOk(GetFile& d, const QString& name) {
    // Selects by row, as the list offers no selection by name, and leaves it to the dialog to
    // carry the name over to the name box.
    Named<FileList>(d, QStringLiteral("File1"))
        ->setListIndex(IndexOf(Named<FileList>(d, QStringLiteral("File1")), name));
    // Proves that the selection reached the box before OK is pressed. If the name was missing from
    // the list, the function returns here and OK is not clicked.
    ASSERT_EQ(Named<QLineEdit>(d, QStringLiteral("Text1"))->text(), name);
    Named<QPushButton>(d, QStringLiteral("Command1"))->click();
}

// One run of an action that opens the dialog. The action is the index of its Option5 button: 0 for
// a file, 1 for a directory, 4 for a sub-menu. The label becomes part of the test's name, so it
// may hold only letters and digits and must be unique in the table.
struct DialogCase {
    const char* label;
    int action;
    model::CommandTarget target;
    // Runs while the dialog is open. Each one in the table ends with OK, Cancel, Enter or the
    // close of the frame, since the click that opened the dialog is still waiting for it.
    std::function<void(GetFile&)> act;
    std::optional<QString> command;  // nothing: the page keeps its text
};

// GoogleTest finds this through the namespace of the type, so it has to stay beside the struct.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.label; }

// A new fixture is built for each case, so text, target, recorded messages and blink never carry
// over from one case to the next.
class CommandPageDialogTest : public CommandPageTest,
                              public ::testing::WithParamInterface<DialogCase> {};

TEST_P(CommandPageDialogTest, ComposesOrKeepsTheCommand) {
    const DialogCase& c = GetParam();
    tmp.Write("cd/plinMain.Ini", "[menu]");
    ChooseTarget(c.target);
    Named<QLineEdit>(*frame, QStringLiteral("Text4"))->setText("previous");

    RunAction(c.action, c.act);

    // The selection returns to Option5(5) whether a command was composed or not. The actions are
    // thus one-shot, and the same one can be clicked again at once.
    EXPECT_TRUE(Named<QRadioButton>(*frame, QStringLiteral("Option5(5)"))->isChecked());
    EXPECT_EQ(
        Named<QRadioButton>(*frame, Indexed("Option6", static_cast<int>(c.target)))->isChecked(),
        true);
    // Composing a command has three effects that belong together: the new text, exactly one
    // confirmation and a running blink.
    if (c.command) {
        EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text().toStdString(),
                  c.command->toStdString());
        EXPECT_EQ(host.messageTexts(), QStringList{kConfirmation});
        EXPECT_TRUE(Named<QTimer>(*frame, QStringLiteral("Timer2"))->isActive());
        EXPECT_EQ(Named<QTimer>(*frame, QStringLiteral("Timer2"))->interval(), 100);
    } else {
        // A dialog left without a result must leave no trace: the old text stays, nobody is told
        // anything, and the box neither blinks nor stays red.
        EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), "previous");
        EXPECT_TRUE(host.messages.empty());
        EXPECT_FALSE(Named<QTimer>(*frame, QStringLiteral("Timer2"))->isActive());
        EXPECT_EQ(TextColor(Named<QLineEdit>(*frame, QStringLiteral("Text4"))), WindowText());
    }
}

using model::CommandTarget;
// The three ways out of an untouched dialog. OK as it stands means an empty name for a file or
// sub-menu, which keeps the old command, but for a directory it means the folder already shown,
// D:\SETUP.
const auto kCancel = [](GetFile& d) { Named<QPushButton>(d, QStringLiteral("Command2"))->click(); };
const auto kFrame = [](GetFile& d) { d.close(); };
const auto kOkAsIs = [](GetFile& d) { Named<QPushButton>(d, QStringLiteral("Command1"))->click(); };

// The dialog opens in D:\SETUP. For the CD the drive is dropped, because its letter differs
// between machines: D:\SETUP\SETUP.EXE becomes \SETUP\SETUP.EXE. For drive C the path stays whole,
// even when it lies on D:. A directory gets a closing backslash, and an empty optional means that
// the old command is kept.
INSTANTIATE_TEST_SUITE_P(
    Actions, CommandPageDialogTest,
    ::testing::Values(
        DialogCase{"FilePickedOnCD", 0, CommandTarget::OnCD,
                   [](GetFile& d) { PickOk(d, "SETUP.EXE"); }, "\\SETUP\\SETUP.EXE"},
        DialogCase{"FilePickedOnDriveC", 0, CommandTarget::OnDriveC,
                   [](GetFile& d) { PickOk(d, "SETUP.EXE"); }, "D:\\SETUP\\SETUP.EXE"},
        DialogCase{"FileTypedOnDriveC", 0, CommandTarget::OnDriveC,
                   [](GetFile& d) {
                       ASSERT_TRUE(Named<DirList>(d, QStringLiteral("Dir1"))->setPath("C:\\TOOLS"));
                       // A typed name is joined to the folder shown with one backslash, and the
                       // file does not have to be in the list.
                       Named<QLineEdit>(d, QStringLiteral("Text1"))->setText("NOTYET.EXE");
                       Named<QPushButton>(d, QStringLiteral("Command1"))->click();
                   },
                   "C:\\TOOLS\\NOTYET.EXE"},
        DialogCase{"FileAtRootOnCD", 0, CommandTarget::OnCD,
                   [](GetFile& d) {
                       // The root already ends in a backslash, so none may be added before the
                       // name: the result is \AUTORUN.INF with a single one.
                       ASSERT_TRUE(Named<DirList>(d, QStringLiteral("Dir1"))->setPath("D:\\"));
                       PickOk(d, "AUTORUN.INF");
                   },
                   "\\AUTORUN.INF"},
        DialogCase{"FileEmptyName", 0, CommandTarget::OnCD, kOkAsIs, std::nullopt},
        DialogCase{"FileCancel", 0, CommandTarget::OnCD,
                   [](GetFile& d) {
                       // The name is filled in so that Cancel alone, and not an empty box, is the
                       // reason why the old command stays.
                       Named<QLineEdit>(d, QStringLiteral("Text1"))->setText("X.EXE");
                       Named<QPushButton>(d, QStringLiteral("Command2"))->click();
                   },
                   std::nullopt},
        DialogCase{"FileFrameClose", 0, CommandTarget::OnCD, kFrame, std::nullopt},
        // The name box is hidden for a directory: its emptiness does not matter.
        DialogCase{"DirectoryOnCD", 1, CommandTarget::OnCD, kOkAsIs, "\\SETUP\\"},
        DialogCase{"DirectoryOnDriveC", 1, CommandTarget::OnDriveC, kOkAsIs, "D:\\SETUP\\"},
        DialogCase{"DirectoryRootOnCD", 1, CommandTarget::OnCD,
                   [](GetFile& d) {
                       ASSERT_TRUE(Named<DirList>(d, QStringLiteral("Dir1"))->setPath("D:\\"));
                       Named<QPushButton>(d, QStringLiteral("Command1"))->click();
                   },
                   "\\"},
        // Any folder by the keyboard alone, Enter being OK's: the drive box
        // chooses by Enter, the directory list opens by Right or Space.
        DialogCase{"DirectoryByKeysAlone", 1, CommandTarget::OnDriveC,
                   [](GetFile& d) {
                       auto* drive = Named<DriveList>(d, QStringLiteral("Drive1"));
                       auto* dir = Named<DirList>(d, QStringLiteral("Dir1"));
                       drive->setFocus();
                       QTest::keyClick(drive, Qt::Key_Up);      // c:, browsed
                       QTest::keyClick(drive, Qt::Key_Return);  // chosen
                       dir->setFocus();
                       QTest::keyClick(dir, Qt::Key_Down);  // TOOLS
                       // Both opening keys are tried on the same folder: Right opens TOOLS,
                       // Backspace leaves it again, and Down and Space open it a second time. The
                       // last Return must then act as OK and not open anything.
                       QTest::keyClick(dir, Qt::Key_Right);
                       QTest::keyClick(dir, Qt::Key_Backspace);
                       QTest::keyClick(dir, Qt::Key_Down);
                       QTest::keyClick(dir, Qt::Key_Space);
                       QTest::keyClick(dir, Qt::Key_Return);  // OK
                   },
                   "C:\\TOOLS\\"},
        DialogCase{"DirectoryCancel", 1, CommandTarget::OnCD, kCancel, std::nullopt},
        DialogCase{"DirectoryFrameClose", 1, CommandTarget::OnDriveC, kFrame, std::nullopt},
        // The name alone, whatever the target.
        DialogCase{"SubMenuPickedOnDriveC", 4, CommandTarget::OnDriveC,
                   [](GetFile& d) { PickOk(d, "plinMain.Ini"); }, "plinMain.Ini"},
        DialogCase{"SubMenuEmptyName", 4, CommandTarget::OnCD, kOkAsIs, std::nullopt},
        DialogCase{"SubMenuCancel", 4, CommandTarget::OnCD, kCancel, std::nullopt},
        DialogCase{"SubMenuFrameClose", 4, CommandTarget::OnCD, kFrame, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CommandPageTest, EachActionPreparesTheDialog) {
    // Two files in D:\, of which only the first fits the menu pattern. A list of exactly one entry
    // further down therefore proves that the filter is at work.
    tmp.Write("cd/plinMain.Ini", "[menu]");
    tmp.Write("cd/notes.txt", "not a menu");
    // A dialog that is never shown or prepared for an action. It supplies the designed positions,
    // so the checks below follow the layout instead of repeating its pixel values.
    GetFile fresh(host, &window);
    const int right = Named<DirList>(fresh, QStringLiteral("Dir1"))->geometry().right();
    // The two lists must start out with a common right edge, because the single value in right is
    // the measure for both of them, and for the stretched file list and name box as well.
    ASSERT_EQ(Named<DriveList>(fresh, QStringLiteral("Drive1"))->geometry().right(), right);

    RunAction(0, [&](GetFile& d) {
        EXPECT_EQ(d.windowTitle(), "Open Document or Program...");
        EXPECT_EQ(Named<QLabel>(d, QStringLiteral("Label1"))->text(),
                  "Locate below the program or file you wish to open. Once you have located the "
                  "file, then click \"OK\".");
        // isVisibleTo asks whether the control would show within the dialog, so the answer depends
        // on what the action hid and not on the state of the window itself.
        EXPECT_TRUE(Named<QLineEdit>(d, QStringLiteral("Text1"))->isVisibleTo(&d) &&
                    Named<FileList>(d, QStringLiteral("File1"))->isVisibleTo(&d));
        EXPECT_EQ(Named<DirList>(d, QStringLiteral("Dir1"))->path(),
                  "D:\\SETUP");  // the current directory
        // Each of the three handlers leaves by Cancel, so no command is composed and no
        // confirmation mixes with the check for messages at the end.
        Named<QPushButton>(d, QStringLiteral("Command2"))->click();
    });

    RunAction(1, [&](GetFile& d) {
        EXPECT_EQ(d.windowTitle(), "Open Directory...");
        EXPECT_EQ(Named<QLabel>(d, QStringLiteral("Label1"))->text(),
                  "Locate below the directory you wish to open. Once you have located the "
                  "directory, then click \"OK\".");
        EXPECT_FALSE(Named<QLineEdit>(d, QStringLiteral("Text1"))->isVisibleTo(&d));
        EXPECT_FALSE(Named<FileList>(d, QStringLiteral("File1"))->isVisibleTo(&d));
        // Both lists widened to the left edge of the file list, right edges kept.
        for (QWidget* list : {static_cast<QWidget*>(Named<DriveList>(d, QStringLiteral("Drive1"))),
                              static_cast<QWidget*>(Named<DirList>(d, QStringLiteral("Dir1")))}) {
            EXPECT_EQ(list->x(), Named<FileList>(fresh, QStringLiteral("File1"))->x())
                << list->objectName().toStdString();
            EXPECT_EQ(list->geometry().right(), right) << list->objectName().toStdString();
        }
        // The quotient is 377, and one pixel either way is allowed for rounding in the layout.
        EXPECT_NEAR(Named<DirList>(d, QStringLiteral("Dir1"))->width(), 5655 / 15.0, 1.0);
        Named<QPushButton>(d, QStringLiteral("Command2"))->click();
    });

    RunAction(4, [&](GetFile& d) {
        EXPECT_EQ(d.windowTitle(), "Open New Plinthar Menu...");
        EXPECT_EQ(Named<QLabel>(d, QStringLiteral("Label1"))->text(),
                  "Locate below the sub-menu you wish to open. Once you have located the "
                  "sub-menu, then click \"OK\". If the submenu does not yet exist then type the "
                  "name of the submenu and click \"OK\"");
        // With the drive and directory lists hidden the author cannot leave the program's
        // directory, which fits the command: it holds only the menu's name and no path.
        EXPECT_FALSE(Named<DriveList>(d, QStringLiteral("Drive1"))->isVisibleTo(&d));
        EXPECT_FALSE(Named<DirList>(d, QStringLiteral("Dir1"))->isVisibleTo(&d));
        EXPECT_TRUE(Named<QLineEdit>(d, QStringLiteral("Text1"))->isVisibleTo(&d) &&
                    Named<FileList>(d, QStringLiteral("File1"))->isVisibleTo(&d));
        // The program's directory, not the current one, and only the menus.
        EXPECT_EQ(Named<FileList>(d, QStringLiteral("File1"))->path(), "D:\\");
        ASSERT_EQ(Named<FileList>(d, QStringLiteral("File1"))->listCount(), 1);
        EXPECT_EQ(Named<FileList>(d, QStringLiteral("File1"))->listItem(0), "plinMain.Ini");
        for (QWidget* w : {static_cast<QWidget*>(Named<FileList>(d, QStringLiteral("File1"))),
                           static_cast<QWidget*>(Named<QLineEdit>(d, QStringLiteral("Text1")))}) {
            // The file list and name box keep their left edge and grow to the right, over the
            // space of the two hidden lists.
            EXPECT_EQ(w->x(), Named<FileList>(fresh, QStringLiteral("File1"))->x())
                << w->objectName().toStdString();
            EXPECT_EQ(w->geometry().right(), right) << w->objectName().toStdString();
        }
        Named<QPushButton>(d, QStringLiteral("Command2"))->click();
    });
    EXPECT_TRUE(host.messages.empty());  // the directory holds a menu
}

// The directory action hides the name box and file list and widens the other two lists. None of
// that may last into the next dialog, so every position is compared with an untouched one.
TEST_F(CommandPageTest, DirectoryThenFileShowsAFreshDialog) {
    GetFile fresh(host, &window);
    RunAction(1, [](GetFile& d) { Named<QPushButton>(d, QStringLiteral("Command1"))->click(); });
    ASSERT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), "\\SETUP\\");

    RunAction(0, [&](GetFile& d) {
        EXPECT_TRUE(Named<QLineEdit>(d, QStringLiteral("Text1"))->isVisibleTo(&d));
        EXPECT_TRUE(Named<FileList>(d, QStringLiteral("File1"))->isVisibleTo(&d));
        EXPECT_EQ(Named<QLineEdit>(d, QStringLiteral("Text1"))->geometry(),
                  Named<QLineEdit>(fresh, QStringLiteral("Text1"))->geometry());
        EXPECT_EQ(Named<FileList>(d, QStringLiteral("File1"))->geometry(),
                  Named<FileList>(fresh, QStringLiteral("File1"))->geometry());
        EXPECT_EQ(Named<DirList>(d, QStringLiteral("Dir1"))->geometry(),
                  Named<DirList>(fresh, QStringLiteral("Dir1"))->geometry());
        EXPECT_EQ(Named<DriveList>(d, QStringLiteral("Drive1"))->geometry(),
                  Named<DriveList>(fresh, QStringLiteral("Drive1"))->geometry());
        // An empty pattern means no filter. A menu filter left in place would hide README.TXT, and
        // the pick below would fail.
        EXPECT_TRUE(Named<FileList>(d, QStringLiteral("File1"))->pattern().isEmpty());
        PickOk(d, "README.TXT");
    });
    EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), "\\SETUP\\README.TXT");
}

TEST_F(CommandPageTest, SubMenuWithoutMenusWarnsFirstThenTakesATypedName) {
    // Nothing here matches PLIN*.INI in any letter case.
    tmp.Write("cd/menu.ini", "x");
    // Each file misses the pattern in its own way: menu.ini has the wrong beginning, plin.txt the
    // wrong ending, and PLINSUB.INI fits but lies in SETUP instead of D:\.
    tmp.Write("cd/plin.txt", "x");
    tmp.Write("cd/SETUP/PLINSUB.INI", "not the program's directory");
    // Starts as true so that the test also fails if the warning never comes; only a warning raised
    // with no dialog open turns it to false.
    bool dialogOpenAtWarning = true;
    host.onMessage = [&](const RecordedMessage& m) {
        // The cast gives null unless the active modal window is a GetFile, and the null pointer
        // becomes false.
        if (m.text == kNoIniFiles)
            dialogOpenAtWarning = qobject_cast<GetFile*>(QApplication::activeModalWidget());
    };
    RunAction(4, [](GetFile& d) {
        EXPECT_EQ(Named<FileList>(d, QStringLiteral("File1"))->listCount(), 0);
        Named<QLineEdit>(d, QStringLiteral("Text1"))->setFocus();
        QTest::keyClicks(Named<QLineEdit>(d, QStringLiteral("Text1")), "plinNew.ini");
        // Return in the name box has to act as OK, since nothing else in this handler closes the
        // dialog.
        QTest::keyClick(Named<QLineEdit>(d, QStringLiteral("Text1")), Qt::Key_Return);
    });
    // The comparison covers the order too: the warning comes first, and the confirmation only
    // after a name was given.
    EXPECT_EQ(host.messageTexts(), (QStringList{kNoIniFiles, kConfirmation}));
    EXPECT_FALSE(dialogOpenAtWarning);
    EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), "plinNew.ini");
}

// --- the actions without the dialog ---------------------------------------

TEST_F(CommandPageTest, InternetAddressAnsweredCancelledOrDefault) {
    Named<QLineEdit>(*frame, QStringLiteral("Text4"))->setText("previous");
    // A null string stands for Cancel. The answers are set anew before each click, because each
    // click on Option5(2) asks once.
    host.inputAnswers = {QString()};  // cancelled
    Click(Named<QRadioButton>(*frame, QStringLiteral("Option5(2)")));
    EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), "previous");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(Named<QRadioButton>(*frame, QStringLiteral("Option5(5)"))->isChecked());

    ASSERT_EQ(host.inputs.size(), 1u);
    const RecordedInput box = host.inputs[0];  // a copy: later boxes grow the record
    EXPECT_EQ(box.title, "Open Internet Address");
    // Demands a full address with a page. A host followed by the slash alone does not match, since
    // the last part needs at least one character and allows neither a space nor another slash.
    const QRegularExpression fullAddress(
        QStringLiteral("^http://www\\.example\\.(com|org|net)/[^/\\s]+$"));
    const QString lead = QStringLiteral(
        "Type the internet address you wish to enter. Please enter the full address, including "
        "page. E.G.:\r\r");
    // This has to be an ASSERT: cutting off the lead in the next check makes sense only if the
    // prompt really begins with it.
    ASSERT_TRUE(box.prompt.startsWith(lead)) << box.prompt.toStdString();
    EXPECT_TRUE(fullAddress.match(box.prompt.mid(lead.size())).hasMatch())
        << box.prompt.toStdString();
    EXPECT_TRUE(fullAddress.match(box.defaultAnswer).hasMatch()) << box.defaultAnswer.toStdString();

    host.inputAnswers = {box.defaultAnswer};  // accepted as offered
    Click(Named<QRadioButton>(*frame, QStringLiteral("Option5(2)")));
    EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), box.defaultAnswer);

    // The outer spaces, the inner space and the missing scheme all have to survive, which shows
    // that the page neither trims nor checks the answer.
    host.inputAnswers = {QStringLiteral(" www.example.org/a b ")};  // taken as typed
    Click(Named<QRadioButton>(*frame, QStringLiteral("Option5(2)")));
    EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), " www.example.org/a b ");
    // The record is not cleared in between, so two entries for three clicks also confirm that the
    // cancelled one raised nothing.
    EXPECT_EQ(host.messageTexts(), (QStringList{kConfirmation, kConfirmation}));
    EXPECT_TRUE(Named<QRadioButton>(*frame, QStringLiteral("Option5(5)"))->isChecked());
}

TEST_F(CommandPageTest, ExitButtonEmptiesTheCommandAndShowsItRedWhileConfirming) {
    Named<QLineEdit>(*frame, QStringLiteral("Text4"))->setText("\\SETUP\\SETUP.EXE");
    // A default QColor is invalid and differs from red, so the checks below cannot pass if the
    // handler never ran.
    QColor textDuring, captionDuring;
    bool option5Rests = false;
    // The handler runs while the click is still being handled, which is the only moment to see the
    // red of the confirmation: by the time the click returns, the page has restored the normal
    // colours.
    host.onMessage = [&](const RecordedMessage&) {
        textDuring = TextColor(Named<QLineEdit>(*frame, QStringLiteral("Text4")));
        captionDuring = Named<QRadioButton>(*frame, QStringLiteral("Option5(5)"))
                            ->palette()
                            .color(QPalette::WindowText);
        option5Rests = Named<QRadioButton>(*frame, QStringLiteral("Option5(5)"))->isChecked();
        EXPECT_FALSE(Named<QTimer>(*frame, QStringLiteral("Timer2"))
                         ->isActive());  // the blink starts after the box
    };
    Click(Named<QRadioButton>(*frame, QStringLiteral("Option5(3)")));

    EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), "");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, kConfirmation);
    EXPECT_EQ(host.messages[0].title, QStringLiteral("Plinthar Graphic Setup Wizard"));
    EXPECT_EQ(host.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(host.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(textDuring, kRed);
    EXPECT_EQ(captionDuring, kRed);
    EXPECT_TRUE(option5Rests);
    EXPECT_EQ(TextColor(Named<QLineEdit>(*frame, QStringLiteral("Text4"))), WindowText());
    // The caption goes back to the button text colour and not to the window text colour used for
    // the box, so the two checks must not share one expected value.
    EXPECT_EQ(Named<QRadioButton>(*frame, QStringLiteral("Option5(5)"))
                  ->palette()
                  .color(QPalette::WindowText),
              SystemColor(QPalette::ButtonText));
    // The colours are normal here although the blink has started, since red comes back only with
    // the first tick.
    EXPECT_TRUE(Named<QTimer>(*frame, QStringLiteral("Timer2"))->isActive());
}

TEST_F(CommandPageTest, OwnCommandChangesNothing) {
    Named<QLineEdit>(*frame, QStringLiteral("Text4"))->setText("typed by hand");
    // Option5(5) is the resting choice and already checked. Neither a click on it nor setting it
    // in code may count as an action, or text typed by hand would be lost.
    Click(Named<QRadioButton>(*frame, QStringLiteral("Option5(5)")));
    Named<QRadioButton>(*frame, QStringLiteral("Option5(5)"))->setChecked(true);
    EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), "typed by hand");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(Named<QTimer>(*frame, QStringLiteral("Timer2"))->isActive());
}

// --- the blink --------------------------------------------------------------

TEST_F(CommandPageTest, BlinksRedNormalRedNormalThenStops) {
    EXPECT_FALSE(
        Named<QTimer>(*frame, QStringLiteral("Timer2"))->isActive());  // not ticking at start-up
    Click(Named<QRadioButton>(*frame, QStringLiteral("Option5(3)")));
    ASSERT_TRUE(Named<QTimer>(*frame, QStringLiteral("Timer2"))->isActive());
    EXPECT_EQ(Named<QTimer>(*frame, QStringLiteral("Timer2"))->interval(), 100);

    // Odd ticks show red and even ticks the normal colour, so the fourth and last one leaves the
    // box as it was before.
    const QColor expected[] = {kRed, WindowText(), kRed, WindowText()};
    for (int tick = 0; tick < 4; ++tick) {
        // Checked before every tick, so a timer that stopped early would be noticed; the check
        // after the loop covers one that runs on.
        EXPECT_TRUE(Named<QTimer>(*frame, QStringLiteral("Timer2"))->isActive())
            << "before tick " << tick + 1;
        Tick();
        EXPECT_EQ(TextColor(Named<QLineEdit>(*frame, QStringLiteral("Text4"))), expected[tick])
            << "after tick " << tick + 1;
    }
    EXPECT_FALSE(Named<QTimer>(*frame, QStringLiteral("Timer2"))->isActive());
    EXPECT_EQ(Named<QTimer>(*frame, QStringLiteral("Timer2"))->interval(), 0);
    // The counter must be back at zero, or the next blink would start partway through and end too
    // soon.
    EXPECT_EQ(page->blinkCounter(), 0);
}

// A new command does not start the count again. With two ticks done, the third shows red, and the
// fourth shows the normal colour and stops the timer.
TEST_F(CommandPageTest, ARestartDuringTheBlinkKeepsItsCount) {
    Click(Named<QRadioButton>(*frame, QStringLiteral("Option5(3)")));
    Tick();
    Tick();
    ASSERT_EQ(page->blinkCounter(), 2);

    Click(Named<QRadioButton>(
        *frame, QStringLiteral("Option5(3)")));  // a second command while the first still blinks
    EXPECT_EQ(page->blinkCounter(), 2);
    Tick();
    EXPECT_EQ(TextColor(Named<QLineEdit>(*frame, QStringLiteral("Text4"))), kRed);
    Tick();
    EXPECT_EQ(TextColor(Named<QLineEdit>(*frame, QStringLiteral("Text4"))), WindowText());
    EXPECT_FALSE(Named<QTimer>(*frame, QStringLiteral("Timer2"))
                     ->isActive());  // ended at four, not after four more
}

TEST_F(CommandPageTest, BlinkRunsOnTheRealTimer) {
    // The blink's clock is Timer2: its own ticks, each at the blink's
    // interval, end the blink after four, whatever the machine's load.
    QTimer* timer = Named<QTimer>(*frame, QStringLiteral("Timer2"));
    int ticks = 0;
    // Connected after the page's own slot, so on each tick the page acts first. The fourth tick is
    // still counted, because stopping a timer does not cut short the signal being delivered.
    QObject::connect(timer, &QTimer::timeout, [&] { ++ticks; });
    Click(Named<QRadioButton>(*frame, QStringLiteral("Option5(3)")));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    // Returns as soon as the timer stops, normally after about 400 ms; the 5000 are only the limit
    // for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    EXPECT_EQ(ticks, 4) << "four ticks of 100 ms";
    EXPECT_EQ(TextColor(Named<QLineEdit>(*frame, QStringLiteral("Text4"))), WindowText());
}

// --- the target switch -------------------------------------------------------

struct SwitchCase {
    // The label is also the test's name. The two numbers are indexes of Option6 buttons, 0 for the
    // CD and 1 for drive C.
    const char* label;
    const char* text;
    int from;
    int to;
    const char* result;  // null: refused
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.label; }

class CommandPageSwitchTest : public CommandPageTest,
                              public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CommandPageSwitchTest, RewritesOrRefusesAndTheSelectionStays) {
    const SwitchCase& c = GetParam();
    // The starting target is chosen before the text is set, so the only switch the page judges
    // with this text in the box is the click below.
    ChooseTarget(static_cast<model::CommandTarget>(c.from));
    Named<QLineEdit>(*frame, QStringLiteral("Text4"))->setText(QString::fromUtf8(c.text));
    // Makes sure that the preparation raised nothing, so a message found later can come only from
    // the switch under test.
    ASSERT_TRUE(host.messages.empty());

    Click(Named<QRadioButton>(*frame, Indexed("Option6", c.to)));

    EXPECT_TRUE(Named<QRadioButton>(*frame, Indexed("Option6", c.to))->isChecked());
    // Taking the index from 1 gives the other button, which works because there are just the two
    // targets 0 and 1.
    EXPECT_FALSE(Named<QRadioButton>(*frame, Indexed("Option6", 1 - c.to))->isChecked());
    EXPECT_TRUE(Named<QRadioButton>(*frame, QStringLiteral("Option5(5)"))
                    ->isChecked());  // a group of its own
    if (c.result) {
        EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text().toStdString(),
                  c.result);
        EXPECT_TRUE(host.messages.empty());
    } else {
        // A refusal keeps the command but does not undo the switch: the new target stays selected,
        // as checked above, with a text that does not suit it.
        EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text().toStdString(), c.text);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, kRefused);
        EXPECT_EQ(host.messages[0].title, QStringLiteral("Plinthar Graphic Setup Wizard"));
        EXPECT_EQ(host.messages[0].icon, MsgIcon::None);
    }
}

// Towards drive C a leading backslash gets C: in front; towards the CD a leading C: in either
// letter case is cut off. Web addresses, sub-menu names and an empty text suit both targets and
// pass unchanged. Everything else is refused: a path that already has its final form, another
// drive such as D:, or a bare program name.
INSTANTIATE_TEST_SUITE_P(
    Targets, CommandPageSwitchTest,
    ::testing::Values(SwitchCase{"CdPathToDriveC", "\\SETUP\\SETUP.EXE", 0, 1,
                                 "C:\\SETUP\\SETUP.EXE"},
                      SwitchCase{"DriveCPathToCd", "c:\\TOOLS\\X.EXE", 1, 0, "\\TOOLS\\X.EXE"},
                      SwitchCase{"WebAddressLeftAlone", "HTTP://www.example.com/index.html", 0, 1,
                                 "HTTP://www.example.com/index.html"},
                      SwitchCase{"SubMenuLeftAlone", "plinMain.Ini", 1, 0, "plinMain.Ini"},
                      SwitchCase{"EmptyLeftAlone", "", 0, 1, ""},
                      SwitchCase{"CdPathRefusedToCd", "\\SETUP\\SETUP.EXE", 1, 0, nullptr},
                      SwitchCase{"OtherDriveRefusedToCd", "D:\\X.EXE", 1, 0, nullptr},
                      SwitchCase{"FullPathRefusedToDriveC", "C:\\X.EXE", 0, 1, nullptr},
                      SwitchCase{"BareNameRefusedToDriveC", "SETUP.EXE", 0, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// The round trip must give back the very same text, so neither direction may add or lose a
// backslash.
TEST_F(CommandPageTest, SwitchingThereAndBack) {
    Named<QLineEdit>(*frame, QStringLiteral("Text4"))->setText("\\SETUP\\SETUP.EXE");
    Click(Named<QRadioButton>(*frame, QStringLiteral("Option6(1)")));
    EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), "C:\\SETUP\\SETUP.EXE");
    Click(Named<QRadioButton>(*frame, QStringLiteral("Option6(0)")));
    EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), "\\SETUP\\SETUP.EXE");
    Click(Named<QRadioButton>(
        *frame, QStringLiteral("Option6(0)")));  // already selected: nothing is raised
    // Had the page judged the text again, it would have refused it, since a path without a drive
    // cannot be switched to the CD; the message check below would then fail.
    EXPECT_EQ(Named<QLineEdit>(*frame, QStringLiteral("Text4"))->text(), "\\SETUP\\SETUP.EXE");
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace wizard::testing
