// The disc's dialogs driven by the keyboard, as their user would: the image,
// the burn to a file standing in for a drive, the copy to a folder standing
// in for a stick.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "preview/drawing/decoded_bitmaps.h"
#include "preview/road/burn_dialog.h"
#include "preview/road/image_dialog.h"
#include "preview/road/stick_dialog.h"
#include "preview/window/preview_window.h"
#include "support/cd_folder.h"

namespace {

using preview::LoadMenuDocument;
using preview::testing::CdFolder;

// Milliseconds. It is an upper bound, not a pause: the waits return as soon as their condition
// holds, so only a failing test takes this long.
constexpr int kWait = 20000;

// A file that cannot be opened gives an empty array, so comparing it with expected bytes fails in
// the same way as for an empty file. It opens without text mode, so line ends arrive as they are
// on the disk.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden entries are listed too, so a temporary with a leading dot would show up. With "." and
// ".." left out, an empty list means an empty folder.
QStringList Names(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Each test gets two folders of its own: one is the disc's content, the other takes what a dialog
// produces. A test opens its dialog with open(), fills fields through typeInto(), starts the work
// with press(), then compares the dialog's own answer with the files on the disk.
class RoadDialogTest : public ::testing::Test {
  protected:
    // The least a disc needs here: a menu whose first button names a program, the bitmaps, that
    // program, and a document with a space in its name. The file names matter, since the tests
    // look for them in lists and in the copy.
    void SetUp() override {
        cd_.menu(QStringLiteral("plinthr.ini"),
                 preview::testing::SimpleMenu({"\\SETUP\\SETUP.EXE", ""}),
                 preview::testing::SimpleFit());
        preview::testing::SimpleBitmaps(cd_, 2);
        cd_.write(QStringLiteral("SETUP/SETUP.EXE"), "MZ");
        cd_.write(QStringLiteral("DOCS/read me.txt"), "read me");
    }

    // It works for any dialog type built from a loaded menu document. The checks are EXPECT
    // because gtest's ASSERT returns without a value, which a function with a result does not
    // allow; a dialog that never got ready is therefore still handed back.
    template <typename D>
    std::unique_ptr<D> open() {
        auto dialog =
            std::make_unique<D>(LoadMenuDocument(cd_.file(QStringLiteral("plinthr.ini"))));
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // Mnemonics (Alt+M) reach the active window only.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // The survey of the folder ends before the dialog is driven.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, kWait));
        return dialog;
    }

    // Finds a widget by its object name and type. A missing one is recorded as a failure with its
    // name, and the null still goes back to the caller.
    template <typename W>
    static W* child(QWidget* dialog, const char* name) {
        W* w = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Types `text` into the line edit `name`, replacing what it held.
    static void typeInto(QWidget* dialog, const char* name, const QString& text) {
        QLineEdit* edit = child<QLineEdit>(dialog, name);
        edit->setFocus();
        edit->selectAll();
        // Deleting the selection first empties the field even when the new text is empty. The text
        // is then sent key by key, so the edit reacts as it does to a user, which setText() would
        // not fully reproduce.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Alt+`key` on the dialog's start button, and the work waited for (the
    // button's mnemonic clicks it a moment later).
    static bool press(preview::RoadDialog* dialog, Qt::Key key) {
        // The spy must exist before the key is sent, or an early end would be missed. For the same
        // reason the count is looked at before wait(), which only notices signals still to come.
        // True means that the work ended, not that it succeeded: callers ask written(), burnt() or
        // copied() for that.
        QSignalSpy ended(dialog, &preview::RoadDialog::workEnded);
        QTest::keyClick(dialog, key, Qt::AltModifier);
        return ended.count() > 0 || ended.wait(kWait);
    }

    static QString status(QWidget* dialog) { return child<QLabel>(dialog, "status")->text(); }

    // The source: the menu and the files that go on the disc.
    CdFolder cd_;
    // The target, empty at the start of each test, so that whatever Names() finds in it was put
    // there by the dialog.
    CdFolder out_;
};

TEST_F(RoadDialogTest, ImageShowsTheLabelsLiveListsTheDiscsFilesAndWritesByKeys) {
    auto dialog = open<preview::ImageDialog>();
    // The label has 22 characters. The form for Windows keeps the first 16, "Our holiday CD o";
    // the other form keeps all 22, in capitals and with underscores for spaces.
    typeInto(dialog.get(), "label", QStringLiteral("Our holiday CD of 2026"));
    const QString shown = child<QLabel>(dialog.get(), "labelShown")->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Windows shows \u201cOur holiday CD o\u201d")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\u201cOUR_HOLIDAY_CD_OF_2026\u201d")));
    EXPECT_TRUE(shown.contains(QStringLiteral("cut for Windows")));

    // The programs first, then the documents; the menu file is none of them.
    QComboBox* autorun = child<QComboBox>(dialog.get(), "autorun");
    // The counted items include one at index 0, ahead of the disc's files, which begin at index 1.
    // One press of Down from there must therefore land on the program.
    ASSERT_EQ(autorun->count(), 6);
    EXPECT_EQ(autorun->itemText(1), QStringLiteral("\\SETUP\\SETUP.EXE"));
    EXPECT_EQ(autorun->itemText(2), QStringLiteral("\\DOCS\\read me.txt"));
    autorun->setFocus();
    QTest::keyClick(autorun, Qt::Key_Down);
    EXPECT_EQ(autorun->currentIndex(), 1);
    EXPECT_TRUE(child<QProgressBar>(dialog.get(), "capacity")
                    ->text()
                    .contains(QStringLiteral("free of 737.3 MB")));

    const QString image = out_.file(QStringLiteral("holiday.iso"));
    typeInto(dialog.get(), "output", image);
    ASSERT_TRUE(press(dialog.get(), Qt::Key_M));
    EXPECT_TRUE(dialog->written()) << status(dialog.get()).toStdString();
    EXPECT_TRUE(
        status(dialog.get()).contains(QStringLiteral("label \u201cOur holiday CD o\u201d")));
    // In an ISO 9660 image the primary volume descriptor is sector 16, and its volume identifier
    // begins at byte 40: 16 * 2048 + 40 = 32808. The field is padded, so only the label's 22 bytes
    // are compared. An image too short to reach it gives fewer bytes and fails.
    EXPECT_EQ(ReadAll(image).mid(16 * 2048 + 40, 22), "OUR_HOLIDAY_CD_OF_2026");
    EXPECT_EQ(Names(out_.path()), QStringList{QStringLiteral("holiday.iso")});
}

TEST_F(RoadDialogTest, ImageRefusedByTheCheckShowsTheFindingsAndIsWrittenWhenForced) {
    // The first button still names this program, so the check now has something to find. It must
    // go before open(), whose dialog surveys the folder at once.
    QFile::remove(cd_.file(QStringLiteral("SETUP/SETUP.EXE")));
    auto dialog = open<preview::ImageDialog>();
    const QString image = out_.file(QStringLiteral("menu.iso"));
    typeInto(dialog.get(), "output", image);
    // A refusal ends the work as well, so press() returns true here; written() tells the two
    // apart.
    ASSERT_TRUE(press(dialog.get(), Qt::Key_M));
    EXPECT_FALSE(dialog->written());
    const QString findings = child<QPlainTextEdit>(dialog.get(), "findings")->toPlainText();
    EXPECT_TRUE(findings.contains(QStringLiteral("SETUP.EXE"))) << findings.toStdString();
    EXPECT_TRUE(findings.contains(QStringLiteral("not written"))) << findings.toStdString();
    EXPECT_FALSE(QFile::exists(image));

    // The mnemonic may take effect a moment after the key, so the box's state is waited for before
    // the second start.
    QTest::keyClick(dialog.get(), Qt::Key_W, Qt::AltModifier);  // the force box
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return child<QCheckBox>(dialog.get(), "force")->isChecked(); }));
    ASSERT_TRUE(press(dialog.get(), Qt::Key_M));
    EXPECT_TRUE(dialog->written()) << status(dialog.get()).toStdString();
}

