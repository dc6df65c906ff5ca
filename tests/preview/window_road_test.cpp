// The preview's window as a desktop user meets it: the start page, the
// sample, the check beside the menu, a button tried for real and the
// exported picture, each driven by the keyboard and found by its name.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "preview/check/menu_check.h"
#include "preview/drawing/decoded_bitmaps.h"
#include "preview/drawing/menu_surface.h"
#include "preview/drawing/snapshot_file.h"
#include "preview/window/check_findings.h"
#include "preview/window/check_pane.h"
#include "preview/window/preview_window.h"
#include "preview/window/sample_menu.h"
#include "support/cd_folder.h"
#include "support/file_dialog.h"
#include "widgets/recent_menus.h"

namespace {

using preview::LoadMenuDocument;
using preview::PreviewWindow;
using preview::testing::CdFolder;
using preview::testing::Eventually;

// Gives each test its own CD folder and at most one window on it. A test writes its files, calls
// open(), then drives the window with key(), check() or mouse clicks and reads the result from
// widgets looked up by object name. Message boxes block the code that shows them, so answer() has
// to be called before the step that raises one.
class WindowRoadTest : public ::testing::Test {
  protected:
    // The recent list is reached through a free function and not through the window, so it is
    // emptied here; the start page test counts on finding exactly the one row it put there itself.
    void SetUp() override { widgets::RecentMenus().clear(); }

    // A test that stopped early may leave a message box up. It is rejected while the window still
    // exists, and the window then goes before the folder it shows is deleted.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->reject();
        window_.reset();
    }

    // Loads `path`, which need not exist, and replaces any earlier window, so a reference from a
    // previous call is no longer valid. It returns once the window is exposed and active, because
    // focusWidget() is null while no window of the application is active.
    PreviewWindow& open(const QString& path) {
        window_ = std::make_unique<PreviewWindow>(LoadMenuDocument(path));
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }

    // Searches all descendants of the window by object name and type, so QMenu and QAction can be
    // asked for as well as widgets. A missing name is recorded as a failure and null is returned,
    // since a gtest ASSERT cannot be used in a function that returns a value.
    template <typename W = QWidget>
    W* find(const QString& name) {
        W* w = window_->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    QString status() { return find<QLabel>(QStringLiteral("Status"))->text(); }

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Active again after a dialog, so that the window's keys reach it.
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        // The key goes where a user's key would go, to the widget with the focus; the window
        // itself stands in when nothing has it. Tests therefore set the focus first when a key is
        // meant for one widget.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_.get();
        QTest::keyClick(target, k, m);
    }

