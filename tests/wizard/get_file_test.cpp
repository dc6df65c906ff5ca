// The file location dialog on its own: where it starts, how it is laid out,
// and what OK, Cancel, the frame and the drive list give as its answer.
#include "wizard/pages/get_file.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "support/named.h"
#include "wizard/controls/file_lists.h"
#include "wizard/support/file_dialog_fixture.h"
#include "wizard/support/list_border.h"

using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

// Gives the entries in display order, so a comparison checks the sorting along with the content.
QStringList Items(const FileList* list) {
    QStringList out;
    for (int i = 0; i < list->listCount(); ++i) out << list->listItem(i);
    return out;
}

// The comparison is case-sensitive and the first match wins. A name not in the list gives -1.
int IndexOf(const FileList* list, const QString& name) {
    for (int i = 0; i < list->listCount(); ++i)
        if (list->listItem(i) == name) return i;
    return -1;
}

// Holds an owner window and the answer of the last dialog. Tests that need a modal run go through
// Run; those that only look at the initial state build a GetFile directly and never show it.
class GetFileTest : public FileDialogFixture {
  protected:
    GetFileTest() {
        // A plain coloured icon gives the owner something recognisable, so a test can tell that
        // the dialog took over its icon.
        QPixmap art(16, 16);
        art.fill(Qt::darkCyan);
        owner.setWindowIcon(QIcon(art));
        owner.show();
    }

    // Shows a fresh dialog modally while `act` works it.
    void Run(std::function<void(GetFile&)> act) {
        // The dialog lives only for this call, so nothing typed or chosen in one run can carry
        // over into the next.
        GetFile dialog(host, &owner);
        // Has to be set up before showModal, which blocks until the dialog ends. `act` must
        // therefore end the dialog itself, by a button, a key or the frame.
        OnNextDialog(std::move(act));
        // Stored in the fixture because the dialog is gone when Run returns. Each run replaces the
        // whole answer.
        answer = dialog.showModal();
        EXPECT_FALSE(dialog.isVisible());
    }

    QWidget owner;
    GetFile::Answer answer;  // the last Run's
};

// At the screen's resolution (the suite runs this at 96, 120 and 144 dots
// per inch too), with the focus and without it.
using GetFileLooks = GetFileTest;
// A list that is slightly too tall for its place would lose its lower edge, and rounding differs
// with the resolution. The border is therefore checked as drawn, not worked out from the geometry.
TEST_F(GetFileLooks, EveryListHasItsWholeBorder) {
    Run([](GetFile& d) {
        // The border can only be judged once the window is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // The casts give both elements the same type, which a braced list in a range-based for
        // needs.
        for (EntryList* list :
             {static_cast<EntryList*>(Named<FileList>(d, QStringLiteral("File1"))),
              static_cast<EntryList*>(Named<DirList>(d, QStringLiteral("Dir1")))}) {
            EXPECT_TRUE(BottomBorderDrawn(list)) << list->objectName().toStdString();
            list->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(BottomBorderDrawn(list))
                << list->objectName().toStdString() << " with the focus";
        }
        // Ends the modal loop. The answer plays no part in this test.
        Named<QPushButton>(d, QStringLiteral("Command2"))->click();
    });
}

// Checks what the constructor alone sets up; the dialog is never shown.
TEST_F(GetFileTest, StartsInTheCurrentDirectoryOfTheCurrentDrive) {
    GetFile dialog(host, &owner);
    // Not the program's directory (D:\) but D:'s current directory.
    EXPECT_EQ(Named<DirList>(dialog, QStringLiteral("Dir1"))->path(), "D:\\SETUP");
    EXPECT_EQ(Named<FileList>(dialog, QStringLiteral("File1"))->path(), "D:\\SETUP");
    EXPECT_EQ(Items(Named<FileList>(dialog, QStringLiteral("File1"))),
              QStringList({"README.TXT", "SETUP.EXE"}));
    EXPECT_EQ(Named<DriveList>(dialog, QStringLiteral("Drive1"))->drive(), "D:");
    EXPECT_TRUE(Named<QLineEdit>(dialog, QStringLiteral("Text1"))->text().isEmpty());
    EXPECT_TRUE(Named<QLabel>(dialog, QStringLiteral("Label1"))->text().isEmpty());
    EXPECT_EQ(dialog.windowTitle(), "File Location...");
    // QIcon has no equality operator, so both icons are rendered at the same size and the images
    // compared.
    EXPECT_EQ(dialog.windowIcon().pixmap(16).toImage(), owner.windowIcon().pixmap(16).toImage());
}