// Cancel part-way through a large image leaves neither the image nor a
// temporary beside it; the dialog stays open for another try.
TEST_F(RoadDialogTest, ImageCancelLeavesNoFileAndNoTemporary) {
    // QFile can create a file but not the folder it stands in, so the empty file is written first
    // and enlarged afterwards.
    cd_.write(QStringLiteral("DATA/big.bin"), "");
    {
        QFile big(cd_.file(QStringLiteral("DATA/big.bin")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(400'000'000));  // a hole: quick to make, long to write
    }
    auto dialog = open<preview::ImageDialog>();
    child<QComboBox>(dialog.get(), "discKind")->setCurrentIndex(2);  // a DVD
    typeInto(dialog.get(), "output", out_.file(QStringLiteral("big.iso")));
    // Not press(), which would wait for the end of the work; the test has to act in the middle of
    // it.
    QTest::keyClick(dialog.get(), Qt::Key_M, Qt::AltModifier);
    QProgressBar* progress = child<QProgressBar>(dialog.get(), "progress");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->busy(); }, kWait));
    // Waits for the first progress, but also stops if the work ends by itself. The assertion after
    // it then fails with the status text, so a run that was already over cannot pass as a
    // cancelled one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->value() > 0 || !dialog->busy(); }, kWait));
    ASSERT_TRUE(dialog->busy()) << status(dialog.get()).toStdString();
    // The same button closes the idle dialog and cancels a running job; its text tells which.
    QPushButton* close = child<QPushButton>(dialog.get(), "close");
    EXPECT_EQ(close->text(), QStringLiteral("Cancel"));
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, kWait));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(status(dialog.get()), QStringLiteral("Cancelled: no image was written."));
    // The folder must be wholly empty, hidden names included, which covers a temporary under any
    // name.
    EXPECT_TRUE(Names(out_.path()).isEmpty()) << Names(out_.path()).join(' ').toStdString();
}