    // Chooses `folder` in the folder dialog `name` that `open` shows.
    static void ChooseFolder(const std::function<void()>& open, const QString& name,
                             const QString& folder) {
        // `open` is expected to bring the dialog up, and the second function then works on it.
        // accept() is protected in QFileDialog, so it is invoked by name as a slot.
        EXPECT_TRUE(test_support::WithFileDialog(open, [&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), name);
            dialog->setDirectory(folder);
            QMetaObject::invokeMethod(dialog, "accept");
        })) << name.toStdString();
    }

    // Answers the questions `name` with `button` in turn as each is shown
    // (a name "*" for any); the texts asked, after.
    std::shared_ptr<QStringList> answer(
        const QList<QPair<QString, QMessageBox::StandardButton>>& questions) {
        // The list is shared between the caller and the timer's function, so it stays valid
        // whichever lets go first, and the caller sees texts added after this method has returned.
        auto asked = std::make_shared<QStringList>();
        // A modal box runs its own event loop inside the click or key that raised it, and this
        // timer fires within that loop. It has no parent and ends itself only with the last
        // answer, so `questions` must list just the boxes that will really come.
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, questions, asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The timer can fire again while a box already answered is still up. Without the
            // "answered" mark that box would use up the answer meant for the next one.
            if (!box || !box->isVisible() || box->property("answered").toBool()) return;
            // The number of texts collected so far is the index of the next answer: with two
            // questions, size 0 picks the first and size 1 the second.
            const auto& [name, button] = questions[asked->size()];
            if (name != QLatin1String("*")) {
                EXPECT_EQ(box->objectName(), name);
            }
            asked->append(box->text());
            box->setProperty("answered", true);
            if (asked->size() == questions.size()) {
                poll->stop();
                // Deleted later and not at once, because this function, with its copy of
                // `questions` that `button` refers to, belongs to the timer's connection and is
                // still running.
                poll->deleteLater();
            }
            // Comes last, when the text has been read and the mark set, because the click closes
            // the box. The box must have this standard button, as button() returns null for one it
            // lacks.
            box->button(button)->click();
        });
        poll->start();
        return asked;
    }
    std::shared_ptr<QStringList> answer(const QString& name, QMessageBox::StandardButton button) {
        return answer({{name, button}});
    }

    // Runs the check by its key and waits for its findings.
    preview::CheckPane* check() {
        // The spy exists before the key is sent, so a check that ends during the key press is
        // counted. The count is looked at first because wait() alone would wait for a further
        // signal.
        QSignalSpy done(window_.get(), &PreviewWindow::checked);
        key(Qt::Key_F7);
        EXPECT_TRUE(done.count() > 0 || done.wait(5000)) << "the check never ended";
        return window_->checkPane();
    }

    // A menu of three buttons: a document, a web address and a program.
    QString triedMenu() {
        // The files its buttons name are all written below, so a test makes a problem by removing
        // one. The leading backslash of the third command stands for the root of the CD, and "-q"
        // is an argument, not part of the file name.
        model::MenuSetup m =
            preview::testing::SimpleMenu({"read me.txt", "www.example.com/x", "\\SETUP.EXE -q"});
        cd_.menu(QStringLiteral("plinthr.ini"), m, preview::testing::SimpleFit());
        preview::testing::SimpleBitmaps(cd_, 3);
        cd_.write(QStringLiteral("read me.txt"), "hello");
        cd_.write(QStringLiteral("SETUP.EXE"), "MZ");
        return cd_.file(QStringLiteral("plinthr.ini"));
    }

    // Declared before the window so that it is destroyed after it.
    CdFolder cd_;
    std::unique_ptr<PreviewWindow> window_;
};

TEST_F(WindowRoadTest, WithoutAMenuTheStartPageLeadsToOneAndArrangingWaits) {
    const QString menu = triedMenu();
    // Remembered before the window opens, so that the start page has it to list.
    widgets::RecentMenus().remember(menu);
    PreviewWindow& w = open(cd_.file(QStringLiteral("nothing/plinthr.ini")));
    ASSERT_NE(w.findChild<QWidget*>(QStringLiteral("StartPage")), nullptr);
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Error")), nullptr);
    // Nothing to arrange: the button, its key and its menu wait for a menu.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("Arrange"))->isEnabled());
    EXPECT_FALSE(find<QMenu>(QStringLiteral("ArrangeMenu"))->menuAction()->isEnabled());
    // A disabled button alone would not prove that the shortcut is off too, so the key is tried as
    // well, and then the direct call.
    key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(w.arranging());
    w.setArranging(true);  // as --arrange asks
    EXPECT_FALSE(w.arranging());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("Arrange"))->isChecked());

    // The recent list, by the keyboard: Enter opens the one chosen.
    auto* recent = find<QListWidget>(QStringLiteral("StartRecent"));
    // Stops the test here if the list is empty, since item(0) would then be null.
    ASSERT_EQ(recent->count(), 1);
    EXPECT_EQ(recent->item(0)->text(), menu);
    recent->setFocus();
    key(Qt::Key_Return);
    ASSERT_NE(w.findChild<QWidget*>(QStringLiteral("Menu")), nullptr);
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("StartPage")), nullptr);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("Arrange"))->isEnabled());
    EXPECT_TRUE(find<QMenu>(QStringLiteral("ArrangeMenu"))->menuAction()->isEnabled());

    // Ctrl+Shift+O opens a CD folder's plinthr.ini; a folder without one, the start page.
    const CdFolder empty;
    ChooseFolder([&] { key(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier); },
                 QStringLiteral("OpenCdFolderDialog"), empty.path());
    EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("StartPage")), nullptr);
    ChooseFolder([&] { key(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier); },
                 QStringLiteral("OpenCdFolderDialog"), cd_.path());
    EXPECT_EQ(w.current().path, menu);
}

