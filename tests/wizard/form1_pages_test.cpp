// The menu pages' own behaviour: the list chains with the not-ready drive,
// the location options, the name check on leaving Text9, and F1.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>

#include "model/ini_name.h"
#include "support/named.h"
#include "support/wizard_fixture.h"
#include "wizard/controls/file_lists.h"
#include "wizard/pages/command_page.h"

using test_support::Indexed;
using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

using ListChains = WizardFixture;

// Checks both directions of the chain. A directory change has to move File1 and leave the name in
// Text1 alone, while choosing an entry of File1 has to overwrite that name.
TEST_F(ListChains, FileClickNamesTheFileAndDirectoryChangesKeepTheName) {
    programDir.Write("ART/x.bmp", "BM");
    programDir.Write("ART/y.BMP", "BM");
    programDir.Write("ART/notes.txt", "");
    Start({"back.bmp", "z.bmp"});
    Next();
    ASSERT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text1"))->text(), "back.bmp");

    // This name matches no file in either directory, so if it survives the directory change it
    // cannot be a name the list supplied.
    Named<QLineEdit>(*form, QStringLiteral("Text1"))->setText("typed.bmp");
    ASSERT_TRUE(Named<DirList>(*form, QStringLiteral("Dir1"))->setPath("D:\\ART"));
    EXPECT_EQ(Named<FileList>(*form, QStringLiteral("File1"))->path(), "D:\\ART");
    // Three files were written to ART. notes.txt is filtered out, which leaves x.bmp and y.BMP.
    EXPECT_EQ(Named<FileList>(*form, QStringLiteral("File1"))->listCount(),
              2);  // the pattern ignores letter case
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text1"))->text(), "typed.bmp");

    // Row 0 is x.bmp and row 1 is y.BMP. The name has to arrive in Text1 with the upper-case
    // extension it has on disk.
    Named<FileList>(*form, QStringLiteral("File1"))->setListIndex(1);
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text1"))->text(), "y.BMP");
    // The images page has its own chain: untouched.
    EXPECT_EQ(Named<FileList>(*form, QStringLiteral("File2"))->path(), "D:\\");
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text3"))->text(), "back.bmp");
}

// The list keeps an entry whose directory has vanished. Opening that entry has to give one message
// and leave both lists on the directory they showed.
TEST_F(ListChains, DirectoryGoneSinceListedIsReported) {
    programDir.Mkdir("GONE");
    Start({"a.bmp"});
    Next();
    // The removal comes after Next(), when the page and its lists exist. Removed before that, GONE
    // would have no row to open.
    std::filesystem::remove(programDir.path() / "GONE");
    const int row = Named<DirList>(*form, QStringLiteral("Dir1"))->findRow("GONE");
    ASSERT_GE(row, 0);
    // This only moves the highlight. The directory is opened by the key press that follows.
    Named<DirList>(*form, QStringLiteral("Dir1"))->setCurrentRow(row);
    QTest::keyClick(Named<DirList>(*form, QStringLiteral("Dir1")),
                    Qt::Key_Return);  // Enter opens the entry
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith("The directory D:\\GONE cannot be opened."))
        << host.messages[0].text.toStdString();
    // The failed change must be complete in its refusal: Dir1 still stands at the root, and File1
    // still lists the one bitmap there, a.bmp.
    EXPECT_EQ(Named<DirList>(*form, QStringLiteral("Dir1"))->path(), "D:\\");
    EXPECT_EQ(Named<FileList>(*form, QStringLiteral("File1"))->listCount(), 1);
}

struct DriveCase {
    int page;  // 1: Drive1 / Dir1 / File1, 4: Drive2 / Dir2 / File2
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of DriveCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DriveCase& c, std::ostream* os) { *os << "page " << c.page; }

class NotReadyDrive : public WizardFixture, public ::testing::WithParamInterface<DriveCase> {};