TEST_F(RoadDialogTest, BurnToAFileStandingInForADriveIsReadBackTheSame) {
    auto dialog = open<preview::BurnDialog>();
    // The file does not exist yet, and the dialog is expected to take such a target for a blank
    // medium.
    const QString disc = out_.file(QStringLiteral("disc.iso"));
    QComboBox* drive = child<QComboBox>(dialog.get(), "drive");
    drive->setFocus();
    drive->lineEdit()->selectAll();
    QTest::keyClicks(drive->lineEdit(), QStringLiteral("stdio:") + disc);
    // Return commits the typed drive; the look at its medium is then waited for below.
    QTest::keyClick(drive->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Both must hold: no work is running, and the text about the medium has moved on from
            // "Looking".
            return !dialog->busy() && !dialog->mediumText().contains(QStringLiteral("Looking"));
        },
        kWait));
    EXPECT_TRUE(dialog->mediumText().contains(QStringLiteral("blank")))
        << dialog->mediumText().toStdString();
    ASSERT_TRUE(child<QPushButton>(dialog.get(), "start")->isEnabled());
    ASSERT_TRUE(press(dialog.get(), Qt::Key_B));
    EXPECT_TRUE(dialog->burnt()) << status(dialog.get()).toStdString();
    EXPECT_TRUE(
        status(dialog.get()).contains(QStringLiteral("read back and the same as the image")));
    // The volume identifier again, at byte 32808; only its first six bytes are compared, not the
    // padding.
    EXPECT_EQ(ReadAll(disc).mid(16 * 2048 + 40, 6), "SIMPLE");
}

