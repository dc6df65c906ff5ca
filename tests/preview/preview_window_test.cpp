#include "preview/window/preview_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "preview/drawing/decoded_bitmaps.h"
#include "preview/drawing/menu_button.h"
#include "preview/drawing/menu_surface.h"
#include "preview/window/file_menu.h"
#include "support/cd_folder.h"
#include "support/file_dialog.h"

namespace {

using preview::LoadMenuDocument;
using preview::PreviewWindow;
using preview::testing::CdFolder;
using preview::testing::Eventually;

const QColor kBackground(10, 20, 30);
const QColor kNormal(200, 0, 0);
const QColor kOver(0, 200, 0);
const QColor kDown(0, 0, 200);
const QColor kExit(200, 200, 0);

// The golden file of two buttons in a row, with its bitmaps beside it: the
// first button has "over" and "down" variants, the second (the exit button)
// none.
class PreviewWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cd_.copyGolden(QStringLiteral("two_buttons.ini"), QStringLiteral("plinthr.ini"));
        cd_.bitmap(QStringLiteral("logo.bmp"), {320, 300}, kBackground);
        cd_.bitmap(QStringLiteral("setup.bmp"), {100, 100}, kNormal);
        cd_.bitmap(QStringLiteral("setuo.bmp"), {100, 100}, kOver);
        cd_.bitmap(QStringLiteral("setud.bmp"), {100, 100}, kDown);
        cd_.bitmap(QStringLiteral("exit.bmp"), {100, 50}, kExit);
    }

    PreviewWindow& open(const QString& name = QStringLiteral("plinthr.ini")) {
        window_ = std::make_unique<PreviewWindow>(LoadMenuDocument(cd_.file(name)));
        QSignalSpy placed(window_.get(), &PreviewWindow::placedOnScreen);
        // The pointer stays where an earlier test left it, perhaps where a
        // button of this window will stand: it goes to a corner of the screen
        // that no menu of these tests reaches, and into the window later.
        QCursor::setPos(window_->screen()->geometry().topRight());
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        EXPECT_TRUE(placed.count() > 0 || placed.wait());
        pointerToCorner();
        return *window_;
    }

    // The pointer into the window, on the menu's top left corner, where no
    // button stands.
    void pointerToCorner() {
        QTest::mouseMove(window_.get(), QPoint(1, 1));
        for (auto* button : window_->findChildren<preview::MenuButton*>())
            EXPECT_TRUE(Eventually([&] { return !button->underMouse(); }));
    }

    template <typename W = QWidget>
    W* find(const QString& name) {
        W* w = window_->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    // The colour the button shows at its centre, as it is on the screen.
    QColor shown(const QString& button) {
        QWidget* b = find(button);
        return b ? b->grab().toImage().pixelColor(b->rect().center()) : QColor();
    }

    static ::testing::AssertionResult TextBecomes(const QLabel* label, const QString& expected) {
        if (Eventually([&] { return label->text() == expected; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the text is still \"" << label->text().toStdString() << '"';
    }

    // The widget that has the keyboard's focus, after `key` on it.
    QWidget* press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_.get();
        QTest::keyClick(target, key, modifiers);
        return QApplication::focusWidget();
    }

    // Acts on the modal dialog once it is open, while `open` runs.
    static void WithDialog(const std::function<void()>& open,
                           const std::function<void(QFileDialog*)>& act) {
        EXPECT_TRUE(test_support::WithFileDialog(open, act)) << "the dialog never opened";
    }

    CdFolder cd_;
    std::unique_ptr<PreviewWindow> window_;
};

TEST_F(PreviewWindowTest, PlacesEverythingWhereTheFileSays) {
    PreviewWindow& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Caf\u00e9 Menu"));
    // Under the menu bar.
    const int top = find(QStringLiteral("MenuBar"))->geometry().bottom() + 1;
    EXPECT_GT(top, 0);
    EXPECT_EQ(find(QStringLiteral("Menu"))->geometry(), QRect(0, top, 320, 300));
    // Lines 6 and 7: top 183.5 (to the even 184), left 100; a row with gap 4,
    // each button at its bitmap's size, their top edges in line.
    EXPECT_EQ(find(QStringLiteral("Button(1)"))->geometry(), QRect(100, 184, 100, 100));
    EXPECT_EQ(find(QStringLiteral("Button(2)"))->geometry(), QRect(204, 184, 100, 50));
    // Lines 21 to 24 and 9 to 12.
    EXPECT_EQ(find(QStringLiteral("AccessoryText"))->geometry(), QRect(16, 16, 288, 152));
    EXPECT_EQ(find(QStringLiteral("CloseBox"))->geometry(), QRect(288, 8, 24, 12));
    // Under the menu: the status line.
    EXPECT_GE(find(QStringLiteral("Status"))->geometry().top(), 300);
}

TEST_F(PreviewWindowTest, MouseOverAndPressShowTheVariants) {
    open();
    const QString first = QStringLiteral("Button(1)");
    QWidget* button = find(first);
    EXPECT_EQ(shown(first), kNormal);

    QTest::mouseMove(button, QPoint(50, 50));
    EXPECT_TRUE(Eventually([&] { return shown(first) == kOver; }));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(shown(first), kDown);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(shown(first), kOver);

    // The exit button has no variants: its normal image stays, and the first
    // button is normal again once the mouse has left it.
    const QString second = QStringLiteral("Button(2)");
    QTest::mouseMove(find(second), QPoint(20, 20));
    EXPECT_TRUE(Eventually([&] { return shown(first) == kNormal; }));
    EXPECT_EQ(shown(second), kExit);
    QTest::mousePress(find(second), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(shown(second), kExit);
    QTest::mouseRelease(find(second), Qt::LeftButton, {}, QPoint(20, 20));
}

TEST_F(PreviewWindowTest, TextAreaShowsTheDescriptionUnderTheMouseElseTheDefaultText) {
    open();
    auto* text = find<QLabel>(QStringLiteral("AccessoryText"));
    EXPECT_EQ(text->text(), QStringLiteral("Welcome\nto\nthe CD"));
    // Lines 14 to 20: 8.25 points (11 pixels on the player's 96 dots per
    // inch), bold, italic, not underlined, (255, 128, 0).
    EXPECT_EQ(text->font().pixelSize(), 11);
    EXPECT_TRUE(text->font().bold());
    EXPECT_TRUE(text->font().italic());
    EXPECT_FALSE(text->font().underline());
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(255, 128, 0));

    QTest::mouseMove(find(QStringLiteral("Button(1)")), QPoint(10, 10));
    EXPECT_TRUE(TextBecomes(text, QStringLiteral("Installs the program\n")));
    QTest::mouseMove(find(QStringLiteral("Button(2)")), QPoint(10, 10));
    EXPECT_TRUE(TextBecomes(text, QStringLiteral("Leave \u2013 now \u20ac")));
    QTest::mouseMove(find(QStringLiteral("Menu")), QPoint(5, 290));
    EXPECT_TRUE(TextBecomes(text, QStringLiteral("Welcome\nto\nthe CD")));
}

TEST_F(PreviewWindowTest, TextIsClippedToItsArea) {
    model::MenuSetup m = preview::testing::SimpleMenu({""});
    for (int i = 0; i < 400; ++i) m.DefaultText += "Word ";
    cd_.menu(QStringLiteral("long.ini"), m, preview::testing::SimpleFit());
    preview::testing::SimpleBitmaps(cd_, 1);
    open(QStringLiteral("long.ini"));
    // Nothing of the text below the area's bottom edge (y 184).
    const QImage menu = find(QStringLiteral("Menu"))->grab().toImage();
    int inside = 0;
    for (int x = 0; x < 184; ++x) {
        ASSERT_EQ(menu.pixelColor(x, 186), kBackground) << x;
        for (int y = 16; y < 184; ++y) inside += menu.pixelColor(x, y) != kBackground;
    }
    EXPECT_GT(inside, 184 * 168 / 10);  // the area is full of text
}

TEST_F(PreviewWindowTest, CloseBoxClosesThePreview) {
    PreviewWindow& w = open();
    auto* box = find(QStringLiteral("CloseBox"));
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Close"));
    // Its face is the light grey of a close box, its cross black.
    const QImage face = box->grab().toImage();
    EXPECT_EQ(face.pixelColor(3, 2), QColor(192, 192, 192));
    EXPECT_EQ(face.pixelColor(12, 6).black(), 255);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(12, 6));
    EXPECT_TRUE(Eventually([&] { return !w.isVisible(); }));
}

TEST_F(PreviewWindowTest, StatusLineSaysWhatThePlayerWouldDo) {
    open();
    auto* status = find<QLabel>(QStringLiteral("Status"));
    QTest::mouseClick(find(QStringLiteral("Button(1)")), Qt::LeftButton);
    EXPECT_EQ(status->text(),
              QStringLiteral("Button 1: would run \"\\SETUP\\SETUP.EXE\": %1 on the CD, NOT FOUND.")
                  .arg(cd_.file(QStringLiteral("SETUP/SETUP.EXE"))));
    cd_.write(QStringLiteral("setup/Setup.exe"), "MZ");  // the player ignores letter case
    QTest::mouseClick(find(QStringLiteral("Button(1)")), Qt::LeftButton);
    // Found, it is told how the player would run it, and not run here.
    EXPECT_EQ(status->text(),
              QStringLiteral("Button 1: would run \"\\SETUP\\SETUP.EXE\": %1 on the CD, found. "
                             "On Windows the player would start \"\\SETUP\\SETUP.EXE\" without "
                             "arguments, in the CD's root folder; it is a Windows program, so it "
                             "is not started here.")
                  .arg(cd_.file(QStringLiteral("setup/Setup.exe"))));
    QTest::mouseClick(find(QStringLiteral("Button(2)")), Qt::LeftButton);
    EXPECT_EQ(status->text(), QStringLiteral("Button 2: an exit button; the menu would close."));
    EXPECT_TRUE(window_->isVisible());  // a click runs nothing and closes nothing
}

TEST_F(PreviewWindowTest, SubMenuOpensInTheWindowAndBackReturns) {
    model::MenuSetup main = preview::testing::SimpleMenu({"plin2.ini", "plinnone.ini"});
    main.Caption = "Main";
    model::MenuSetup sub = preview::testing::SimpleMenu({"PLINTHR2.INI"});
    sub.Caption = "Sub";
    sub.Buttons[0].ImageFile = "b2u.bmp";
    cd_.menu(QStringLiteral("plinthr2.ini"), main, preview::testing::SimpleFit());
    cd_.menu(QStringLiteral("plin2.ini"), sub, preview::testing::SimpleFit());
    preview::testing::SimpleBitmaps(cd_, 2);

    PreviewWindow& w = open(QStringLiteral("plinthr2.ini"));
    auto* back = find<QPushButton>(QStringLiteral("Back"));
    EXPECT_FALSE(back->isEnabled());

    // A sub-menu that is not there: the status says so, the menu stays.
    QTest::mouseClick(find(QStringLiteral("Button(2)")), Qt::LeftButton);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Main"));
    EXPECT_TRUE(
        find<QLabel>(QStringLiteral("Status"))->text().endsWith(QStringLiteral("NOT FOUND.")));

    QTest::mouseClick(find(QStringLiteral("Button(1)")), Qt::LeftButton);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sub"));
    EXPECT_EQ(w.current().fileName, QStringLiteral("plin2.ini"));
    EXPECT_EQ(window_->findChildren<preview::MenuButton*>().size(), 1);
    ASSERT_TRUE(back->isEnabled());

    // The sub-menu leads back to the first menu by its name (another case):
    // a third level, then Back twice.
    QTest::mouseClick(find(QStringLiteral("Button(1)")), Qt::LeftButton);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Main"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sub"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Main"));
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(window_->findChildren<preview::MenuButton*>().size(), 2);
}

TEST_F(PreviewWindowTest, FileEditedByHandIsShownAndTheStatusLineSaysSo) {
    QByteArray edited;
    {
        QFile f(cd_.file(QStringLiteral("plinthr.ini")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        edited = f.readAll().replace("\r\n", "\n");
    }
    cd_.write(QStringLiteral("edited.ini"), "\xEF\xBB\xBF" + edited);
    PreviewWindow& w = open(QStringLiteral("edited.ini"));
    EXPECT_NE(window_->findChild<QWidget*>(QStringLiteral("Menu")), nullptr);
    EXPECT_EQ(w.current().buttons.size(), 2);
    EXPECT_EQ(find<QLabel>(QStringLiteral("Status"))->text(),
              QStringLiteral("edited.ini was edited by hand; the player would trip over it: line "
                             "1: begins with a byte-order mark, which the player would show as "
                             "text (1 more, see --check). Shown as it was meant; click a button to "
                             "see what the menu player would do."));
}

TEST_F(PreviewWindowTest, FileThatCannotBeShownNamesTheFileAndTheLine) {
    QByteArray broken;
    {
        QFile f(cd_.file(QStringLiteral("plinthr.ini")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        broken = f.readAll().replace("\r\n3\r\n4\r\n", "\r\nmiddle\r\n4\r\n");
    }
    cd_.write(QStringLiteral("broken.ini"), broken);
    open(QStringLiteral("broken.ini"));
    const QString error = find<QLabel>(QStringLiteral("Error"))->text();
    EXPECT_TRUE(error.contains(cd_.file(QStringLiteral("broken.ini")))) << error.toStdString();
    EXPECT_TRUE(error.contains(
        QStringLiteral("Line 4: expected an integer from 0 to 4, found \"middle\".")))
        << error.toStdString();
    EXPECT_EQ(window_->findChild<QWidget*>(QStringLiteral("Menu")), nullptr);

    // A file that is not there leads to the start page, which says so.
    open(QStringLiteral("absent.ini"));
    EXPECT_EQ(window_->findChild<QWidget*>(QStringLiteral("Error")), nullptr);
    const QString missing = find<QLabel>(QStringLiteral("StartHeading"))->text();
    EXPECT_TRUE(missing.startsWith(
        QStringLiteral("There is no absent.ini in %1.")
            .arg(QFileInfo(cd_.file(QStringLiteral("absent.ini"))).absolutePath())))
        << missing.toStdString();
}

// A screen reader says a button's description, on one line; a button
// without one by its number.
TEST_F(PreviewWindowTest, ButtonsAreNamedByTheirDescriptions) {
    model::MenuSetup menu = preview::testing::SimpleMenu({"", ""});
    menu.Buttons[0].Description = "Installs\r\nthe program";
    menu.Buttons[1].Description = "";
    cd_.menu(QStringLiteral("plin3.ini"), menu, preview::testing::SimpleFit());
    open(QStringLiteral("plin3.ini"));
    EXPECT_EQ(find(QStringLiteral("Button(1)"))->accessibleName(),
              QStringLiteral("Installs the program"));
    EXPECT_EQ(find(QStringLiteral("Button(2)"))->accessibleName(), QStringLiteral("Button 2"));
}

TEST_F(PreviewWindowTest, KeyboardTabsOverTheButtonsPressesThemGoesBackAndCloses) {
    model::MenuSetup main = preview::testing::SimpleMenu({"plin2.ini", ""});
    main.Caption = "Main";
    main.Buttons[0].Description = "The sub-menu";
    main.Buttons[1].Description = "Leave";
    model::MenuSetup sub = preview::testing::SimpleMenu({"PLINTHR2.INI"});
    sub.Caption = "Sub";
    cd_.menu(QStringLiteral("plinthr2.ini"), main, preview::testing::SimpleFit());
    cd_.menu(QStringLiteral("plin2.ini"), sub, preview::testing::SimpleFit());
    preview::testing::SimpleBitmaps(cd_, 2);
    PreviewWindow& w = open(QStringLiteral("plinthr2.ini"));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* status = find<QLabel>(QStringLiteral("Status"));

    // The first button has the focus; Tab goes over the buttons in their
    // order, then Arrange (Back, disabled in the first menu, is left out),
    // and round.
    EXPECT_EQ(QApplication::focusWidget(), find(QStringLiteral("Button(1)")));
    EXPECT_EQ(press(Qt::Key_Tab), find(QStringLiteral("Button(2)")));
    // The focus shows the description, as the mouse over the button does.
    EXPECT_TRUE(
        TextBecomes(find<QLabel>(QStringLiteral("AccessoryText")), QStringLiteral("Leave")));
    EXPECT_EQ(press(Qt::Key_Tab), find(QStringLiteral("Arrange")));
    EXPECT_EQ(press(Qt::Key_Tab), find(QStringLiteral("Button(1)")));
    EXPECT_EQ(press(Qt::Key_Backtab), find(QStringLiteral("Arrange")));
    EXPECT_EQ(press(Qt::Key_Backtab), find(QStringLiteral("Button(2)")));

    // Space presses it as a click does: the status says what would happen.
    press(Qt::Key_Space);
    EXPECT_EQ(status->text(), QStringLiteral("Button 2: an exit button; the menu would close."));
    EXPECT_TRUE(w.isVisible());

    // Enter on the first opens the sub-menu, whose button has the focus;
    // Tab then reaches Back after it, and Arrange.
    EXPECT_EQ(press(Qt::Key_Backtab), find(QStringLiteral("Button(1)")));
    press(Qt::Key_Return);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sub"));
    EXPECT_EQ(QApplication::focusWidget(), find(QStringLiteral("Button(1)")));
    EXPECT_EQ(press(Qt::Key_Tab), find(QStringLiteral("Back")));
    EXPECT_EQ(press(Qt::Key_Tab), find(QStringLiteral("Arrange")));
    EXPECT_EQ(press(Qt::Key_Tab), find(QStringLiteral("Button(1)")));

    // Backspace is Back; Escape closes.
    press(Qt::Key_Backspace);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Main"));
    EXPECT_EQ(status->text(), QStringLiteral("Back from plin2.ini to plinthr2.ini."));
    press(Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PreviewWindowTest, WithoutAReadableFileOpenOffersAMenuAndRemembersIt) {
    preview::RecentMenus().clear();
    PreviewWindow& w = open(QStringLiteral("absent.ini"));
    ASSERT_NE(w.findChild<QWidget*>(QStringLiteral("StartPage")), nullptr);
    EXPECT_TRUE(preview::RecentMenus().files().isEmpty());  // nothing shown, nothing kept
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // Ctrl+O: the dialog, in the file's folder, for menu files.
    WithDialog([&] { QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier); },
               [&](QFileDialog* dialog) {
                   EXPECT_EQ(dialog->objectName(), QStringLiteral("OpenMenuFile"));
                   EXPECT_EQ(dialog->directory().absolutePath(), cd_.path());
                   EXPECT_TRUE(dialog->selectedNameFilter().contains(QStringLiteral("(*.ini)")));
                   auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                   ASSERT_NE(name, nullptr);
                   name->setFocus();
                   QTest::keyClicks(name, QStringLiteral("plinthr.ini"));
                   QTest::keyClick(name, Qt::Key_Return);
               });
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Caf\u00e9 Menu"));
    EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("Menu")), nullptr);
    EXPECT_EQ(preview::RecentMenus().files(), QStringList{cd_.file(QStringLiteral("plinthr.ini"))});

    // A second menu comes first in the list, and the list offers both.
    cd_.copyGolden(QStringLiteral("two_buttons.ini"), QStringLiteral("plin2.ini"));
    w.openFile(cd_.file(QStringLiteral("plin2.ini")));
    EXPECT_EQ(preview::RecentMenus().files(),
              (QStringList{cd_.file(QStringLiteral("plin2.ini")),
                           cd_.file(QStringLiteral("plinthr.ini"))}));
    auto* file = find<QMenu>(QStringLiteral("FileMenu"));
    emit file->aboutToShow();
    auto* recent = find<QMenu>(QStringLiteral("RecentMenus"));
    QAction* second = recent->findChild<QAction*>(QStringLiteral("Recent(2)"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->text().endsWith(cd_.file(QStringLiteral("plinthr.ini"))));
    second->trigger();
    EXPECT_EQ(w.current().fileName, QStringLiteral("plinthr.ini"));
    EXPECT_EQ(preview::RecentMenus().files().constFirst(), cd_.file(QStringLiteral("plinthr.ini")));
}

// The menu a window starts with is written to the list only after the
// window's first frame, which does not wait for the disk; but it is written.
TEST_F(PreviewWindowTest, TheFirstMenuIsRememberedAfterTheFirstFrame) {
    preview::RecentMenus().clear();
    auto w =
        std::make_unique<PreviewWindow>(LoadMenuDocument(cd_.file(QStringLiteral("plinthr.ini"))));
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview::RecentMenus().files().isEmpty());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_TRUE(Eventually([] { return !preview::RecentMenus().files().isEmpty(); }));
    EXPECT_EQ(preview::RecentMenus().files(), QStringList{cd_.file(QStringLiteral("plinthr.ini"))});
    // A window closed before it was ever shown leaves the list as it was.
    preview::RecentMenus().clear();
    w = std::make_unique<PreviewWindow>(LoadMenuDocument(cd_.file(QStringLiteral("plinthr.ini"))));
    w.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview::RecentMenus().files().isEmpty());
}

TEST(RecentMenus, LatestFirstEachOnceAtMostEight) {
    preview::RecentMenus recent;
    recent.clear();
    for (int i = 1; i <= 10; ++i) recent.remember(QStringLiteral("/cd/plin%1.ini").arg(i));
    recent.remember(QStringLiteral("/cd/plin5.ini"));
    EXPECT_EQ(recent.files(),
              (QStringList{"/cd/plin5.ini", "/cd/plin10.ini", "/cd/plin9.ini", "/cd/plin8.ini",
                           "/cd/plin7.ini", "/cd/plin6.ini", "/cd/plin4.ini", "/cd/plin3.ini"}));
    recent.clear();
    EXPECT_TRUE(recent.files().isEmpty());
}

// A caption of megabytes would not pass through the window system: the
// title holds its start.
TEST(PreviewWindowTitle, ALongCaptionIsCut) {
    CdFolder cd;
    model::MenuSetup m = preview::testing::SimpleMenu({""});
    m.Caption = std::string(100000, 'x');
    cd.menu(QStringLiteral("plinthr.ini"), m, preview::testing::SimpleFit());
    preview::testing::SimpleBitmaps(cd, 1);
    const PreviewWindow w(LoadMenuDocument(cd.file(QStringLiteral("plinthr.ini"))));
    EXPECT_EQ(w.windowTitle(), QString(1024, QLatin1Char('x')) + QChar(0x2026));
}

// Line 4: the middle of the screen, or a corner; the frame stays on the screen.
TEST(PreviewWindowPlace, PositionPutsTheWindowInTheMiddleOrACorner) {
    const QRect screen(0, 30, 1000, 700);
    const QSize frame(200, 100);
    EXPECT_EQ(PreviewWindow::ScreenPosition(0, frame, screen), QPoint(400, 330));
    EXPECT_EQ(PreviewWindow::ScreenPosition(1, frame, screen), QPoint(0, 30));
    EXPECT_EQ(PreviewWindow::ScreenPosition(2, frame, screen), QPoint(800, 30));
    EXPECT_EQ(PreviewWindow::ScreenPosition(3, frame, screen), QPoint(0, 630));
    EXPECT_EQ(PreviewWindow::ScreenPosition(4, frame, screen), QPoint(800, 630));
    // A window larger than the screen keeps its top left corner on it.
    for (int position = 0; position <= 4; ++position)
        EXPECT_EQ(PreviewWindow::ScreenPosition(position, QSize(1500, 900), screen), QPoint(0, 30))
            << position;
}

}  // namespace