// Runs the same steps on either set of controls. The parameter decides only which names are looked
// up.
TEST_P(NotReadyDrive, SaysSoAndGoesBackToTheDriveShownBefore) {
    Start({"a.bmp"});
    Next();  // the page of Drive1 and Drive2 built
    DriveList* drive = GetParam().page == 1 ? Named<DriveList>(*form, QStringLiteral("Drive1"))
                                            : Named<DriveList>(*form, QStringLiteral("Drive2"));
    DirList* dir = GetParam().page == 1 ? Named<DirList>(*form, QStringLiteral("Dir1"))
                                        : Named<DirList>(*form, QStringLiteral("Dir2"));
    FileList* files = GetParam().page == 1 ? Named<FileList>(*form, QStringLiteral("File1"))
                                           : Named<FileList>(*form, QStringLiteral("File2"));
    cDrive.Write("c.bmp", "BM");

    // A ready drive: the directory list moves to its current directory, the
    // file list follows.
    ASSERT_TRUE(drive->setDrive("C:"));
    EXPECT_EQ(dir->path(), "C:\\");
    EXPECT_EQ(files->path(), "C:\\");
    // Puts the directory list on D: while the drive list stays on C:. With the two apart, the
    // checks after the failure can tell a list that stayed in place from one that was dragged
    // along to the drive list's drive.
    ASSERT_TRUE(dir->setPath("D:\\"));
    EXPECT_TRUE(host.messages.empty());

    // E: has no medium: a message, and the lists stay where they were, the
    // drive list back on C:, the directory list on D:\ as it showed.
    drive->setDrive("E:");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.contains("Drive E: is not ready"));
    EXPECT_EQ(host.messages[0].buttons, MsgButtons::Ok);
    // The drive list returns to the last drive that worked, C:, and not to D:, which the directory
    // list shows. That return must not fire the chain again, or dir would leave D:\.
    EXPECT_EQ(drive->drive(), "C:");
    EXPECT_EQ(dir->path(), "D:\\");
    EXPECT_EQ(files->path(), "D:\\");
    EXPECT_EQ(files->listCount(), 1);
    EXPECT_TRUE(form->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Pages, NotReadyDrive, ::testing::Values(DriveCase{1}, DriveCase{4}));

TEST_F(WizardFixture, LocationOptionsNameTheirPlace) {
    Start({});
    // The index of a text is the index of its Option1 button, so the order here has to match the
    // order of the control array.
    const char* texts[5] = {"Middle of Screen", "Top Left Corner", "Top Right Corner",
                            "Bottom Left Corner", "Bottom Right Corner"};
    form->show();
    NextTimes(2);
    // Start-up leaves Option1(0) checked, so clicking it first would change nothing. Counting down
    // from 4 makes each click a real change, the last one on 0 included.
    for (int i : {4, 3, 2, 1, 0}) {
        QTest::mouseClick(Named<QRadioButton>(*form, Indexed("Option1", i)), Qt::LeftButton);
        EXPECT_TRUE(Named<QRadioButton>(*form, Indexed("Option1", i))->isChecked());
        EXPECT_EQ(Named<QLabel>(*form, QStringLiteral("PosiLabel"))->text(), texts[i]);
        EXPECT_EQ(Named<QRadioButton>(*form, Indexed("Option1", i))->accessibleName(), texts[i]);
    }
}

struct NameCase {
    QString typed;
    // Replies in the order they are used up. Their number is also the number of questions the test
    // expects.
    std::vector<MsgAnswer> answers;
    QString result;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.typed.toStdString() << '"'; }

class NameCheck : public WizardFixture, public ::testing::WithParamInterface<NameCase> {};