// The sample is copied, never opened in place; each copy is a folder of its own.
TEST_F(WindowRoadTest, OpenSampleCopiesTheSampleIntoTheFolderChosen) {
    const QString sample = preview::SampleFolder();
    ASSERT_FALSE(sample.isEmpty()) << "the build makes sample-cd beside the tests";
    // Digests relative names and contents, so two folders in different places compare equal when
    // their files do. Names are sorted because QDirIterator promises no order. Empty folders leave
    // no trace in the result.
    const auto digest = [](const QString& folder) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QStringList names;
        for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            names << QDir(folder).relativeFilePath(it.next());
        names.sort();
        for (const QString& name : names) {
            QFile f(QDir(folder).filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            hash.addData(name.toUtf8());
            hash.addData(f.readAll());
        }
        return hash.result();
    };
    const QByteArray before = digest(sample);
    PreviewWindow& w = open(cd_.file(QStringLiteral("absent.ini")));
    auto* button = find<QPushButton>(QStringLiteral("StartOpenSample"));
    ASSERT_TRUE(button->isEnabled());
    // Space presses the button that has the focus, so this goes through the keyboard and not
    // through a click.
    button->setFocus();
    ChooseFolder([&] { key(Qt::Key_Space); }, QStringLiteral("SampleFolderDialog"), cd_.path());
    const QString copy = cd_.file(QStringLiteral("Sample Menu"));
    EXPECT_EQ(w.current().path, QDir(copy).filePath(QStringLiteral("plinthr.ini")));
    EXPECT_TRUE(w.current().ok());
    EXPECT_EQ(digest(copy), before);

    // The copy is the author's: changed, it leaves the sample as it was.
    QFile changed(QDir(copy).filePath(QStringLiteral("back.bmp")));
    // Truncating and closing without a write leaves an empty file. Had the copy been a link to the
    // sample, the last digest would differ.
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    changed.close();
    // The start page and its button give way to the opened copy, so the second copy is asked for
    // through the window's action. "Sample Menu" is taken by now, which is why the next folder is
    // "Sample Menu 2".
    QAction* again = find<QAction>(QStringLiteral("OpenSample"));
    ChooseFolder([&] { again->trigger(); }, QStringLiteral("SampleFolderDialog"), cd_.path());
    EXPECT_EQ(
        w.current().path,
        QDir(cd_.file(QStringLiteral("Sample Menu 2"))).filePath(QStringLiteral("plinthr.ini")));
    EXPECT_EQ(digest(sample), before);
}

