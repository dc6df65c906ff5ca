#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <map>
#include <memory>

#include "preview/arranger/arranger_element.h"
#include "preview/drawing/decoded_bitmaps.h"
#include "preview/window/preview_window.h"
#include "support/cd_folder.h"

namespace {

using preview::LoadMenuDocument;
using preview::PreviewWindow;
using preview::testing::CdFolder;
using preview::testing::Eventually;

using Lines = std::map<int, std::string>;

// Splits at CR LF only and drops whatever follows the last one, so a text with bare line feeds
// gives no lines at all. Changed() notices such a dropped tail in the saved file.
std::vector<std::string> SplitLines(const QByteArray& bytes) {
    std::vector<std::string> lines;
    const std::string all = bytes.toStdString();
    for (std::size_t start = 0, end; (end = all.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        lines.push_back(all.substr(start, end - start));
    return lines;
}

// A file that cannot be opened fails the test but still returns, with empty bytes.
QByteArray Read(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The lines of `after` that differ from `before`, and that every byte
// outside them stayed.
Lines Changed(const QByteArray& before, const QByteArray& after) {
    const std::vector<std::string> a = SplitLines(before);
    const std::vector<std::string> b = SplitLines(after);
    EXPECT_EQ(a.size(), b.size());
    Lines changed;
    std::string rebuilt;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        // Keys count lines from 1, so {7, "101"} means that the seventh line now reads 101.
        if (a[i] != b[i]) changed[static_cast<int>(i + 1)] = b[i];
        rebuilt += b[i] + "\r\n";
    }
    // The pieces add up to the whole file only if it ends in CR LF and has no more lines than
    // before; an extra line or an unterminated tail shows here.
    EXPECT_EQ(rebuilt, after.toStdString()) << "bytes outside the lines";
    return changed;
}

// The golden menu of two buttons in a row on a 320 x 300 background: the
// block at (100, 183.5), 100 x 100 and 100 x 50 with a gap of 4; the text
// area from (16, 16) to (304, 168); the corner box from (288, 8) to (312, 20).
class ArrangerTest : public ::testing::Test {
  public:
    void SetUp() override {
        cd_.copyGolden(QStringLiteral("two_buttons.ini"), QStringLiteral("plinthr.ini"));
        cd_.bitmap(QStringLiteral("logo.bmp"), {320, 300}, QColor(10, 20, 30));
        cd_.bitmap(QStringLiteral("setup.bmp"), {100, 100}, QColor(200, 0, 0));
        cd_.bitmap(QStringLiteral("exit.bmp"), {100, 50}, QColor(200, 200, 0));
        // Read after the copy and before any window exists, so every comparison starts from the
        // untouched file.
        original_ = Read(cd_.file(QStringLiteral("plinthr.ini")));
    }

    void TearDown() override {
        // Nothing left to ask about, whatever a test left unsaved.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->reject();
        window_.reset();
    }

    // Loads `name` into a new window, which replaces an earlier one, and turns arranging on. The
    // window must be active before keys are sent, or no element in it would take the focus.
    // arranging() is also true for a file that cannot be arranged; such a file merely has no
    // elements.
    PreviewWindow& open(const QString& name = QStringLiteral("plinthr.ini")) {
        window_ = std::make_unique<PreviewWindow>(LoadMenuDocument(cd_.file(name)));
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::mouseClick(find<QPushButton>(QStringLiteral("Arrange")), Qt::LeftButton);
        EXPECT_TRUE(window_->arranging());
        return *window_;
    }

    // Searches all descendants of the window by object name. A missing widget fails the test but
    // comes back as null, so a caller that goes on to use it checks first.
    template <typename W = QWidget>
    W* find(const QString& name) {
        W* w = window_->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    preview::ArrangerElement* element(const QString& name) {
        return find<preview::ArrangerElement>(name);
    }

    // The element's own rectangle on the background, without its handles.
    QRect shown(const QString& name) {
        QWidget* w = element(name);
        return w ? w->geometry().adjusted(preview::kHandleReach, preview::kHandleReach,
                                          -preview::kHandleReach, -preview::kHandleReach)
                 : QRect();
    }

    // `at` is in the element's own rectangle; the pointer moves by `by` in
    // three steps, as a hand would, while the element follows it.
    void drag(const QString& name, QPoint at, QPoint by) {
        QWidget* w = element(name);
        ASSERT_NE(w, nullptr);
        const QPoint local = at + QPoint(preview::kHandleReach, preview::kHandleReach);
        // Kept in global coordinates because the element moves under the pointer during the drag;
        // a fixed local point would drift along with it. Each step is therefore mapped back to
        // where the widget is by then.
        const QPoint from = w->mapToGlobal(local);
        QTest::mousePress(w, Qt::LeftButton, {}, local);
        // For a move of (-30, -50) the steps are (-10, -17), (-20, -33) and (-30, -50): the
        // rounding in between does not add up, since each is computed from the start.
        for (int step = 1; step <= 3; ++step)
            QTest::mouseMove(w, w->mapFromGlobal(from + by * step / 3));
        QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(from + by));
    }

    // A key for element `name`, selected first by a click at its centre
    // unless it has the focus already.
    void key(const QString& name, Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QWidget* w = element(name);
        // Clicking only when the focus is elsewhere lets a series of keys reach the same element
        // without further mouse events between them.
        if (window_->focusWidget() != w) QTest::mouseClick(w, Qt::LeftButton);
        ASSERT_EQ(window_->focusWidget(), w);
        QTest::keyClick(w, k, m);
    }

    // The menu item `name`, chosen by its key as the author would.
    void tool(const QString& name) {
        auto* item = find<QAction>(name);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled()) << name.toStdString();
        const QKeyCombination keys = item->shortcut()[0];
        QTest::keyClick(window_->focusWidget(), keys.key(), keys.keyboardModifiers());
    }

    QString status() { return find<QLabel>(QStringLiteral("Status"))->text(); }

    // Ctrl+S, once the window is active again after any question.
    void save() {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    }

    // Answers the next question `name` with `button` once it is shown.
    void answer(const QString& name, QMessageBox::StandardButton button) {
        whenAsked(name, [button](QMessageBox& box) { return box.button(button); });
    }

    // Answers the next question `name` by its button named `button`.
    void answerWith(const QString& name, const QString& button) {
        whenAsked(name, [button](QMessageBox& box) {
            return static_cast<QAbstractButton*>(box.findChild<QPushButton*>(button));
        });
    }

    // Clicks the button `choose` picks in the question `name` once it is
    // shown, looking every few milliseconds.
    void whenAsked(const QString& name,
                   const std::function<QAbstractButton*(QMessageBox&)>& choose) {
        answered_ = false;
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, poll, name, choose] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll->deleteLater();
            poll->stop();
            EXPECT_EQ(box->objectName(), name);
            QAbstractButton* b = choose(*box);
            ASSERT_NE(b, nullptr) << name.toStdString();
            b->click();
            answered_ = true;
        });
        poll->start();
    }

    // Fills the dialog "PositionAndSize" with `fields` (name -> text) once
    // it is shown, checks that OK waits for every field to read, and clicks OK.
    void whenPlacing(const std::map<QString, QString>& fields) {
        answered_ = false;
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, poll, fields] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll->deleteLater();
            poll->stop();
            EXPECT_EQ(dialog->objectName(), QStringLiteral("PositionAndSize"));
            auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            for (const auto& [name, text] : fields) {
                auto* edit = dialog->findChild<QLineEdit*>(name);
                ASSERT_NE(edit, nullptr) << name.toStdString();
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("1x"));
                EXPECT_FALSE(ok->isEnabled()) << "OK with " << name.toStdString() << " = 1x";
                edit->selectAll();
                QTest::keyClicks(edit, text);
            }
            EXPECT_TRUE(ok->isEnabled());
            ok->click();
            answered_ = true;
        });
        poll->start();
    }

    CdFolder cd_;
    QByteArray original_;
    bool answered_ = false;  // the question that answer() waited for was asked
    std::unique_ptr<PreviewWindow> window_;
};