TEST_F(GetFileTest, FileListBottomAlignedAndDialogCentredAndFixed) {
    // 120 dpi: 12 twips a pixel, on a 1280 x 1024 pixel screen.
    host.twipp = 12.0f;
    // In pixels this is 15360 / 12 = 1280 by 12288 / 12 = 1024, which puts the centre at 640, 512.
    // It is set before the dialog is built so that the layout is computed in this unit.
    host.screenTwips = QSize(15360, 12288);
    GetFile dialog(host, &owner);

    // The two lists may differ in height, but their lower edges must lie on the same pixel row.
    EXPECT_EQ(Named<FileList>(dialog, QStringLiteral("File1"))->geometry().bottom(),
              Named<DirList>(dialog, QStringLiteral("Dir1"))->geometry().bottom());
    EXPECT_GT(Named<FileList>(dialog, QStringLiteral("File1"))->y(),
              Named<QLineEdit>(dialog, QStringLiteral("Text1"))->geometry().bottom());
    EXPECT_EQ(Named<FileList>(dialog, QStringLiteral("File1"))->x(),
              Named<QLineEdit>(dialog, QStringLiteral("Text1"))->x());

    EXPECT_NEAR(dialog.x() + dialog.width() / 2.0, 640, 1.0);
    EXPECT_NEAR(dialog.y() + dialog.height() / 2.0, 512, 1.0);
    // 5895 / 12 is 491.25 and 5535 / 12 is 461.25. Neither is a whole number of pixels, hence the
    // tolerance of one.
    EXPECT_NEAR(dialog.width(), 5895 / 12.0, 1.0);
    EXPECT_NEAR(dialog.height(), 5535 / 12.0, 1.0);
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(Named<QPushButton>(dialog, QStringLiteral("Command1"))->isDefault());
    EXPECT_EQ(Named<QPushButton>(dialog, QStringLiteral("Command1"))->text(), "&OK");
    EXPECT_EQ(Named<QPushButton>(dialog, QStringLiteral("Command2"))->text(), "Cancel");
}

TEST_F(GetFileTest, TabVisitsNameFilesDirectoriesDrivesOkCancel) {
    GetFile dialog(host, &owner);
    QList<QWidget*> order;
    QWidget* w = Named<QLineEdit>(dialog, QStringLiteral("Text1"));
    // The focus chain is a ring, so the walk ends when it is back at the name box.
    do {
        // The chain also holds widgets that Tab skips, such as labels and the inner parts of
        // compound controls. Only those accepting Tab focus in this window are kept.
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == &dialog && !order.contains(w))
            order << w;
        w = w->nextInFocusChain();
    } while (w != Named<QLineEdit>(dialog, QStringLiteral("Text1")));
    EXPECT_EQ(order, (QList<QWidget*>{Named<QLineEdit>(dialog, QStringLiteral("Text1")),
                                      Named<FileList>(dialog, QStringLiteral("File1")),
                                      Named<DirList>(dialog, QStringLiteral("Dir1")),
                                      Named<DriveList>(dialog, QStringLiteral("Drive1")),
                                      Named<QPushButton>(dialog, QStringLiteral("Command1")),
                                      Named<QPushButton>(dialog, QStringLiteral("Command2"))}));
}

// The answer takes its name from the text box, not from the list, so typing after a choice has to
// win.
TEST_F(GetFileTest, PickedNameThenTypedTextIsWhatOkReports) {
    Run([](GetFile& d) {
        Named<FileList>(d, QStringLiteral("File1"))
            ->setListIndex(IndexOf(Named<FileList>(d, QStringLiteral("File1")), "SETUP.EXE"));
        EXPECT_EQ(Named<QLineEdit>(d, QStringLiteral("Text1"))->text(), "SETUP.EXE");
        Named<QLineEdit>(d, QStringLiteral("Text1"))->setFocus();
        // Without the selection the keys would be added to the chosen name, giving
        // SETUP.EXENEW.EXE.
        Named<QLineEdit>(d, QStringLiteral("Text1"))->selectAll();
        QTest::keyClicks(Named<QLineEdit>(d, QStringLiteral("Text1")), "NEW.EXE");
        EXPECT_EQ(Named<FileList>(d, QStringLiteral("File1"))->fileName(),
                  "SETUP.EXE");  // only the box changed
        Named<QPushButton>(d, QStringLiteral("Command1"))->click();
    });
    EXPECT_FALSE(answer.GetCancel);
    EXPECT_EQ(answer.GF_Path, "D:\\SETUP");
    EXPECT_EQ(answer.GF_FileN, "NEW.EXE");
}