// Cancel while the disc is written: the dialog says the disc is incomplete
// and stays open.
TEST_F(RoadDialogTest, BurnCancelledWhileWritingSaysTheDiscIsIncomplete) {
    cd_.write(QStringLiteral("DATA/big.bin"), "");
    {
        // The inner scope closes the file before the dialog is opened and reads the folder.
        QFile big(cd_.file(QStringLiteral("DATA/big.bin")));
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        ASSERT_TRUE(big.resize(300'000'000));
    }
    auto dialog = open<preview::BurnDialog>();
    child<QComboBox>(dialog.get(), "discKind")->setCurrentIndex(2);  // a DVD
    QComboBox* drive = child<QComboBox>(dialog.get(), "drive");
    drive->setFocus();
    drive->lineEdit()->selectAll();
    QTest::keyClicks(drive->lineEdit(),
                     QStringLiteral("stdio:") + out_.file(QStringLiteral("disc.iso")));
    QTest::keyClick(drive->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return child<QPushButton>(dialog.get(), "start")->isEnabled(); }, kWait));
    // The spy is set up by hand, since the same signal is needed twice: to show that the work has
    // not ended before Cancel, and to wait for its end after it.
    QSignalSpy ended(dialog.get(), &preview::RoadDialog::workEnded);
    QTest::keyClick(dialog.get(), Qt::Key_B, Qt::AltModifier);
    QProgressBar* progress = child<QProgressBar>(dialog.get(), "progress");
    // Other stages may come before the writing, so Cancel waits for the text "Burning"; cancelled
    // earlier, the disc would not be the half-written one this test is about.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return progress->text().startsWith(QStringLiteral("Burning")) || ended.count() > 0; },
        kWait));
    ASSERT_EQ(ended.count(), 0) << status(dialog.get()).toStdString();
    QPushButton* close = child<QPushButton>(dialog.get(), "close");
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Space);
    ASSERT_TRUE(ended.count() > 0 || ended.wait(kWait));
    EXPECT_FALSE(dialog->burnt());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(
        status(dialog.get()).startsWith(QStringLiteral("Cancelled: the disc is incomplete")))
        << status(dialog.get()).toStdString();
}

TEST_F(RoadDialogTest, BurnRefusesADriveThatCannotTakeTheDiscWithTheReason) {
    auto dialog = open<preview::BurnDialog>();
    QComboBox* drive = child<QComboBox>(dialog.get(), "drive");
    drive->setFocus();
    drive->lineEdit()->selectAll();
    // The folder in this path does not exist, so no file can be made there to stand in for a disc.
    QTest::keyClicks(drive->lineEdit(), QStringLiteral("stdio:/no/such/folder/disc.iso"));
    QTest::keyClick(drive->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !dialog->busy() && !dialog->mediumText().contains(QStringLiteral("Looking"));
        },
        kWait));
    // Only the fixed start of the sentence is compared; the reason itself is added to the output
    // on failure.
    EXPECT_TRUE(dialog->mediumText().contains(QStringLiteral("It cannot be burnt: ")))
        << dialog->mediumText().toStdString();
    EXPECT_FALSE(child<QPushButton>(dialog.get(), "start")->isEnabled());
}

TEST_F(RoadDialogTest, StickCopyByKeysWritesAutorunOnlyWhenAskedAndTellsWindowsRule) {
    auto dialog = open<preview::StickDialog>();
    EXPECT_TRUE(child<QLabel>(dialog.get(), "windowsNote")
                    ->text()
                    .contains(QStringLiteral(
                        "Windows does not start programs from a stick's autorun.inf")));
    QComboBox* stick = child<QComboBox>(dialog.get(), "stick");
    stick->setFocus();
    stick->lineEdit()->selectAll();
    // No Return here, unlike for the drive: the line about the free space is checked directly
    // after typing, without a wait, so it has to follow the text as it changes.
    QTest::keyClicks(stick->lineEdit(), out_.path());
    EXPECT_TRUE(child<QLabel>(dialog.get(), "stickInfo")->text().contains(QStringLiteral("free")));
    ASSERT_TRUE(press(dialog.get(), Qt::Key_C));
    EXPECT_TRUE(dialog->copied()) << status(dialog.get()).toStdString();
    EXPECT_EQ(ReadAll(out_.file(QStringLiteral("SETUP/SETUP.EXE"))), "MZ");
    EXPECT_FALSE(QFile::exists(out_.file(QStringLiteral("autorun.inf"))));

    // A fresh folder, so that an autorun.inf in it can only come from the second copy. The same
    // dialog is used again, which also shows that it can copy twice.
    CdFolder other;
    stick->lineEdit()->selectAll();
    QTest::keyClicks(stick->lineEdit(), other.path());
    QTest::keyClick(dialog.get(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return child<QCheckBox>(dialog.get(), "writeAutorun")->isChecked(); }));
    ASSERT_TRUE(press(dialog.get(), Qt::Key_C));
    EXPECT_TRUE(dialog->copied()) << status(dialog.get()).toStdString();
    // Compared byte for byte: the two lines end in CR LF, and there is a label but no entry that
    // starts a program.
    EXPECT_EQ(ReadAll(other.file(QStringLiteral("autorun.inf"))), "[autorun]\r\nlabel=Simple\r\n");
}