TEST_F(WindowRoadTest, CheckShowsTheFindingsAndChoosingOneSelectsItsButton) {
    triedMenu();
    // Each removal makes one problem: the bitmap of button 2 and the program of button 3, in that
    // order in the list.
    QFile::remove(cd_.file(QStringLiteral("b2u.bmp")));
    QFile::remove(cd_.file(QStringLiteral("SETUP.EXE")));
    PreviewWindow& w = open(cd_.file(QStringLiteral("plinthr.ini")));
    preview::CheckPane* pane = check();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_GE(pane->geometry().left(), find(QStringLiteral("Menu"))->geometry().right());

    // The same findings as --check, problems and notes apart.
    const preview::CheckReport report = preview::CheckMenu(w.current().path);
    auto* problems = find<QListWidget>(QStringLiteral("Problems"));
    auto* notes = find<QListWidget>(QStringLiteral("Notes"));
    ASSERT_EQ(problems->count(), report.problems.size());
    // The list shows one row even without notes, so 0 notes give 1 row and 3 notes give 3. The
    // problems list does likewise with "No problems."
    EXPECT_EQ(notes->count(), std::max<qsizetype>(1, report.notes.size()));
    EXPECT_EQ(problems->item(0)->text(),
              QStringLiteral("plinthr.ini, line 33: button 2 bitmap \"b2u.bmp\" is missing\n"
                             "What to do: Copy the file into the CD folder, or choose another one "
                             "in the wizard."));
    EXPECT_TRUE(problems->item(1)->text().startsWith(
        QStringLiteral("plinthr.ini, line 39: button 3 command \"\\SETUP.EXE -q\"")));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("CheckStatus"))
                    ->text()
                    .contains(QStringLiteral(": 2 problems, ")));

    // Enter on the second problem gives its button the focus.
    EXPECT_EQ(QApplication::focusWidget(), problems);
    // The check has left the focus in the list on its first row, so one Down reaches the second
    // problem, which belongs to button 3.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), find(QStringLiteral("Button(3)")));

    // While arranging, the block of buttons.
    w.setArranging(true);
    // Choosing the finding moved the focus to the button, so it is brought back to the list; the
    // row chosen is still the second.
    problems->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), find(QStringLiteral("ArrangeBlock")));
    w.setArranging(false);

    // A file put in place is checked again by itself.
    QSignalSpy again(&w, &PreviewWindow::checked);
    // The spy above is set before the file is written, and wait() runs the events in which the
    // change is noticed. The bitmap of button 2 stays missing, hence one problem is left.
    cd_.write(QStringLiteral("SETUP.EXE"), "MZ");
    ASSERT_TRUE(again.wait(5000)) << "no check after the change";
    EXPECT_EQ(problems->count(), 1);

    // Shift+F7 hides the pane and the window gives its room back.
    const int wide = w.width();
    key(Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_FALSE(pane->isVisible());
    EXPECT_LT(w.width(), wide);
}

// A sub-menu's finding opens the sub-menu, as its button would; a program
// put into a folder of the CD is seen there.
TEST_F(WindowRoadTest, ASubMenusFindingOpensItAndAFolderOfTheCdIsWatched) {
    // The two menus lead to each other, so the check must also come to an end on a loop. The one
    // thing missing is the program of the sub-menu's second button.
    model::MenuSetup main = preview::testing::SimpleMenu({"sub.ini"});
    main.Caption = "Main";
    model::MenuSetup sub = preview::testing::SimpleMenu({"plinthr.ini", "\\TOOLS\\RUN.EXE"});
    sub.Caption = "Sub";
    cd_.menu(QStringLiteral("plinthr.ini"), main, preview::testing::SimpleFit());
    cd_.menu(QStringLiteral("sub.ini"), sub, preview::testing::SimpleFit());
    // Both menus use the same bitmap names, so two buttons' bitmaps serve for both.
    preview::testing::SimpleBitmaps(cd_, 2);
    // Makes the TOOLS folder exist before the check, so that what changes later is a file inside
    // it and not the root of the CD.
    cd_.write(QStringLiteral("TOOLS/README.TXT"), "later");
    PreviewWindow& w = open(cd_.file(QStringLiteral("plinthr.ini")));
    check();
    auto* problems = find<QListWidget>(QStringLiteral("Problems"));
    ASSERT_EQ(problems->count(), 1);
    EXPECT_TRUE(problems->item(0)->text().startsWith(QStringLiteral("sub.ini, line 34: button 2")))
        << problems->item(0)->text().toStdString();
    key(Qt::Key_Return);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sub"));
    EXPECT_EQ(QApplication::focusWidget(), find(QStringLiteral("Button(2)")));
    // Back is enabled only if the sub-menu was entered from the main menu and not opened afresh in
    // its place.
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("Back"))->isEnabled());

    QSignalSpy again(&w, &PreviewWindow::checked);
    cd_.write(QStringLiteral("TOOLS/RUN.EXE"), "MZ");
    ASSERT_TRUE(again.wait(5000)) << "no check after the change";
    EXPECT_EQ(problems->item(0)->text(), QStringLiteral("No problems."));
}