// One case: `act` gets the fixture with its window open and arranging, and `changed` lists exactly
// the lines that may differ; an empty map demands an identical file.
struct Steps {
    std::string name;
    std::function<void(ArrangerTest&)> act;
    Lines changed;  // after Ctrl+S
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Steps& s) { return os << s.name; }

// The arranger's test, with the steps as parameter.
class ArrangerSteps : public ArrangerTest, public ::testing::WithParamInterface<Steps> {};

// Object names of the three elements, as find() looks them up.
const QString kBlock = QStringLiteral("ArrangeBlock");
const QString kText = QStringLiteral("ArrangeTextArea");
const QString kCorner = QStringLiteral("ArrangeCornerBox");

TEST_P(ArrangerSteps, SaveWritesOnlyTheLinesOfWhatMoved) {
    open();
    GetParam().act(*this);
    save();
    EXPECT_EQ(Changed(original_, Read(cd_.file(QStringLiteral("plinthr.ini")))),
              GetParam().changed);
}

std::vector<Steps> StepCases() {
    using T = ArrangerTest;
    return {
        {"NothingDone", [](T&) {}, {}},
        {"ArrowMovesTheBlockOnePixel", [](T& t) { t.key(kBlock, Qt::Key_Right); }, {{7, "101"}}},
        {"ShiftArrowMovesTenAndKeepsTheHalf",
         [](T& t) { t.key(kBlock, Qt::Key_Down, Qt::ShiftModifier); },
         {{6, "193.5"}}},
        {"DragMovesTheBlock",
         [](T& t) {
             t.drag(kBlock, {50, 50}, {-30, -50});
         },
         {{6, "133.5"}, {7, "70"}}},
        {"DragInsideMovesTheTextArea",
         [](T& t) {
             // Down, clear of every line it would snap to.
             t.drag(kText, {100, 60}, {0, 40});
         },
         {{22, "56"}, {24, "208"}}},
        {"RightEdgeResizesTheTextArea",
         [](T& t) {
             t.drag(kText, {288, 60}, {-40, 9});
         },
         {{23, "264"}}},
        {"CornerResizesTheCornerBox",
         [](T& t) {
             t.drag(kCorner, {0, 12}, {-6, 4});
         },
         {{9, "282"}, {12, "24"}}},
        {"AltArrowMovesTheRightEdge",
         [](T& t) { t.key(kText, Qt::Key_Right, Qt::AltModifier); },
         {{23, "305"}}},
        {"TabSelectsTheNext",
         [](T& t) {
             t.key(kBlock, Qt::Key_Tab);
             QWidget* next = t.window_->focusWidget();
             ASSERT_EQ(next, t.element(kText));
             QTest::keyClick(next, Qt::Key_Up);
         },
         {{22, "15"}, {24, "167"}}},
        {"PlusWidensTheGap", [](T& t) { t.key(kBlock, Qt::Key_Plus); }, {{5, "5"}}},
        {"MenuNarrowsTheGap", [](T& t) { t.tool(QStringLiteral("GapDown")); }, {{5, "3"}}},
        // A column of the two buttons reaches past the background's foot:
        // the save asks first.
        {"MenuTurnsTheBlock",
         [](T& t) {
             t.tool(QStringLiteral("Orientation"));
             t.answer(QStringLiteral("SaveOutside"), QMessageBox::Save);
         },
         {{8, "0"}}},
        {"UndoneStepLeavesTheFileAsItWas",
         [](T& t) {
             t.drag(kBlock, {50, 50}, {-30, -50});
             t.key(kBlock, Qt::Key_Z, Qt::ControlModifier);
         },
         {}},
        {"RedoTakesTheUndoneStepsAgainInOrder",
         [](T& t) {
             t.key(kBlock, Qt::Key_Right);
             t.key(kBlock, Qt::Key_Up);
             t.key(kBlock, Qt::Key_Z, Qt::ControlModifier);
             t.key(kBlock, Qt::Key_Z, Qt::ControlModifier);
             t.key(kBlock, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         },
         {{7, "101"}}},
        {"MenuUndoesAndRedoes",
         [](T& t) {
             t.key(kCorner, Qt::Key_Left, Qt::ShiftModifier);
             t.key(kCorner, Qt::Key_Down);
             t.tool(QStringLiteral("Undo"));
             t.tool(QStringLiteral("Undo"));
             t.tool(QStringLiteral("Redo"));
         },
         {{9, "278"}, {11, "302"}}},
    };
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Steps, ArrangerSteps, ::testing::ValuesIn(StepCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(ArrangerTest, TheBlockFollowsTheGapAndTheOrientationAtOnce) {
    open();
    // The top of 183.5 is shown at pixel 184. The width is 100 + 4 + 100 and the height that of
    // the taller button.
    EXPECT_EQ(shown(kBlock), QRect(100, 184, 204, 100));
    key(kBlock, Qt::Key_Plus);
    EXPECT_EQ(shown(kBlock), QRect(100, 184, 205, 100));
    key(kBlock, Qt::Key_O);
    // Turned into a column, the block is as wide as its wider button and 100 + 5 + 50 = 155 high.
    EXPECT_EQ(shown(kBlock), QRect(100, 184, 100, 155));
    key(kBlock, Qt::Key_Z, Qt::ControlModifier);
    // Undo takes back only the turn; the widened gap of 5 remains.
    EXPECT_EQ(shown(kBlock), QRect(100, 184, 205, 100));
}

TEST_F(ArrangerTest, TheStatusLineTellsTheSelectionAndNamesWhatIsWrongInTheWarningColour) {
    open();
    QTest::mouseClick(element(kText), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(status().contains(
        QStringLiteral("Accessory text area: x 16, y 16, 288 x 152 (right 304, bottom 168)")))
        << status().toStdString();
    // A row as fitted: the text area runs under the corner box.
    EXPECT_TRUE(
        status().contains(QStringLiteral("Warning: Accessory text area and corner box overlap.")))
        << status().toStdString();
    // Each key moves the right edge by ten, 304 to 294 to 284. Only the second brings it left of
    // the corner box at 288, so one would not clear the warning.
    key(kText, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    key(kText, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_FALSE(status().contains(QStringLiteral("Warning"))) << status().toStdString();
    // The text area's left edge, while another element is selected.
    const auto frame = [this] {
        QWidget* text = element(kText);
        return text->grab().toImage().pixelColor(preview::kHandleReach, text->height() / 2);
    };
    // Selecting the block takes the selection off the text area, so the calm colour and the later
    // warning colour are both sampled in the same unselected state.
    QTest::mouseClick(element(kBlock), Qt::LeftButton);
    const QColor calm = frame();

    // The block's top goes from 183.5 to 173.5, still clear of the text area's bottom at 168, and
    // then to 163.5, which overlaps it.
    key(kBlock, Qt::Key_Up, Qt::ShiftModifier);
    key(kBlock, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_TRUE(status().contains(QStringLiteral("Button block: x 100, y 163.5, 204 x 100")))
        << status().toStdString();
    EXPECT_TRUE(
        status().contains(QStringLiteral("Warning: Button block and accessory text area overlap")))
        << status().toStdString();
    EXPECT_EQ(frame(), QColor(220, 0, 0));
    EXPECT_NE(calm, QColor(220, 0, 0));

    // The right edge goes from 312 to 322, past the background's width of 320.
    key(kCorner, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(status().contains(QStringLiteral("Corner box leaves the background")))
        << status().toStdString();
    // Three undos take back the corner box's move and the block's two. The text area's two
    // narrowings must stay, or its overlap with the corner box would bring a warning back.
    for (int undo = 0; undo < 3; ++undo) key(kCorner, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(status().contains(QStringLiteral("Warning"))) << status().toStdString();
    EXPECT_EQ(frame(), calm);
}

TEST_F(ArrangerTest, ElementsAndToolsHaveAccessibleNames) {
    open();
    EXPECT_EQ(element(kBlock)->accessibleName(), QStringLiteral("Button block"));
    EXPECT_EQ(element(kText)->accessibleName(), QStringLiteral("Accessory text area"));
    EXPECT_EQ(element(kCorner)->accessibleName(), QStringLiteral("Corner box"));
    for (const char* name : {"Undo", "Redo", "Save", "GapDown", "GapUp", "Orientation",
                             "ShowStates", "ZoomIn", "ZoomOut", "ZoomActual", "ZoomFit"}) {
        auto* item = find<QAction>(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_FALSE(item->text().isEmpty()) << name;
        EXPECT_FALSE(item->shortcut().isEmpty()) << name;
    }
}

// One answer to the question about unsaved steps: whether the window then closes, and which lines
// of the file it leaves changed.
struct CloseCase {
    std::string name;
    QMessageBox::StandardButton answer;
    bool closed;
    Lines changed;
};

std::ostream& operator<<(std::ostream& os, const CloseCase& c) { return os << c.name; }

class ArrangerClose : public ArrangerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ArrangerClose, ClosingWithUnsavedStepsAsks) {
    open();
    key(kBlock, Qt::Key_Left);
    // Set up before close(), which does not return until the question has been answered.
    answer(QStringLiteral("UnsavedChanges"), GetParam().answer);
    window_->close();
    EXPECT_TRUE(answered_);
    // Cancel must keep the window open with the step still unsaved; the other two answers close
    // it.
    EXPECT_EQ(window_->isVisible(), !GetParam().closed);
    EXPECT_EQ(Changed(original_, Read(cd_.file(QStringLiteral("plinthr.ini")))),
              GetParam().changed);
}

// The step moves the block from 100 to 99, and only Save may bring that into the file.
INSTANTIATE_TEST_SUITE_P(Answers, ArrangerClose,
                         ::testing::Values(CloseCase{"Cancel", QMessageBox::Cancel, false, {}},
                                           CloseCase{"Discard", QMessageBox::Discard, true, {}},
                                           CloseCase{"Save", QMessageBox::Save, true, {{7, "99"}}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ArrangerTest, ASavedArrangementClosesWithoutAQuestion) {
    open();
    key(kBlock, Qt::Key_Left);
    save();
    bool asked = false;
    // A question that should not appear would block close(); rejecting it here turns a hang into a
    // failed expectation.
    QTimer::singleShot(0, [&asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = true;
            box->reject();
        }
    });
    EXPECT_TRUE(window_->close());
    EXPECT_FALSE(asked);
}

TEST_F(ArrangerTest, AfterSavingTheMenuIsTriedOutWhereItWasArranged) {
    open();
    key(kBlock, Qt::Key_Left, Qt::ShiftModifier);
    save();
    // The same button that open() clicked leaves arranging again.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("Arrange")), Qt::LeftButton);
    ASSERT_FALSE(window_->arranging());
    // The first button stands at the block's new corner, 100 - 10 = 90, with the top of 183.5
    // shown at 184 just as while arranging.
    EXPECT_EQ(find(QStringLiteral("Button(1)"))->geometry(), QRect(90, 184, 100, 100));
}

TEST_F(ArrangerTest, ASaveThatFailsSaysSoAndKeepsTheStepsUnsaved) {
    const QString path = cd_.file(QStringLiteral("plinthr.ini"));
    // Takes away the write permission before the file is loaded: loading and arranging still work,
    // and only the save meets the obstacle.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    open();
    key(kBlock, Qt::Key_Right);
    answer(QStringLiteral("SaveFailed"), QMessageBox::Ok);
    save();
    EXPECT_TRUE(answered_);
    EXPECT_EQ(Read(path), original_);
    // The asterisk after the file name marks steps that are not saved; it must outlast the failed
    // attempt.
    EXPECT_TRUE(status().startsWith(QStringLiteral("plinthr.ini*:"))) << status().toStdString();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ArrangerTest, AFileChangedByAnotherProgramIsNotSavedOver) {
    open();
    key(kBlock, Qt::Key_Right);
    QByteArray theirs = original_;
    theirs.replace("Caf", "Bar");
    cd_.write(QStringLiteral("plinthr.ini"), theirs);
    answer(QStringLiteral("SaveRefused"), QMessageBox::Cancel);
    save();
    EXPECT_TRUE(answered_);
    EXPECT_EQ(Read(cd_.file(QStringLiteral("plinthr.ini"))), theirs);
    EXPECT_TRUE(status().startsWith(QStringLiteral("plinthr.ini*:"))) << status().toStdString();

    // Read again with the step kept: their change and the move are both saved.
    answerWith(QStringLiteral("SaveRefused"), QStringLiteral("ReloadAndApply"));
    save();
    EXPECT_TRUE(answered_);
    const QByteArray both = Read(cd_.file(QStringLiteral("plinthr.ini")));
    EXPECT_TRUE(both.contains("Bar")) << both.toStdString();
    EXPECT_EQ(SplitLines(both)[6], "101");
}

TEST_F(ArrangerTest, AFileEditedByHandIsShownButNotArranged) {
    QByteArray lineFeeds = original_;
    lineFeeds.replace("\r\n", "\n");
    cd_.write(QStringLiteral("plinthr.ini"), lineFeeds);
    open();
    // Asked of the window directly, because find() would count the expected null as a failure.
    EXPECT_EQ(window_->findChild<QWidget*>(kBlock), nullptr);
    EXPECT_NE(window_->findChild<QWidget*>(QStringLiteral("Menu")), nullptr);
    EXPECT_TRUE(
        status().startsWith(QStringLiteral("plinthr.ini cannot be arranged: it is not in "
                                           "the form the menu player reads")))
        << status().toStdString();
    // With no elements there are no steps to lose, so the window closes without a question, and
    // the line feeds must not have been converted on the way.
    EXPECT_TRUE(window_->close());
    EXPECT_EQ(Read(cd_.file(QStringLiteral("plinthr.ini"))), lineFeeds);
}

// A menu whose second button opens a sub-menu: each is arranged in the one
// window and saved into its own file.
TEST_F(ArrangerTest, ASubMenuIsArrangedInTheSameWindowAndSavedOnItsOwn) {
    using preview::testing::SimpleBitmaps;
    using preview::testing::SimpleFit;
    using preview::testing::SimpleMenu;
    SimpleBitmaps(cd_, 2);
    cd_.menu(QStringLiteral("plinmain.ini"), SimpleMenu({"", "plinsub.ini"}), SimpleFit());
    cd_.menu(QStringLiteral("plinsub.ini"), SimpleMenu({""}), SimpleFit());
    const QByteArray mainBefore = Read(cd_.file(QStringLiteral("plinmain.ini")));
    const QByteArray subBefore = Read(cd_.file(QStringLiteral("plinsub.ini")));
    open(QStringLiteral("plinmain.ini"));

    // Left unsaved on purpose: the step has to survive the visit to the sub-menu and stay out of
    // its save.
    key(kBlock, Qt::Key_Left);
    // The second button of the column, 24 pixels below the first.
    QTest::mouseDClick(element(kBlock), Qt::LeftButton, {},
                       QPoint(30, 34) + QPoint(preview::kHandleReach, preview::kHandleReach));
    // The switch may need events to be processed first, so the test waits for it. From then on
    // kBlock finds the sub-menu's block.
    ASSERT_TRUE(Eventually([&] { return window_->current().fileName == "plinsub.ini"; }));
    ASSERT_TRUE(window_->arranging());
    key(kBlock, Qt::Key_Down);
    save();
    EXPECT_EQ(Changed(subBefore, Read(cd_.file(QStringLiteral("plinsub.ini")))),
              (Lines{{6, "21"}}));
    // Saving writes the menu on show only; the main menu's pending step must not reach its file
    // yet.
    EXPECT_EQ(Read(cd_.file(QStringLiteral("plinmain.ini"))), mainBefore);

    QTest::mouseClick(find<QPushButton>(QStringLiteral("Back")), Qt::LeftButton);
    ASSERT_TRUE(Eventually([&] { return window_->current().fileName == "plinmain.ini"; }));
    EXPECT_EQ(shown(kBlock).left(), 199) << "the step taken before the sub-menu stays";
    // Now the main menu is on show again, and the same key writes its step, from 200 to 199.
    save();
    EXPECT_EQ(Changed(mainBefore, Read(cd_.file(QStringLiteral("plinmain.ini")))),
              (Lines{{7, "199"}}));
}

// A number written otherwise than the wizard writes it is read, and a save
// leaves it as it was unless its own element moved.
TEST_F(ArrangerTest, ANumberSpeltOtherwiseIsReadAndKeptOnSave) {
    QByteArray spelt = original_;
    spelt.replace("\r\n183.5\r\n", "\r\n183.50\r\n");
    spelt.replace("\r\n288\r\n", "\r\n0288.0\r\n");
    ASSERT_NE(spelt, original_);
    cd_.write(QStringLiteral("plinthr.ini"), spelt);
    open();
    key(kText, Qt::Key_Down);
    save();
    EXPECT_EQ(Changed(spelt, Read(cd_.file(QStringLiteral("plinthr.ini")))),
              (Lines{{22, "17"}, {24, "169"}}));
}

// In a file that writes a decimal comma, the status line and the exact
// numbers show it; each edit of the numbers is one step, and a whole-pixel
// field takes its value rounded.
TEST_F(ArrangerTest, ExactNumbersAreTypedInTheFilesSeparatorEachEditOneStep) {
    QByteArray comma = original_;
    comma.replace("\r\n183.5\r\n", "\r\n183,5\r\n").replace("\r\n8.25\r\n", "\r\n8,25\r\n");
    cd_.write(QStringLiteral("plinthr.ini"), comma);
    open();
    QTest::mouseClick(element(kBlock), Qt::LeftButton);
    EXPECT_TRUE(status().contains(QStringLiteral("y 183,5"))) << status().toStdString();

    whenPlacing({{QStringLiteral("PlaceX"), QStringLiteral("90,5")},
                 {QStringLiteral("PlaceY"), QStringLiteral("170")},
                 {QStringLiteral("PlaceGap"), QStringLiteral("6")}});
    QTest::keyClick(window_->focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(answered_);
    EXPECT_TRUE(status().contains(QStringLiteral("x 90,5, y 170"))) << status().toStdString();

    // The window's keys once it is active again after the dialog.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::mouseClick(element(kText), Qt::LeftButton);
    whenPlacing({{QStringLiteral("PlaceY"), QStringLiteral("20.4")},
                 {QStringLiteral("PlaceWidth"), QStringLiteral("200,25")},
                 {QStringLiteral("PlaceHeight"), QStringLiteral("100")}});
    tool(QStringLiteral("PlaceExactly"));
    ASSERT_TRUE(answered_);
    EXPECT_EQ(shown(kText), QRect(16, 20, 200, 100));
    // One undo takes back the text area's numbers, all of them.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    tool(QStringLiteral("Undo"));
    EXPECT_EQ(shown(kText), QRect(QPoint(16, 16), QPoint(303, 167)));
    tool(QStringLiteral("Redo"));
    save();
    EXPECT_EQ(Changed(comma, Read(cd_.file(QStringLiteral("plinthr.ini")))),
              (Lines{{5, "6"}, {6, "170"}, {7, "90,5"}, {22, "20"}, {23, "216,25"}, {24, "120"}}));
}

// A drag pulls the moved edges onto the background's edges and centre lines
// and the other elements' edges, shown by a guide while it lasts; Shift
// held at the release leaves the element where the pointer put it.
TEST_F(ArrangerTest, ADragSnapsToEdgesAndCentresUnlessShiftIsHeld) {
    struct Case {
        const char* what;
        QPoint at;  // in the text area, 288 x 152 at (16, 16)
        QPoint by;
        Qt::KeyboardModifiers held;
        QRect after;
    };
    const Case cases[] = {
        // Its top 4 pixels above the corner box's bottom at 20 as well.
        {"moved near the left edge", {100, 50}, {-13, 0}, {}, QRect(0, 20, 288, 152)},
        {"with Shift", {100, 50}, {-13, 0}, Qt::ShiftModifier, QRect(3, 16, 288, 152)},
        // The right edge 4 pixels past the centre line of 320.
        {"resized near the centre", {288, 50}, {-140, 0}, {}, QRect(16, 16, 144, 152)},
        // The bottom edge 3 pixels above the block's top at 184.
        {"resized near the block", {100, 152}, {0, 13}, {}, QRect(16, 16, 288, 168)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        QWidget* w = element(kText);
        QWidget* surface = find(QStringLiteral("ArrangeSurface"));
        const QPoint local = c.at + QPoint(preview::kHandleReach, preview::kHandleReach);
        const QPoint from = w->mapToGlobal(local);
        QTest::mousePress(w, Qt::LeftButton, {}, local);
        for (int step = 1; step <= 3; ++step)
            QTest::mouseMove(w, w->mapFromGlobal(from + c.by * step / 3));
        if (c.what == cases[0].what) {
            // The guide on the background's left edge, below the text area.
            EXPECT_EQ(surface->grab().toImage().pixelColor(0, 250), QColor(255, 0, 200));
        }
        QTest::mouseRelease(w, Qt::LeftButton, c.held, w->mapFromGlobal(from + c.by));
        EXPECT_EQ(shown(kText), c.after);
        EXPECT_NE(surface->grab().toImage().pixelColor(0, 250), QColor(255, 0, 200))
            << "the guide stays after the drag";
        window_.reset();
    }
}

// A font half as large again (as at 144 dots per inch) leaves no strip
// beside a menu of 320 pixels: the status line goes under the buttons, with
// room for some thirty characters a line, in both modes alike.
TEST_F(ArrangerTest, ALargerFontPutsTheStatusLineUnderTheButtonsNotBesideTheMenu) {
    open();
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QFont font = QApplication::font();
        font.setPointSizeF(font.pointSizeF() * scale);
        window_->setFont(font);
        QCoreApplication::processEvents();
        for (const bool arranging : {true, false}) {
            SCOPED_TRACE(arranging ? "arranging" : "trying");
            window_->setArranging(arranging);
            EXPECT_EQ(window_->width(), 320) << "a strip beside the menu";
            const QRect status = find(QStringLiteral("Status"))->geometry();
            const QRect arrange = find(QStringLiteral("Arrange"))->geometry();
            EXPECT_TRUE(window_->rect().contains(status));
            EXPECT_FALSE(status.intersects(arrange));
            EXPECT_GE(status.width(), 28 * QFontMetrics(font).averageCharWidth());
        }
    }
}

// Switching between trying and arranging moves neither the window nor the menu.
TEST_F(ArrangerTest, SwitchingModesKeepsTheWindowAndTheMenuWhereTheyAre) {
    open();
    const QRect arranging = window_->geometry();
    const QPoint background =
        find(QStringLiteral("ArrangeSurface"))->mapTo(window_.get(), QPoint());
    QTest::keyClick(window_->focusWidget(), Qt::Key_E, Qt::ControlModifier);
    // The button's shortcut clicks it as a hand would: it comes up a moment later.
    ASSERT_TRUE(Eventually([this] { return !window_->arranging(); }));
    EXPECT_EQ(window_->geometry(), arranging);
    EXPECT_EQ(find(QStringLiteral("Menu"))->mapTo(window_.get(), QPoint()), background);
    QTest::keyClick(window_->focusWidget(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(Eventually([this] { return window_->arranging(); }));
    EXPECT_EQ(window_->geometry(), arranging);
}

// Tab goes round the three elements only, and the arrows always move the one selected.
TEST_F(ArrangerTest, TabGoesRoundTheElementsAndTheArrowsMoveTheSelection) {
    open();
    QStringList seen;
    for (int tab = 0; tab < 4; ++tab) {
        QTest::keyClick(window_->focusWidget(), Qt::Key_Tab);
        seen << window_->focusWidget()->objectName();
    }
    EXPECT_EQ(seen, (QStringList{kText, kCorner, kBlock, kText}));
    QTest::keyClick(window_->focusWidget(), Qt::Key_Left);
    EXPECT_EQ(window_->focusWidget()->objectName(), kText);
    save();
    EXPECT_EQ(Changed(original_, Read(cd_.file(QStringLiteral("plinthr.ini")))),
              (Lines{{21, "15"}, {23, "303"}}));
}

// A drag far off the background keeps a part of the element on it; a menu
// whose element still lies partly outside is saved only when the author says so.
TEST_F(ArrangerTest, AnElementStaysWithinReachAndSavingItOutsideIsAsked) {
    open();
    drag(kCorner, {12, 6}, {2000, -2000});
    const QRect corner = shown(kCorner);
    const QRect back(QPoint(), QSize(320, 300));
    EXPECT_GE(corner.intersected(back).width(), preview::kKeptOnBackground);
    EXPECT_GE(corner.intersected(back).height(), preview::kKeptOnBackground);
    answer(QStringLiteral("SaveOutside"), QMessageBox::Cancel);
    save();
    EXPECT_TRUE(answered_);
    EXPECT_EQ(Read(cd_.file(QStringLiteral("plinthr.ini"))), original_);
    answer(QStringLiteral("SaveOutside"), QMessageBox::Save);
    save();
    EXPECT_TRUE(answered_);
    EXPECT_NE(Read(cd_.file(QStringLiteral("plinthr.ini"))), original_);
}

// A background larger than the screen: the window stays on the screen, the
// view scrolls, and the far corner box is reached and moved by the keyboard.
TEST_F(ArrangerTest, ABackgroundLargerThanTheScreenIsArrangedByKeys) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize big = screen->availableGeometry().size() + QSize(600, 400);
    QByteArray wide = original_;
    wide.replace("\r\n288\r\n", QStringLiteral("\r\n%1\r\n").arg(big.width() - 32).toLatin1());
    wide.replace("\r\n312\r\n", QStringLiteral("\r\n%1\r\n").arg(big.width() - 8).toLatin1());
    cd_.write(QStringLiteral("plinthr.ini"), wide);
    cd_.bitmap(QStringLiteral("logo.bmp"), big, QColor(10, 20, 30));
    open();
    EXPECT_TRUE(screen->availableGeometry().contains(window_->geometry()))
        << window_->geometry().width() << " x " << window_->geometry().height();
    QTest::keyClick(window_->focusWidget(), Qt::Key_Tab);
    QTest::keyClick(window_->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(window_->focusWidget()->objectName(), kCorner);
    // The view has scrolled to the corner box.
    QWidget* view = find(QStringLiteral("Arranger"));
    const QRect onView(element(kCorner)->mapTo(view, QPoint()), element(kCorner)->size());
    EXPECT_TRUE(view->rect().contains(onView));
    QTest::keyClick(window_->focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
    save();
    EXPECT_EQ(
        Changed(wide, Read(cd_.file(QStringLiteral("plinthr.ini")))),
        (Lines{{9, std::to_string(big.width() - 42)}, {11, std::to_string(big.width() - 18)}}));
}

// Zoomed, the elements grow with the background, and a step still moves one
// pixel of the background.
TEST_F(ArrangerTest, ZoomScalesTheElementsButNotTheSteps) {
    open();
    const QSize block = element(kBlock)->size();
    tool(QStringLiteral("ZoomDouble"));
    const int reach = 2 * preview::kHandleReach;
    EXPECT_EQ(element(kBlock)->size() - QSize(reach, reach), (block - QSize(reach, reach)) * 2);
    QTest::keyClick(element(kBlock), Qt::Key_Right);
    tool(QStringLiteral("ZoomActual"));
    EXPECT_EQ(element(kBlock)->size(), block);
    save();
    EXPECT_EQ(Changed(original_, Read(cd_.file(QStringLiteral("plinthr.ini")))),
              (Lines{{7, "101"}}));
}

// Opened arranging (--arrange), the window makes the arranger at once,
// never the menu to try out first, and its toggle shows it.
TEST_F(ArrangerTest, OpenedArrangingMakesTheArrangerAtOnce) {
    PreviewWindow w(LoadMenuDocument(cd_.file(QStringLiteral("plinthr.ini"))), nullptr, true);
    EXPECT_TRUE(w.arranging());
    EXPECT_NE(w.findChild<QWidget*>(kBlock), nullptr);
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Menu")), nullptr);
    auto* toggle = w.findChild<QPushButton*>(QStringLiteral("Arrange"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
}

}  // namespace