// FAT's rules through the seam: a name FAT cannot hold is refused before
// anything is copied, with the reason among the findings (the check finds
// it too: forced past the check, the copy refuses it all the same).
TEST_F(RoadDialogTest, StickRefusesWhatFatCannotHoldBeforeCopying) {
    // The file system under the test's folder has to accept "?" in a name, or there is nothing for
    // the dialog to refuse.
    cd_.write(QStringLiteral("DOCS/what?.txt"), "?");
    auto dialog = open<preview::StickDialog>();
    // Makes the dialog treat the target as FAT, whatever file system the temporary folder is
    // really on.
    dialog->setFileSystem(QStringLiteral("vfat"));
    QComboBox* stick = child<QComboBox>(dialog.get(), "stick");
    stick->lineEdit()->selectAll();
    QTest::keyClicks(stick->lineEdit(), out_.path());
    EXPECT_TRUE(child<QLabel>(dialog.get(), "stickInfo")->text().contains(QStringLiteral("vfat")));
    QTest::keyClick(dialog.get(), Qt::Key_P, Qt::AltModifier);  // the force box
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return child<QCheckBox>(dialog.get(), "force")->isChecked(); }));
    ASSERT_TRUE(press(dialog.get(), Qt::Key_C));
    EXPECT_FALSE(dialog->copied());
    const QString findings = child<QPlainTextEdit>(dialog.get(), "findings")->toPlainText();
    EXPECT_TRUE(findings.contains(
        QStringLiteral("\"DOCS/what?.txt\": a name on the stick cannot hold \"?\"")))
        << findings.toStdString();
    // Not even the files with names that FAT can hold were copied, so the names are looked at
    // before the first write.
    EXPECT_TRUE(Names(out_.path()).isEmpty());
}

TEST_F(RoadDialogTest, TheWindowsDiscMenuOpensEachDialogByItsKey) {
    preview::PreviewWindow window(LoadMenuDocument(cd_.file(QStringLiteral("plinthr.ini"))));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case {
        Qt::Key key;
        const char* dialog;
    };
    for (const Case& c : {Case{Qt::Key_I, "ImageDialog"}, Case{Qt::Key_B, "BurnDialog"},
                          Case{Qt::Key_U, "StickDialog"}}) {
        SCOPED_TRACE(c.dialog);
        // The dialog of the round before had the activation, so the window takes it back before it
        // gets the next shortcut.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, c.key, Qt::ControlModifier | Qt::ShiftModifier);
        // Looked up right after the key, without a wait: the shortcut has to create the dialog as
        // the window's child at once and return without blocking until it closes.
        QDialog* dialog = window.findChild<QDialog*>(QString::fromLatin1(c.dialog));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_FALSE(dialog->accessibleName().isEmpty());
        // Escape is sent only when the dialog is idle, so that it closes the dialog and does not
        // meet running work. The cast holds because the three names belong to dialogs derived from
        // RoadDialog.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !static_cast<preview::RoadDialog*>(dialog)->busy(); }, kWait));
        QTest::keyClick(dialog, Qt::Key_Escape);
        // The child must be gone, not just hidden: a closed dialog is deleted and does not pile up
        // in the window.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window.findChild<QDialog*>(QString::fromLatin1(c.dialog)) == nullptr; },
            kWait));
    }
}

}  // namespace