// Drives the check with real focus changes: the focus goes into Text9, the name is set, and the
// focus moves on to a button.
TEST_P(NameCheck, RunsWhenTheFocusMovesToAnotherControl) {
    Start({});
    ShowActive();
    WalkToFinishing();
    // Reaching the page puts the focus on Command7, so Text9 has to be given it explicitly.
    // Without that step there would be no focus for Text9 to lose.
    ASSERT_EQ(QApplication::focusWidget(), Named<QPushButton>(*form, QStringLiteral("Command7")))
        << QApplication::focusWidget()->objectName().toStdString();
    Named<QLineEdit>(*form, QStringLiteral("Text9"))->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Named<QLineEdit>(*form, QStringLiteral("Text9"))->hasFocus());
    Named<QLineEdit>(*form, QStringLiteral("Text9"))->setText(GetParam().typed);
    // The replies are queued before the focus moves, because the questions are asked while
    // setFocus below is still running.
    for (MsgAnswer a : GetParam().answers) host.messageAnswers.push_back(a);

    Named<QPushButton>(*form, QStringLiteral("Command1(0)"))->setFocus(Qt::TabFocusReason);

    // An extra question or a missing one both show up here. For menu.txt, two replies are scripted
    // and two messages must be recorded.
    EXPECT_EQ(host.messages.size(), GetParam().answers.size());
    for (const auto& m : host.messages) {
        EXPECT_EQ(m.text, QString::fromUtf8(model::kIniNameQuestion));
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        EXPECT_EQ(m.icon, MsgIcon::None);
        EXPECT_EQ(m.title, "Plinthar Graphic Setup Wizard");
    }
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text9"))->text(), GetParam().result);
}

// plinthr.ini passes without a question. menu.ini draws one, and Yes puts plin in front of it.
// menu.txt draws two, and answering No to both keeps the name as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameCheck,
    ::testing::Values(NameCase{"plinthr.ini", {}, "plinthr.ini"},
                      NameCase{"menu.ini", {MsgAnswer::Yes}, "plinmenu.ini"},
                      NameCase{"menu.txt", {MsgAnswer::No, MsgAnswer::No}, "menu.txt"}));

TEST_F(WizardFixture, NameCheckIgnoresAnotherWindowTakingTheFocus) {
    Start({});
    WalkToFinishing();
    // The table above shows that this name draws two questions when the check runs, so silence
    // here means that the check did not run.
    Named<QLineEdit>(*form, QStringLiteral("Text9"))->setText("menu.txt");
    // A message box or another window taking the activation is no LostFocus:
    // an unscripted question would fail the test.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        // The event is built by hand and sent straight to the box, so the reason is exactly the
        // one under test and no second window has to be opened.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(Named<QLineEdit>(*form, QStringLiteral("Text9")), &out);
    }
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text9"))->text(), "menu.txt");
}

struct HelpCase {
    // Decides whether Plinhelp.hlp is written to the program's directory before start-up.
    bool fileThere;
    // What the host replies when asked to open the file. It has no effect when the file is absent,
    // since the host is then not asked.
    bool opens;
    bool builtIn;  // the help window of the program is shown
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << (c.fileThere ? "file there" : "no file") << (c.opens ? ", opens" : ", opens nothing");
}

class Help : public WizardFixture, public ::testing::WithParamInterface<HelpCase> {};

// The help window of the program, open over `owner`, or null.
QWidget* HelpWindowOf(QWidget* owner) {
    // Only direct children count, so a help window that belongs to a dialog is not taken for the
    // form's own. A hidden window would still be found, so a null result after closing means that
    // the window is gone as a child.
    return owner->findChild<QWidget*>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly);
}