TEST_F(WindowRoadTest, TryingOpensDocumentsAndAddressesAfterOneQuestionAndTellsOfPrograms) {
    PreviewWindow& w = open(triedMenu());
    // What the desktop was asked to open, instead of opening it.
    struct {
        QList<QUrl> opened;
    } desktop;
    // Set before the first click so that nothing reaches the real desktop. Returning true reports
    // success, which the status line then tells. It refers to a local object, so clicks on these
    // buttons must stay within this test.
    w.buttonTry().openUrl = [&desktop](const QUrl& url) {
        desktop.opened.append(url);
        return true;
    };
    // Cancelled: nothing opens, and the next click asks again.
    auto asked = answer(QStringLiteral("TryOpenQuestion"), QMessageBox::Cancel);
    QTest::mouseClick(find(QStringLiteral("Button(1)")), Qt::LeftButton);
    // The count can be read at once, as the click returns only after the box has been answered.
    ASSERT_EQ(asked->size(), 1);
    EXPECT_TRUE(asked->front().contains(cd_.file(QStringLiteral("read me.txt"))))
        << asked->front().toStdString();
    EXPECT_TRUE(desktop.opened.isEmpty());

    asked = answer(QStringLiteral("TryOpenQuestion"), QMessageBox::Open);
    QTest::mouseClick(find(QStringLiteral("Button(1)")), Qt::LeftButton);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(cd_.file(QStringLiteral("read me.txt"))));
    EXPECT_TRUE(status().endsWith(QStringLiteral("with the desktop."))) << status().toStdString();

    // Once for the menu: the web address opens without a question.
    QTest::mouseClick(find(QStringLiteral("Button(2)")), Qt::LeftButton);
    // Both earlier answers are used up, so a question here would find nobody to answer it.
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened[1], QUrl(QStringLiteral("http://www.example.com/x")));

    // A program is told, not run.
    QTest::mouseClick(find(QStringLiteral("Button(3)")), Qt::LeftButton);
    EXPECT_EQ(desktop.opened.size(), 2);
    EXPECT_TRUE(status().contains(cd_.file(QStringLiteral("SETUP.EXE"))));
    // The command is split for the message: "\SETUP.EXE" becomes the full path in the CD folder
    // and "-q" is told apart as its arguments.
    EXPECT_TRUE(status().contains(QStringLiteral("with the arguments \"-q\"")));
    EXPECT_TRUE(status().contains(QStringLiteral("Windows program")));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(WindowRoadTest, ExportPictureWritesWhatTheSnapshotWritesButNeverTheMenusOwnFiles) {
    PreviewWindow& w = open(triedMenu());
    const auto exportTo = [&](const QString& out) {
        EXPECT_TRUE(test_support::WithFileDialog(
            [&] { key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier); },
            [&](QFileDialog* dialog) {
                EXPECT_EQ(dialog->objectName(), QStringLiteral("ExportPictureFile"));
                // The name Qt gives the file name field of its own dialog. A full path is typed
                // there, so the folder the dialog happens to show does not matter.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                name->setText(out);
                QTest::keyClick(name, Qt::Key_Return);
            }));
    };
    const QString out = cd_.file(QStringLiteral("menu.png"));
    exportTo(out);
    QByteArray expected;
    // SnapshotPng returns an error text, empty on success, and puts the picture's bytes in
    // `expected`. The exported file must match them byte for byte.
    ASSERT_TRUE(preview::SnapshotPng(w.current(), &expected).isEmpty());
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected);

    // The background is the menu's own: refused, and left as it was.
    QFile back(cd_.file(QStringLiteral("back.bmp")));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    const QByteArray original = back.readAll();
    // Closed so that the test holds no handle during the export; opened again below, the file is
    // read from its start.
    back.close();
    // The dialog asks first whether to replace it.
    auto asked = answer({{QStringLiteral("*"), QMessageBox::Yes},
                         {QStringLiteral("ExportFailed"), QMessageBox::Ok}});
    exportTo(cd_.file(QStringLiteral("back.bmp")));
    // Both boxes must have come: first the dialog's own question about replacing, whose name is
    // left open with "*", then the refusal.
    ASSERT_EQ(asked->size(), 2);
    EXPECT_TRUE(asked->back().contains(QStringLiteral("back.bmp"))) << asked->back().toStdString();
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), original);
}