TEST_F(GetFileTest, OkAtTheRootKeepsTheBackslashAndAcceptsAnEmptyName) {
    Run([](GetFile& d) {
        // The dialog opens in D:\SETUP, so the root has to be entered first.
        ASSERT_TRUE(Named<DirList>(d, QStringLiteral("Dir1"))->setPath("D:\\"));
        EXPECT_EQ(Named<FileList>(d, QStringLiteral("File1"))->path(),
                  "D:\\");  // the Change of Dir1 moved the file list
        EXPECT_EQ(Items(Named<FileList>(d, QStringLiteral("File1"))), QStringList({"AUTORUN.INF"}));
        Named<QPushButton>(d, QStringLiteral("Command1"))->click();
    });
    EXPECT_FALSE(answer.GetCancel);
    // The root is the one path here that ends in a backslash; a directory such as D:\SETUP is
    // reported without one. Code that joins path and name has to handle both forms.
    EXPECT_EQ(answer.GF_Path, "D:\\");
    EXPECT_EQ(answer.GF_FileN, "");
}

// By default a QDialog is rejected on Escape, so this dialog must suppress it. Return in the name
// box works through the default button.
TEST_F(GetFileTest, EnterInTheNameBoxPressesOkAndEscapeDoesNothing) {
    Run([](GetFile& d) {
        Named<QLineEdit>(d, QStringLiteral("Text1"))->setFocus();
        QTest::keyClicks(Named<QLineEdit>(d, QStringLiteral("Text1")), "TYPED.EXE");
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        // Sent to the box as well, because a key that a child does not use travels up to the
        // dialog and could close it from there.
        QTest::keyClick(Named<QLineEdit>(d, QStringLiteral("Text1")), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(Named<QLineEdit>(d, QStringLiteral("Text1")), Qt::Key_Return);
    });
    EXPECT_FALSE(answer.GetCancel);
    EXPECT_EQ(answer.GF_FileN, "TYPED.EXE");
}

TEST_F(GetFileTest, DoubleClickOnAFileIsOkWithItsName) {
    Run([](GetFile& d) {
        const int row = IndexOf(Named<FileList>(d, QStringLiteral("File1")), "README.TXT");
        // Row rectangles are in the viewport's coordinates, and mouse events for an item view go
        // to its viewport, so the click is sent there.
        const QRect r = Named<FileList>(d, QStringLiteral("File1"))->rowRect(row);
        QTest::mouseDClick(Named<FileList>(d, QStringLiteral("File1"))->viewport(), Qt::LeftButton,
                           {}, r.center());
    });
    EXPECT_FALSE(answer.GetCancel);
    EXPECT_EQ(answer.GF_Path, "D:\\SETUP");
    EXPECT_EQ(answer.GF_FileN, "README.TXT");
}

// Return in the list could count twice, once as opening the entry and once as pressing the default
// button. Counting the accepted signal catches that; the answer alone would look the same.
TEST_F(GetFileTest, EnterInTheFileListIsOkOnce) {
    int accepted = 0;
    Run([&](GetFile& d) {
        QObject::connect(&d, &QDialog::accepted, [&] { ++accepted; });
        Named<FileList>(d, QStringLiteral("File1"))->setFocus();
        Named<FileList>(d, QStringLiteral("File1"))
            ->setListIndex(IndexOf(Named<FileList>(d, QStringLiteral("File1")), "SETUP.EXE"));
        QTest::keyClick(Named<FileList>(d, QStringLiteral("File1")), Qt::Key_Return);
    });
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(answer.GF_FileN, "SETUP.EXE");
}

// Focus is not a selection: keys from the name box into the lists and on to
// Enter. Only an arrow key in the file list selects (and copies the name);
// a highlight in the directory list opens nothing; Enter is OK unless a
// button has the focus.
TEST_F(GetFileTest, EnterByKeysTable) {
    struct Case {
        const char* what;
        // The order is the one of the Tab test above: 1 is File1, 2 is Dir1, 4 is Command1 and 5
        // is Command2.
        int tabs;              // Tab presses from the name box
        const char* focused;   // the control that then has the focus
        QList<Qt::Key> moves;  // keys that move the highlight
        // Compared only when the focused control is a list. The other rows use -1 as a filler.
        int highlighted;       // the focused list's highlighted row after them
        bool cancelled;
        const char* fileN;
        const char* path;
    };
    // Tabbing into File1 highlights row 0 without selecting it, so the first Down selects that
    // same row, README.TXT, and only the second reaches row 1, SETUP.EXE. In Dir1 row 0 is the
    // root and row 1 is SETUP, where the highlight starts.
    const Case cases[] = {
        {"Enter in the name box", 0, "Text1", {}, -1, false, "MENU.INI", "D:\\SETUP"},
        {"Tab into the file list, Enter", 1, "File1", {}, 0, false, "MENU.INI", "D:\\SETUP"},
        {"an arrow selects the file highlighted, Enter",
         1,
         "File1",
         {Qt::Key_Down},
         0,
         false,
         "README.TXT",
         "D:\\SETUP"},
        {"a second arrow the next, Enter",
         1,
         "File1",
         {Qt::Key_Down, Qt::Key_Down},
         1,
         false,
         "SETUP.EXE",
         "D:\\SETUP"},
        {"Tab into the directory list, Enter", 2, "Dir1", {}, 1, false, "MENU.INI", "D:\\SETUP"},
        {"the root highlighted, Enter", 2, "Dir1", {Qt::Key_Up}, 0, false, "MENU.INI", "D:\\SETUP"},
        {"Tab to OK, Enter", 4, "Command1", {}, -1, false, "MENU.INI", "D:\\SETUP"},
        {"Tab to Cancel, Enter", 5, "Command2", {}, -1, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run([&](GetFile& d) {
            d.activateWindow();
            // QApplication::focusWidget gives a widget only while a window of the program is
            // active, so the keys below depend on this wait.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            Named<QLineEdit>(d, QStringLiteral("Text1"))->setFocus();
            QTest::keyClicks(Named<QLineEdit>(d, QStringLiteral("Text1")), "MENU.INI");
            // Each Tab goes to whatever has the focus at that moment, as it would from a keyboard.
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->objectName(), c.focused);
            for (Qt::Key key : c.moves) QTest::keyClick(focus, key);
            if (auto* list = qobject_cast<EntryList*>(focus)) {
                EXPECT_EQ(list->currentRow(), c.highlighted);
            }
            // After an Up in Dir1 the root is highlighted, yet the path must still be the old one.
            EXPECT_EQ(Named<DirList>(d, QStringLiteral("Dir1"))->path(), "D:\\SETUP");
            QTest::keyClick(focus, Qt::Key_Return);
            // Keeps a failing case from hanging the suite. Cancel gives GetCancel as true, which
            // contradicts the rows that expect an OK.
            if (d.isVisible())
                Named<QPushButton>(d, QStringLiteral("Command2"))
                    ->click();  // Enter did nothing: fails below
        });
        EXPECT_EQ(answer.GetCancel, c.cancelled);
        EXPECT_EQ(answer.GF_FileN, c.fileN);
        EXPECT_EQ(answer.GF_Path, c.path);
    }
}

// A name that is not valid UTF-8 names no file once it is text: choosing it
// says why, and neither a click nor a double-click puts it in the name box or
// ends the dialog with it.
TEST_F(GetFileTest, ANameThatIsNotTextIsRefusedWhenChosen) {
    // The byte E9 announces a three-byte UTF-8 sequence, but a dot follows, so the name cannot be
    // decoded. The dot also ends the hex escape, since it is not a hex digit.
    tmp.Write("cd/ODD/b\xE9.exe", "x");
    tmp.Write("cd/ODD/ok.exe", "x");
    Run([&](GetFile& d) {
        ASSERT_TRUE(Named<DirList>(d, QStringLiteral("Dir1"))->setPath("D:\\ODD"));
        ASSERT_EQ(Named<FileList>(d, QStringLiteral("File1"))->listCount(), 2);
        // A name already in the box shows whether the refused entry overwrites it or clears it.
        Named<QLineEdit>(d, QStringLiteral("Text1"))->setText("KEEP.EXE");
        // The entry starting with b sorts before ok.exe, so it is row 0.
        const QPoint odd = Named<FileList>(d, QStringLiteral("File1"))->rowRect(0).center();
        QTest::mouseClick(Named<FileList>(d, QStringLiteral("File1"))->viewport(), Qt::LeftButton,
                          {}, odd);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(host.messages[0].text.contains("cannot be used"));
        EXPECT_EQ(Named<QLineEdit>(d, QStringLiteral("Text1"))->text(), "KEEP.EXE");
        // A double-click on a usable file ends the dialog with OK. Here the dialog has to stay
        // open and the name untouched.
        QTest::mouseDClick(Named<FileList>(d, QStringLiteral("File1"))->viewport(), Qt::LeftButton,
                           {}, odd);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Named<QLineEdit>(d, QStringLiteral("Text1"))->text(), "KEEP.EXE");
        Named<QPushButton>(d, QStringLiteral("Command1"))->click();
    });
    EXPECT_FALSE(answer.GetCancel);
    EXPECT_EQ(answer.GF_Path, "D:\\ODD");
    EXPECT_EQ(answer.GF_FileN, "KEEP.EXE");
}