// The help file is tried first if it exists. The built-in window is the fallback, both for a
// missing file and for one that the host fails to open.
TEST_P(Help, F1OpensTheHelpFileOrTheBuiltInHelp) {
    if (GetParam().fileThere) programDir.Write("Plinhelp.hlp", "help");
    // The host's reply is set before start-up and the key press, so it is in place when F1 asks
    // for the file.
    host.helpOpens = GetParam().opens;
    Start({});
    ShowActive();
    QTest::keyClick(form.get(), Qt::Key_F1);

    // Both paths are normalised before they are compared, since start-up joins the help file's
    // name with a doubled backslash and the separators may be spelled differently.
    const QString native =
        QString::fromStdString((programDir.path() / "Plinhelp.hlp").lexically_normal().string());
    if (GetParam().fileThere) {
        // The attempt is recorded even in the case where the host then reports failure, so this
        // holds for both cases with a file.
        ASSERT_EQ(host.helpOpened.size(), 1);
        EXPECT_EQ(QString::fromStdString(std::filesystem::path(host.helpOpened[0].toStdString())
                                             .lexically_normal()
                                             .string()),
                  native);
    } else {
        EXPECT_TRUE(host.helpOpened.isEmpty());
    }
    // Neither a missing file nor a failed opening may raise a message. The built-in help is the
    // whole response.
    EXPECT_TRUE(host.messages.empty());
    QWidget* help = HelpWindowOf(form.get());
    if (!GetParam().builtIn) {
        EXPECT_EQ(help, nullptr);
        return;
    }
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // A guide with headings that says what the drive letters and the
    // variants' names are, and what Finish writes.
    auto* text = help->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
    ASSERT_NE(text, nullptr);
    const QString html = text->toHtml();
    const QString plain = text->toPlainText();
    EXPECT_TRUE(html.contains(QStringLiteral("<h3")));
    for (const char* part : {"u.bmp", "playd.bmp", "playo.bmp", "C:", "D:", "E:", "Finish",
                             "plinthr.ini", "Menu - Accessory Text Format"})
        EXPECT_TRUE(plain.contains(QLatin1String(part))) << part;

    // F1 again shows the same window; Escape closes it.
    QTest::keyClick(Named<QPushButton>(*form, QStringLiteral("Command1(1)")), Qt::Key_F1);
    // F1 now comes from a button inside the form. The search is recursive, so a second window
    // would be counted wherever it hung below the form.
    EXPECT_EQ(form->findChildren<QWidget*>(QStringLiteral("HelpWindow")).size(), 1);
    QTest::keyClick(text, Qt::Key_Escape);
    // Waits instead of checking at once, because closing may leave the deletion of the window to
    // the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return HelpWindowOf(form.get()) == nullptr; }));
}

// The second case has a host willing to open files but no file, and the third has a file that the
// host cannot open. Both must end in the built-in window; only the first does without it.
INSTANTIATE_TEST_SUITE_P(Cases, Help,
                         ::testing::Values(HelpCase{true, true, false}, HelpCase{false, true, true},
                                           HelpCase{true, false, true}));

// F1 in the file location dialog opens the help over the dialog, which the
// dialog's modality would otherwise block; Escape then closes the help and
// leaves the dialog open.
TEST_F(WizardFixture, F1InTheFileDialogOpensHelpOverIt) {
    Start({});
    ShowActive();
    NextTimes(5);
    bool helpOverDialog = false;
    bool dialogStayed = false;
    // The click on Option5(0) below does not return while the dialog is open. This work is
    // therefore queued beforehand and runs inside the dialog's own event loop, handing its
    // findings out through the two flags.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() != nullptr; }));
        QWidget* dialog = QApplication::activeModalWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QWidget* help = HelpWindowOf(dialog);
        // Looked up under the dialog, not the form: a window owned by the form would be blocked by
        // the dialog's modality.
        helpOverDialog = help && help->isVisible();
        if (help) {
            QTest::keyClick(help->findChild<QTextBrowser*>(QStringLiteral("HelpText")),
                            Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return HelpWindowOf(dialog) == nullptr; }));
        }
        // Compared with the pointer taken earlier, so that another modal window in its place would
        // not pass.
        dialogStayed = QApplication::activeModalWidget() == dialog;
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("Command2"));
        // The dialog has to be closed in here, otherwise the click that opened it would never
        // return and the test would hang.
        if (cancel) QTest::mouseClick(cancel, Qt::LeftButton);
    });
    Named<QRadioButton>(*form, QStringLiteral("Option5(0)"))->click();
    EXPECT_TRUE(helpOverDialog);
    EXPECT_TRUE(dialogStayed);
    // Cancelled: the choice goes back to the author's own command.
    EXPECT_TRUE(Named<QRadioButton>(*form, QStringLiteral("Option5(5)"))->isChecked());
}

}  // namespace
}  // namespace wizard::testing