// Each finding's file, line and button, as the check words it.
TEST(CheckFindings, PlacesEachFindingInItsFileAndLine) {
    // Needs no window and no files: the findings are worked out from the wording of the report
    // alone.
    preview::CheckReport report;
    report.problems = {
        QStringLiteral("plinthr.ini: background bitmap \"x.bmp\" is missing"),
        QStringLiteral("plin2.ini: button 3 bitmap \"b.bmp\" is not a readable bitmap"),
        QStringLiteral("plinthr.ini: button 2 sub-menu \"s.ini\" is missing (\\s.ini)"),
        QStringLiteral("plinthr.ini: button 1 (5, 6, 7 x 8 pixels) lies outside the background"),
        QStringLiteral("plinthr.ini: line 14: ends in LF; the player needs CR LF"),
        QStringLiteral(
            "disc: autorun.inf line 3: icon= names \"a.ico\", which is not a file on the CD"),
        QStringLiteral("disc: \"SETUP/link\" is a symbolic link, which Windows does not see"),
    };
    report.notes = {QStringLiteral("disc: there is no autorun.inf at the root")};
    const QVector<preview::Finding> f = preview::FindingsOf(report);
    // Seven problems followed by one note. The count is checked first because the loop below
    // indexes all eight.
    ASSERT_EQ(f.size(), 8);
    const struct {
        const char* file;
        int line;
        int button;
        bool problem;
    } expected[] = {{"plinthr.ini", 3, 0, true},  {"plin2.ini", 38, 3, true},
                    {"plinthr.ini", 34, 2, true}, {"plinthr.ini", 6, 1, true},
                    {"plinthr.ini", 14, 0, true}, {"autorun.inf", 3, 0, true},
                    {"SETUP/link", 0, 0, true},   {"", 0, 0, false}};
    for (int i = 0; i < 8; ++i) {
        // value() gives an empty text for index 7, the note, which lies past the end of the
        // problems.
        SCOPED_TRACE(report.problems.value(i).toStdString());
        EXPECT_EQ(f[i].file, QString::fromLatin1(expected[i].file));
        EXPECT_EQ(f[i].line, expected[i].line);
        EXPECT_EQ(f[i].button, expected[i].button);
        EXPECT_EQ(f[i].problem, expected[i].problem);
        EXPECT_FALSE(f[i].todo.isEmpty());
    }
    EXPECT_EQ(f[5].what, QStringLiteral("icon= names \"a.ico\", which is not a file on the CD"));
    EXPECT_EQ(preview::FindingPlace(f[1]), QStringLiteral("plin2.ini, line 38"));
    // The note mentions autorun.inf but has no file of its own, so its place is the CD folder as a
    // whole.
    EXPECT_EQ(preview::FindingPlace(f[7]), QStringLiteral("CD folder"));
}

}  // namespace