// Cancel and the frame's close both say Cancel, and give no file: what the
// dialog showed is not an answer.
class GetFileEndTest : public GetFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GetFileEndTest, CountsAsCancelAndGivesNoFile) {
    const bool byFrame = GetParam();
    // This run ends with OK and fills the answer, so the empty fields checked at the end cannot
    // simply be left over from an unused fixture.
    Run([](GetFile& d) {
        Named<FileList>(d, QStringLiteral("File1"))
            ->setListIndex(IndexOf(Named<FileList>(d, QStringLiteral("File1")), "SETUP.EXE"));
        Named<QPushButton>(d, QStringLiteral("Command1"))->click();
    });
    ASSERT_FALSE(answer.GetCancel);
    Run([byFrame](GetFile& d) {
        // The directory and the name are both changed before leaving, so either would show in the
        // answer if the dialog reported its current state.
        ASSERT_TRUE(Named<DirList>(d, QStringLiteral("Dir1"))->setPath("C:\\TOOLS"));
        Named<QLineEdit>(d, QStringLiteral("Text1"))->setText("OTHER.EXE");
        if (byFrame)
            d.close();
        else
            Named<QPushButton>(d, QStringLiteral("Command2"))->click();
    });
    EXPECT_TRUE(answer.GetCancel);
    // Callers get empty strings on Cancel, so GetCancel has to be read before path and name are
    // used.
    EXPECT_EQ(answer.GF_Path, "");
    EXPECT_EQ(answer.GF_FileN, "");
}

// The lambda turns the parameter into a readable test name; GoogleTest allows only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(CancelOrFrame, GetFileEndTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Frame" : "Cancel"; });

// The wizard's pages go back to the drive shown before, but this dialog goes to C:. It starts on
// D:, so the two behaviours can be told apart here.
TEST_F(GetFileTest, DriveNotReadyReportsAndReturnsToDriveC) {
    QString driveDuringMessage;
    // Runs at the moment the message is given, which is the only time the order of message and
    // fallback can be observed.
    host.onMessage = [&](const RecordedMessage&) {
        auto* d = qobject_cast<GetFile*>(QApplication::activeModalWidget());
        if (d) driveDuringMessage = Named<DirList>(*d, QStringLiteral("Dir1"))->path();
    };
    Run([](GetFile& d) {
        // The author picks E: in the list.
        const int e = Named<DriveList>(d, QStringLiteral("Drive1"))
                          ->findText(QStringLiteral("e:"), Qt::MatchStartsWith);
        // E: must be offered in the list even though it has no medium; otherwise there would be
        // nothing to pick.
        ASSERT_GE(e, 0);
        // Changing the index raises the same change as a pick by the user. The message and the
        // return to C: are complete when this call comes back.
        Named<DriveList>(d, QStringLiteral("Drive1"))->setCurrentIndex(e);
        EXPECT_TRUE(d.isVisible());  // the dialog stays open
        EXPECT_EQ(Named<DriveList>(d, QStringLiteral("Drive1"))->drive(), "C:");
        EXPECT_EQ(Named<DirList>(d, QStringLiteral("Dir1"))->path(),
                  "C:\\");  // C:'s current directory
        EXPECT_EQ(Named<FileList>(d, QStringLiteral("File1"))->path(), "C:\\");
        Named<QPushButton>(d, QStringLiteral("Command1"))->click();
    });
    ASSERT_EQ(host.messages.size(), 1u);
    // This text is the dialog's own and is shown with the critical icon. The wizard's pages word
    // the same failure differently, so the two must not be merged without changing both tests.
    EXPECT_EQ(host.messages[0].text, "Device unavailable.");
    EXPECT_EQ(host.messages[0].title, "Device didn't respond!");
    EXPECT_EQ(host.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(host.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(driveDuringMessage, "D:\\SETUP");  // the lists had not moved yet
    // OK after the failure reports the directory fallen back to, not D:\SETUP, where the dialog
    // began.
    EXPECT_EQ(answer.GF_Path, "C:\\");
}

}  // namespace
}  // namespace wizard::testing
