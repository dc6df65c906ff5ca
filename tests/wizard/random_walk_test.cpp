// A seeded random walk through the real wizard: thousands of clicks and key
// presses on whatever the page shown offers, Finish among them, with the
// wizard's invariants checked after every step and every menu file written
// checked line by line.
//
// A failure names its seed and step. Replay one seed, with as many steps as
// it took, by
//   PLINTHAR_WALK_SEED=<seed> [PLINTHAR_WALK_STEPS=<n>]
//   build/tests/wizard_tests --gtest_filter='Seeds/RandomWalkTest.*'
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>

#include "model/file_system.h"
#include "model/ini_name.h"
#include "support/named.h"
#include "wizard/pages/command_page.h"
#include "wizard/pages/format_page.h"
#include "wizard/pages/get_file.h"
#include "wizard/support/file_dialog_fixture.h"
#include "wizard/support/finish_fixture.h"
#include "wizard/support/stage_at.h"

using test_support::FsOp;
using test_support::Indexed;
using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

#if defined(__SANITIZE_ADDRESS__)
// The test for __has_feature is nested, not joined with &&, because a preprocessor that lacks it
// could not parse the call even after a false defined().
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Under the sanitizers every step costs several times as much.
constexpr int kSteps = kSanitized ? 1000 : 1500;
// Between them, the walks of these seeds reach button 20, save menus with
// copies from another directory, and raise every question the steps can.
const unsigned kFixedSeeds[] = {1, 4, 23};

// WalkHost compares the whole text, carriage return included. If the wizard's wording changes and
// this does not, the question is left without an answer.
const QString kExitQuestion =
    QStringLiteral("Are you sure you wish to exit the\rWizard without saving your work?");
// CheckInvariants counts the messages equal to this text and expects as many as there were
// successful writes.
const QString kSaved = QStringLiteral("Menu successfully created and saved.");
const std::string kTitleLine = "Plinthar Graphic Setup Wizard Menu Definition File. Version: 4.0.1";

using Rng = std::mt19937;

// Draws from 0 to count - 1, both included, so count must be at least 1; callers check that a list
// has entries first. The standard leaves the distribution's algorithm to the library, so a seed
// repeats its walk with the same standard library but may take another path with a different one.
int Pick(Rng& rng, int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }

// Taking the array by reference lets N be deduced, so a name added to a table below is drawn
// without a count to update.
template <typename T, std::size_t N>
const T& PickFrom(Rng& rng, const T (&items)[N]) {
    return items[Pick(rng, static_cast<int>(N))];
}

// What the walk types and answers. Names of bitmaps that exist (repeated, so
// that menus get saved), one that is no bitmap, one that does not exist and
// one too short to be looked up.
const char* const kBitmapNames[] = {"back.bmp", "playu.bmp",  "infou.bmp", "exitu.bmp", "playu.bmp",
                                    "back.bmp", "exitu.bmp",  "wideu.bmp", "exitu.bmp", "back.bmp",
                                    "bad.bmp",  "nosuch.bmp", "abc"};
// Some of these are plain file names; others are empty, lack an extension, name the parent
// directory or lead into a subdirectory.
const char* const kIniNames[] = {"plinthr.ini",   "plinwalk.ini", "PLINA.INI", "menu.ini",
                                 "plin",          "x.ini",        "",          "..",
                                 "sub\\plinx.ini"};
// An empty text clears the box, and the comma and the backslash put characters into the menu that
// a careless writer or reader could take for syntax.
const char* const kTexts[] = {
    "", "Play", "Our CD", "A longer text, with a comma", "\\SETUP.EXE", "http://www.example.com/"};
const char* const kAddresses[] = {"", "http://www.example.com/", "www.example.org"};
// Values on both sides of 0 and of 255, a word, and an empty answer.
const char* const kColourValues[] = {"", "0", "128", "255", "256", "-1", "twelve"};

// Answers every question and input box that the walk's steps can raise, from
// the walk's own random numbers. Anything else stays unscripted, which the
// scripted host reports as a failure without waiting for an answer.
class WalkHost : public ScriptedHost {
  public:
    // Borrowed from the fixture, which sets it in SetUp. It must be set before a question is
    // raised, as the overrides below use it without a check.
    Rng* rng = nullptr;
    // The Cancel step reads this before and after its click to prove that the question came once.
    int exitQuestions = 0;

    // Queues the answer just before handing the call on, so the base class finds it waiting.
    // CheckInvariants wants the queue empty after each step, so an answer is queued for a
    // recognised question and for nothing else. The exit question gets No every time, because a
    // Yes would close the wizard in the middle of the walk.
    MsgAnswer messageBox(QWidget* parent, const QString& text, const QString& title,
                         MsgButtons buttons, MsgIcon icon) override {
        if (buttons == MsgButtons::YesNo && text == kExitQuestion) {
            ++exitQuestions;
            messageAnswers.push_back(MsgAnswer::No);
        } else if (buttons == MsgButtons::YesNo &&
                   text == QString::fromUtf8(model::kIniNameQuestion)) {
            messageAnswers.push_back(Pick(*rng, 2) ? MsgAnswer::Yes : MsgAnswer::No);
        }
        return ScriptedHost::messageBox(parent, text, title, buttons, icon);
    }

    // Works like messageBox, but knows the box by its title. A title that matches neither case
    // queues nothing.
    QString inputBox(QWidget* parent, const QString& prompt, const QString& title,
                     const QString& defaultAnswer) override {
        if (title == QStringLiteral("Open Internet Address"))
            inputAnswers.push_back(QString::fromUtf8(PickFrom(*rng, kAddresses)));
        else if (title == QStringLiteral("Set Color Value"))
            inputAnswers.push_back(QString::fromUtf8(PickFrom(*rng, kColourValues)));
        return ScriptedHost::inputBox(parent, prompt, title, defaultAnswer);
    }
};

// An unset or empty variable gives `otherwise`. Text that does not begin with a number gives 0, as
// strtoul does.
unsigned long EnvironmentNumber(const char* name, unsigned long otherwise) {
    const char* text = std::getenv(name);
    if (!text || !*text) return otherwise;
    return std::strtoul(text, nullptr, 10);
}

// One seed from the environment replaces the whole fixed list, so a replay runs a single walk.
std::vector<unsigned> WalkSeeds() {
    if (std::getenv("PLINTHAR_WALK_SEED"))
        return {static_cast<unsigned>(EnvironmentNumber("PLINTHAR_WALK_SEED", 0))};
    return {std::begin(kFixedSeeds), std::end(kFixedSeeds)};
}

// Choosing a step and running it are kept apart so that the test can put `what` into its trace
// before anything happens. Texts, keys and indexes are mostly drawn while choosing and captured by
// value; the work in a dialog is drawn while it runs, since its lists exist only then.
struct Action {
    std::string what;
    std::function<void()> run;
    bool finish = false;  // the click on Finish
};

// Ends a modal window that stays open for seconds, which only a fault can
// cause (the walk ends every dialog it opens at once): the walk fails instead
// of waiting for ever.
class ModalGuard : public QObject {
  public:
    // The timer also fires inside the event loop that a modal dialog runs, which is what lets the
    // guard act while the step that opened the dialog is still blocked.
    ModalGuard() {
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start(100);
    }

  private:
    // Counts how many looks in a row found the same modal window. The first sighting sets the
    // count to 0, so the limit of 30 is reached after 30 more looks of 100 ms, about three
    // seconds. No window, or a different one, starts the count again.
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        ticks_ = modal && modal == seen_ ? ticks_ + 1 : 0;
        seen_ = modal;
        if (ticks_ < 30) return;
        ADD_FAILURE() << "a modal window stayed open: " << modal->objectName().toStdString();
        // Either way the window's event loop ends and the blocked step returns, after which the
        // walk sees the failure and stops.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // If the window stays open all the same, it gets another 30 looks before the next attempt.
        ticks_ = 0;
    }

    QTimer timer_;
    // Compared by address and not dereferenced, so it does no harm that the window may be gone by
    // the next look.
    QWidget* seen_ = nullptr;
    int ticks_ = 0;
};

// Adds the seed and the random steps to the Finish fixture. ChooseAction picks a step, the test
// runs it, and CheckInvariants compares the wizard, the host's messages and the recorded file
// calls with what that step may have done.
class RandomWalkTest : public FinishFixtureOn<WalkHost>,
                       public ::testing::WithParamInterface<unsigned> {
  protected:
    // Replaces the drives and file systems that the base class set up, then lays out the bitmaps.
    // The base SetUp comes first because the directories used here belong to it.
    void SetUp() override {
        FinishFixtureOn<WalkHost>::SetUp();
        // E: is a drive without a medium, which the pages and the dialog must
        // refuse when the walk chooses it.
        files_.reset();
        // The old wrapper was dropped first, as it sits on the host file system, which is built on
        // the drive table. The three are then made again from the bottom up.
        drives_ = std::make_unique<platform::DriveTable>(
            std::vector<platform::Drive>{
                {'C', c_.path()}, {'D', d_.path()}, {'E', c_.path() / "no-medium"}},
            'D', d_.path());
        hostFiles_ = std::make_unique<platform::HostFileSystem>(*drives_);
        files_ = std::make_unique<test_support::FakeFileSystem>(*hostFiles_);
        // The host holds plain pointers, so they must be set after the objects are replaced;
        // earlier ones would point at what was just destroyed.
        host_.driveTable = drives_.get();
        host_.files = files_.get();
        host_.rng = &rng_;
        // The host draws its answers from this same generator, so the seed settles the answers as
        // well as the steps.
        rng_.seed(GetParam());
        // A column of these fits on the background at a gap of 10; the wide
        // button only fits in a column, and lowers the gap in a row.
        Bitmap("back.bmp", 400, 300);
        // The sets are uneven on purpose of variety in input: there is no infoo.bmp and no
        // exitd.bmp, so the walk meets buttons with some of their pictures absent.
        for (const char* name : {"playu", "playd", "playo", "infou", "infod", "exitu", "exito"})
            Bitmap(std::string(name) + ".bmp", 100, 40);
        Bitmap("wideu.bmp", 360, 30);
        // Starts with the two letters of a bitmap's signature, but what follows is no valid
        // header, so a check of the first bytes alone would accept it.
        c_.Write("art/bad.bmp", "BM but nothing else");
        // The program's directory holds a background and a button of its
        // own, which start-up proposes and which are never copied.
        fs::copy_file(art_ / "back.bmp", d_.path() / "back.bmp");
        fs::copy_file(art_ / "exitu.bmp", d_.path() / "exitu.bmp");
        // The broken bitmap lies in the program's directory too, so choosing it there needs no
        // copy and must be refused for its content.
        fs::copy_file(art_ / "bad.bmp", d_.path() / "bad.bmp");
    }

    // --- Steps ---

    static QPoint IndicatorOf(QWidget* option) { return QPoint(6, option->height() / 2); }

    // Clicks on the indicator, 6 pixels from the left at half height. Qt accepts a click on the
    // indicator and the label, and the centre of a wide option with a short label can miss both.
    void ClickOption(QAbstractButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, IndicatorOf(option));
    }

    // The row is scrolled into view first, because the click goes to a point in the viewport and a
    // hidden row has none there. `row` must be an existing row.
    void ClickEntry(EntryList* list, int row, bool twice) {
        list->scrollTo(list->model()->index(row, 0));
        const QPoint at = list->rowRect(row).center();
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // Clicks into the box, selects what it holds and types over it.
    static void Type(QWidget* box, const QStringList& lines) {
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        // Emptying the box is a step of its own, so that an empty text leaves it empty; keyClicks
        // with nothing to type would leave the old text.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        for (int i = 0; i < lines.size(); ++i) {
            // Return goes between lines and not after the last. In a box of several lines it
            // starts a new one.
            if (i > 0) QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, lines[i]);
        }
    }

    // The text is drawn here and captured by value, so the step types exactly what its description
    // says. The box is captured as a pointer, which is enough because the step runs before another
    // is chosen.
    template <std::size_t N>
    Action TypeOneOf(QWidget* box, const char* boxName, const char* const (&names)[N]) {
        const QString text = QString::fromUtf8(PickFrom(rng_, names));
        return {std::string("type \"") + text.toStdString() + "\" into " + boxName,
                [box, text] { Type(box, {text}); }};
    }

    // The loop runs from the drawn number down to 0, so a draw of 0, 1 or 2 gives one, two or
    // three lines.
    Action TypeLines(QWidget* box, const char* boxName) {
        QStringList lines;
        for (int i = Pick(rng_, 3); i >= 0; --i) lines << QString::fromUtf8(PickFrom(rng_, kTexts));
        return {std::string("type ") + std::to_string(lines.size()) + " lines into " + boxName,
                [box, lines] { Type(box, lines); }};
    }

    // With `upDown`, only the keys that move a drive list to another drive.
    Action PressKey(QWidget* control, const char* name, bool upDown = false) {
        // Up and Down must stay the first two entries: with `upDown` the draw below is limited to
        // indexes 0 and 1.
        static const Qt::Key keys[] = {Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left,
                                       Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown,
                                       Qt::Key_Home,  Qt::Key_End};
        const Qt::Key key = keys[Pick(rng_, upDown ? 2 : static_cast<int>(std::size(keys)))];
        return {"key " + QKeySequence(key).toString().toStdString() + " on " + name,
                [control, key] {
                    // Gives the focus as the Tab key would, so the control takes the key as it
                    // does from an author at the keyboard.
                    control->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(control, key);
                }};
    }

    // A directory list opens an entry on a double-click only.
    Action ClickList(EntryList* list, const char* name, bool opens = false) {
        // A list that needs a double-click gets one without a draw; in the others one click in
        // three is double.
        const bool twice = opens || Pick(rng_, 3) == 0;
        // The number of rows may not be known until the step runs, so a number from 0 to 999 is
        // kept and reduced then: 437 in a list of 5 entries means row 2. An empty list is left
        // alone.
        const int pick = static_cast<int>(rng_() % 1000);
        return {std::string(twice ? "double-click " : "click ") + "an entry of " + name,
                [this, list, twice, pick] {
                    if (list->count() > 0) ClickEntry(list, pick % list->count(), twice);
                }};
    }

    // Works the file location dialog as an author might, and always ends it.
    void WorkDialog(GetFile& d) {
        // Seven ways to treat the dialog, equally likely. The draws happen here, inside the
        // dialog's event loop, since the lists are filled by then. Controls are tested for
        // visibility before use, because the dialog does not show the same ones for every purpose.
        switch (Pick(rng_, 7)) {
            case 0:
                break;  // cancelled below
            case 1:
                // Closing hides the dialog, so the clean-up click at the end is not needed.
                d.close();  // by the window frame
                return;
            case 2:
                // The test for entries also protects Pick, which needs a count of at least 1.
                if (Named<FileList>(d, QStringLiteral("File1"))->isVisible() &&
                    Named<FileList>(d, QStringLiteral("File1"))->count() > 0)
                    ClickEntry(Named<FileList>(d, QStringLiteral("File1")),
                               Pick(rng_, Named<FileList>(d, QStringLiteral("File1"))->count()),
                               false);
                QTest::mouseClick(Named<QPushButton>(d, QStringLiteral("Command1")),
                                  Qt::LeftButton);
                break;
            case 3:
                if (Named<FileList>(d, QStringLiteral("File1"))->isVisible() &&
                    Named<FileList>(d, QStringLiteral("File1"))->count() > 0)
                    ClickEntry(Named<FileList>(d, QStringLiteral("File1")),
                               Pick(rng_, Named<FileList>(d, QStringLiteral("File1"))->count()),
                               true);
                break;
            case 4:
                // Where the name box is hidden nothing is typed, and the button is pressed with
                // whatever the dialog holds.
                if (Named<QLineEdit>(d, QStringLiteral("Text1"))->isVisible())
                    Type(Named<QLineEdit>(d, QStringLiteral("Text1")),
                         {QString::fromUtf8(PickFrom(rng_, kIniNames))});
                QTest::mouseClick(Named<QPushButton>(d, QStringLiteral("Command1")),
                                  Qt::LeftButton);
                break;
            case 5:
                // Opens a directory first and then accepts or gives up, so both buttons are tried
                // after the lists have changed.
                if (Named<DirList>(d, QStringLiteral("Dir1"))->isVisible() &&
                    Named<DirList>(d, QStringLiteral("Dir1"))->count() > 0)
                    ClickEntry(Named<DirList>(d, QStringLiteral("Dir1")),
                               Pick(rng_, Named<DirList>(d, QStringLiteral("Dir1"))->count()),
                               true);
                QTest::mouseClick(Pick(rng_, 2) ? Named<QPushButton>(d, QStringLiteral("Command1"))
                                                : Named<QPushButton>(d, QStringLiteral("Command2")),
                                  Qt::LeftButton);
                break;
            case 6:
                // One key moves to a neighbouring drive, which can be E:, the one without a
                // medium; the button press after it then has to cope with the refusal.
                if (Named<DriveList>(d, QStringLiteral("Drive1"))->isVisible()) {
                    Named<DriveList>(d, QStringLiteral("Drive1"))->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(Named<DriveList>(d, QStringLiteral("Drive1")),
                                    Pick(rng_, 2) ? Qt::Key_Down : Qt::Key_Up);
                }
                QTest::mouseClick(Named<QPushButton>(d, QStringLiteral("Command1")),
                                  Qt::LeftButton);
                break;
        }
        // A refused choice leaves the dialog open. Without this click its event loop would go on,
        // and the step would hang until ModalGuard ended it.
        if (d.isVisible())
            QTest::mouseClick(Named<QPushButton>(d, QStringLiteral("Command2")), Qt::LeftButton);
    }

    // Selects one of the command options and deals with the dialog that some of them raise, then
    // makes sure that the wizard is the active window again.
    Action CommandAction(int index) {
        return {"command page action " + std::to_string(index), [this, index] {
                    QRadioButton* option = Named<QRadioButton>(*form_, Indexed("Option5", index));
                    // Actions 0, 1 and 4 show the dialog, when the click
                    // selects the option (a selected one raises nothing).
                    if ((index == 0 || index == 1 || index == 4) && !option->isChecked())
                        OnNextDialog([this](GetFile& d) { WorkDialog(d); });
                    // The click does not return until a dialog it opened is over, so the handler
                    // had to be in place beforehand. Setting it for an option already selected
                    // would leave it waiting for some later, unrelated dialog.
                    ClickOption(option);
                    // The window system gives the owner back its activation
                    // when a modal dialog closes; the offscreen platform does not.
                    if (QApplication::activeWindow() != form_.get()) {
                        form_->activateWindow();
                        EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
                    }
                }};
    }

    // Clicks one of the option buttons `name`(0) to `name`(count - 1).
    Action ClickIndexed(const char* name, int count) {
        // Capturing f by reference in the step is sound after this function returns: it refers to
        // the form that form_ owns, not to a local object.
        Form1& f = *form_;
        const int i = Pick(rng_, count);
        return {std::string(name) + "(" + std::to_string(i) + ")",
                [&f, i, name, this] { ClickOption(Named<QRadioButton>(f, Indexed(name, i))); }};
    }

    // The name box, file list, directory list or drive list of a bitmap page.
    Action PickerAction(const char* text, const char* files, const char* dir, const char* drive) {
        // The names passed in serve twice, to find the control and to describe the step. Each of
        // the four controls is equally likely.
        Form1& f = *form_;
        switch (Pick(rng_, 4)) {
            case 0:
                return TypeOneOf(Named<QLineEdit>(f, QString::fromLatin1(text)), text,
                                 kBitmapNames);
            case 1:
                return ClickList(Named<FileList>(f, QString::fromLatin1(files)), files);
            case 2:
                // The `true` asks for a double-click every time, as a single one would not open
                // the directory.
                return ClickList(Named<DirList>(f, QString::fromLatin1(dir)), dir, true);
            default:
                // Limited to Up and Down, the keys that move to another drive.
                return PressKey(Named<DriveList>(f, QString::fromLatin1(drive)), drive, true);
        }
    }

    // Picks among five kinds of control with equal chance; the scroll bars and the buttons then
    // draw which of their three to use.
    Action FormatAction() {
        Form1& f = *form_;
        switch (Pick(rng_, 5)) {
            case 0:
                return PressKey(Named<QComboBox>(f, QStringLiteral("Combo1")), "Combo1");
            case 1:
                return ClickIndexed("oStyle", 4);
            case 2:
                return {"Check2",
                        [&f, this] { ClickOption(Named<QCheckBox>(f, QStringLiteral("Check2"))); }};
            case 3: {
                const int i = Pick(rng_, 3);
                return PressKey(Named<QScrollBar>(f, Indexed("SlideClr", i)), "SlideClr");
            }
            default: {
                const int i = Pick(rng_, 3);
                return {"Command10(" + std::to_string(i) + ")", [&f, i] {
                            QTest::mouseClick(Named<QPushButton>(f, Indexed("Command10", i)),
                                              Qt::LeftButton);
                        }};
            }
        }
    }

    // Offers a step that fits the page shown, so the controls it looks up exist and can be used.
    // The choices within a page are weighted by repeating cases or by the size of the draw.
    Action PageAction(int page) {
        Form1& f = *form_;
        switch (page) {
            case 1:
                return PickerAction("Text1", "File1", "Dir1", "Drive1");
            case 2:
                return ClickIndexed("Option1", 5);
            case 3:
                return TypeLines(Named<QLineEdit>(f, QStringLiteral("Text2")), "Text2");
            case 4:
                return PickerAction("Text3", "File2", "Dir2", "Drive2");
            case 5:
                // Two of the four cases lead to the command options, so half the steps here go to
                // them and a quarter each to Option6 and Text4.
                switch (Pick(rng_, 4)) {
                    case 0:
                    case 1:
                        return CommandAction(Pick(rng_, 6));
                    case 2:
                        return ClickIndexed("Option6", 2);
                    default:
                        return TypeLines(Named<QLineEdit>(f, QStringLiteral("Text4")), "Text4");
                }
            case 6:
                return TypeLines(Named<QPlainTextEdit>(f, QStringLiteral("Text6")), "Text6");
            case 7:
                return ClickIndexed("Option3", 2);
            case 8:
                // Mostly Next with the box as the page set it, ticked for
                // every button but the last: menus grow towards 20 buttons.
                if (Pick(rng_, 4)) return Move(true);
                // One step in four turns the tick over. Once it is off, Next leaves the button
                // loop for page 9 instead of starting another button.
                return {"Check1",
                        [&f, this] { ClickOption(Named<QCheckBox>(f, QStringLiteral("Check1"))); }};
            case 9:
                if (Pick(rng_, 2)) return ClickIndexed("Option4", 2);
                return PressKey(Named<QScrollBar>(f, QStringLiteral("HScroll1")), "HScroll1");
            case 10:
                return TypeLines(Named<QPlainTextEdit>(f, QStringLiteral("Text7")), "Text7");
            case 11:
                return FormatAction();
            case 12:
                // One step in three types a file name and two press Finish, so Finish is also
                // tried again and again with the same name.
                switch (Pick(rng_, 3)) {
                    case 0:
                        return TypeOneOf(Named<QLineEdit>(f, QStringLiteral("Text9")), "Text9",
                                         kIniNames);
                    default:
                        // The `true` marks the step as a Finish, the one kind that CheckInvariants
                        // allows to write a menu.
                        return {"Finish", [this] { ClickFinish(); }, true};
                }
            default:
                return {"nothing to do on page " + std::to_string(page), [] {}};
        }
    }

    // Back or Next, and the page and button that the turn must lead to.
    Action Move(bool next) {
        // Recorded while choosing, for the next ChooseAction to read; it is not set by the click
        // itself.
        lastMove_ = next ? 1 : -1;
        return {
            next ? "Next" : "Back", [this, next] {
                // A reference, so the check after the click sees the new button number; the number
                // before the turn is copied into `button` below.
                const WizardState& s = form_->state();
                const int page = StageAt(*form_);
                const int button = s.ButtNo;
                // The box exists once its page has been shown.
                const bool another =
                    page == 8 && Named<QCheckBox>(*form_, QStringLiteral("Check1"))->isChecked();
                // Works out the target before clicking. The usual turn is one page with the same
                // button. Next from page 8 of button 3 with the box ticked leads to page 4 of
                // button 4, and Back from there leads to page 8 of button 3. Back from page 4 of
                // button 1 goes to page 3, as there is no earlier button.
                int toPage = page + (next ? 1 : -1);
                int toButton = button;
                if (next && page == 8 && another) {
                    toPage = 4;
                    toButton = button + 1;
                } else if (!next && page == 4 && button > 1) {
                    toPage = 8;
                    toButton = button - 1;
                }
                if (next)
                    ClickNext();
                else
                    ClickBack();
                EXPECT_EQ(StageAt(*form_), toPage) << (next ? "Next" : "Back") << " from " << page;
                EXPECT_EQ(s.ButtNo, toButton);
            }};
    }

    // Decides on one step without touching the wizard; what changes here is the generator and
    // lastMove_. Whether Back and Next are enabled is read first, so a turn is not chosen where
    // its button is disabled.
    Action ChooseAction() {
        Form1& f = *form_;
        const bool canBack = Named<QPushButton>(f, QStringLiteral("Command1(0)"))->isEnabled();
        const bool canNext = Named<QPushButton>(f, QStringLiteral("Command1(1)"))->isEnabled();
        // Half the time the walk goes on the way it went, so that it makes
        // long runs: through many buttons, to the end and back again.
        if (lastMove_ != 0 && Pick(rng_, 2)) {
            // If the way on is closed, at page 12 or page 0, neither line applies and a fresh
            // choice is made below.
            if (lastMove_ > 0 && canNext) return Move(true);
            if (lastMove_ < 0 && canBack) return Move(false);
        }
        // Cleared here and set again by Move, so any step other than a page turn ends the run.
        lastMove_ = 0;
        // Of the 40 rolls, 0 to 14 turn the page: 0 to 8 go forward and 9 to 14 back where both
        // are possible. Rolls 15, 16 and 17 are Cancel, a wait and the help; the remaining 22, and
        // 15 when Cancel does not apply, act on the page.
        const int roll = Pick(rng_, 40);
        // Next a little more often than Back; a disabled one is left alone.
        if (roll < 15) return Move(canNext && (roll < 9 || !canBack));
        // The step counts on being asked, so it needs unsaved changes and a button that still
        // reads Cancel; after a save it reads Exit.
        if (roll == 15 && f.state().Dirty &&
            Named<QPushButton>(f, QStringLiteral("Command2"))->text() ==
                QStringLiteral("&Cancel")) {
            return {"Cancel, answered No", [this, &f] {
                        const int page = StageAt(f);
                        const int asked = host_.exitQuestions;
                        QTest::mouseClick(Named<QPushButton>(f, QStringLiteral("Command2")),
                                          Qt::LeftButton);
                        // Exactly one question, and after the No the page and the unsaved state
                        // are as they were.
                        EXPECT_EQ(host_.exitQuestions, asked + 1);
                        EXPECT_EQ(StageAt(f), page);
                        EXPECT_TRUE(f.state().Dirty);
                    }};
        }
        if (roll == 16) {
            // Between 1 and 40 ms in the event loop, so timers and queued events get to run at
            // varying points of the walk.
            const int ms = 1 + Pick(rng_, 40);
            return {"wait " + std::to_string(ms) + " ms", [ms] { QTest::qWait(ms); }};
        }
        if (roll == 17)
            return {"F1, then Escape", [&f] {
                        QTest::keyClick(&f, Qt::Key_F1);
                        auto* help = f.findChild<QWidget*>(QStringLiteral("HelpWindow"));
                        // An ASSERT returns from this lambda alone. The walk goes on to its
                        // invariants and then stops because a failure is recorded.
                        ASSERT_NE(help, nullptr) << "F1 opened no help";
                        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
                        QTest::keyClick(help, Qt::Key_Escape);
                        // Waits until the window can no longer be found as a child of the form,
                        // not just until it is hidden; otherwise the next F1 step could find the
                        // old one.
                        EXPECT_TRUE(QTest::qWaitFor([&] {
                            return f.findChild<QWidget*>(QStringLiteral("HelpWindow")) == nullptr;
                        }));
                        // Set by hand for the same reason as after a dialog: CheckInvariants
                        // requires the form to be the active window.
                        QApplication::setActiveWindow(&f);
                        EXPECT_TRUE(
                            QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }));
                    }};
        return PageAction(StageAt(f));
    }

    // Finish leaves the author on page 12, or leads back to the page of a
    // bitmap that cannot be used.
    void ClickFinish() {
        Finish();
        const int page = StageAt(*form_);
        EXPECT_TRUE(page == 12 || page == 1 || page == 4) << "after Finish: page " << page;
    }

    // --- Checks ---

    void CheckWrittenMenu(const test_support::FsCall& write, int buttons) {
        // Checks one recorded write, first its place, then its line structure, then the bitmaps it
        // names, and last the file on disk. `buttons` is the count held before the Finish and
        // fixes how many lines there must be.
        const std::string name = model::JoinPath(write.path, write.other);
        SCOPED_TRACE("written " + name);
        // The search starts at index 3, just after "D:\". So "D:\menu.ini" passes, while
        // "D:\sub\menu.ini" is caught by the backslash at index 6.
        ASSERT_TRUE(name.starts_with("D:\\") && name.find('\\', 3) == std::string::npos)
            << "written outside the program's directory";
        std::vector<std::string> lines;
        // After the loop `start` stands behind the last CR LF. For "a\r\nb\r\n" that is 6, the
        // full size; a tail without its CR LF would leave `start` short of it.
        std::size_t start = 0;
        for (std::size_t end; (end = write.bytes.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            lines.push_back(write.bytes.substr(start, end - start));
        EXPECT_EQ(start, write.bytes.size()) << "the last line lacks its CR LF";
        for (const std::string& line : lines)
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare line break";
        // 27 lines of heading, 5 for each button and 3 empty ones at the end: 2 buttons make 40
        // lines. This has to stop the check on a mismatch, because the lines below are read by
        // index.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(27 + 5 * buttons + 3))
            << "for " << buttons << " buttons";
        EXPECT_EQ(lines[0], kTitleLine);
        for (std::size_t i = lines.size() - 3; i < lines.size(); ++i) EXPECT_EQ(lines[i], "");
        // The player finds every bitmap that the file names in its own directory.
        std::vector<std::string> bitmaps{lines[2]};
        for (int k = 0; k < buttons; ++k) {
            const std::size_t block = 27 + 5 * static_cast<std::size_t>(k);
            bitmaps.push_back(lines[block]);
            EXPECT_TRUE(lines[block + 2] == "0" || lines[block + 2] == "1") << lines[block + 2];
            EXPECT_EQ(lines[block + 3], "");
        }
        // Looks on the real disk and not through the recording file system, so a copy that was
        // reported but not made is noticed.
        for (const std::string& bitmap : bitmaps)
            EXPECT_TRUE(fs::is_regular_file(d_.path() / bitmap)) << bitmap << " not in D:";
        // The name without its first three characters, "D:\", is the file's name in the temporary
        // directory that stands for that drive.
        EXPECT_EQ(platform_test::ReadAll(d_.path() / name.substr(3)), write.bytes);
    }

    // Runs after every step. The first two arguments are the lengths of the histories before the
    // step, so that only new entries are judged. An ASSERT here leaves this function, and the walk
    // then stops at its own test for failures.
    void CheckInvariants(std::size_t writesBefore, std::size_t messagesBefore, bool finished,
                         int buttons) {
        Form1& f = *form_;
        ASSERT_TRUE(f.isVisible()) << "the wizard closed";
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "a dialog was left open";
        // Focus moves, and with them the name check, happen only in the active window.
        ASSERT_EQ(QApplication::activeWindow(), &f);
        // An answer left in the queue would be taken by a later question and make the failure
        // appear in the wrong step.
        EXPECT_TRUE(host_.messageAnswers.empty() && host_.inputAnswers.empty())
            << "an answer was not asked for";

        int shown = -1;
        int count = 0;
        // Uses findChild because a page's frame may not exist before the page is first shown; an
        // absent frame counts as not visible.
        for (int i = 0; i < 13; ++i) {
            const auto* frame = f.findChild<QGroupBox*>(Indexed("StageF", i));
            if (frame && frame->isVisible()) {
                shown = i;
                ++count;
            }
        }
        ASSERT_EQ(count, 1) << "pages shown";
        EXPECT_EQ(shown, StageAt(f));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Setup Wizard - Step %1 of 12").arg(shown));
        EXPECT_GE(f.state().ButtNo, 0);
        EXPECT_LE(f.state().ButtNo, 20);
        EXPECT_GE(f.state().MaxButt, -1);
        EXPECT_LE(f.state().MaxButt, 20);
        // Back is closed on page 0 and Next on page 12, the two ends of the walk. ChooseAction
        // relies on these same states.
        EXPECT_EQ(Named<QPushButton>(f, QStringLiteral("Command1(0)"))->isEnabled(), shown != 0);
        EXPECT_EQ(Named<QPushButton>(f, QStringLiteral("Command1(1)"))->isEnabled(), shown != 12);
        // Pages 4 to 7 belong to one button, and their captions must name the current one, such as
        // "Button 3 - ".
        if (shown >= 4 && shown <= 7) {
            EXPECT_TRUE(Named<QGroupBox>(f, Indexed("StageF", shown))
                            ->title()
                            .startsWith(QStringLiteral("Button %1 - ").arg(f.state().ButtNo)))
                << Named<QGroupBox>(f, Indexed("StageF", shown))->title().toStdString();
        }

        // The recorded history holds the whole walk. With 5 calls seen earlier and 7 now, entries
        // 5 and 6 are checked and copies_ grows by 2.
        const std::vector<test_support::FsCall> copies = files_->callsOf(FsOp::Copy);
        copies_ += copies.size() - copiesSeen_;
        for (std::size_t i = copiesSeen_; i < copies.size(); ++i) {
            const std::string& destination = copies[i].other;
            EXPECT_TRUE(destination.starts_with("D:\\") &&
                        destination.find('\\', 3) == std::string::npos)
                << "copied outside the program's directory: " << destination;
        }
        copiesSeen_ = copies.size();

        const std::vector<test_support::FsCall> writes = files_->callsOf(FsOp::Replace);
        int saved = 0;
        // A failed write has no file to check and must not be announced as saved, but it still
        // counts towards the limit of one write per Finish.
        for (std::size_t i = writesBefore; i < writes.size(); ++i) {
            if (!writes[i].ok) continue;
            ++saved;
            CheckWrittenMenu(writes[i], buttons);
        }
        const QStringList shownTexts = MessagesFrom(messagesBefore);
        // Holds in both directions: no save without its message, and no message without a save.
        EXPECT_EQ(shownTexts.count(kSaved), saved);
        if (finished) {
            EXPECT_LE(writes.size() - writesBefore, 1u) << "one Finish, one write at most";
            EXPECT_FALSE(shownTexts.isEmpty()) << "a Finish that told the author nothing";
            if (saved) {
                EXPECT_EQ(Named<QPushButton>(f, QStringLiteral("Command2"))->text(),
                          QStringLiteral("E&xit"));
            }
        } else {
            EXPECT_EQ(writes.size(), writesBefore) << "written without a Finish";
        }
    }

    // The steps, the dialog work and the host's answers share this generator, so one more or one
    // fewer draw anywhere changes the rest of every walk.
    Rng rng_;
    std::size_t copies_ = 0;
    std::size_t copiesSeen_ = 0;  // the copies CheckInvariants has looked at
    // The distinct pages reached, for the summary line; mostButtons_ is the highest button number
    // reached, for the same purpose.
    std::set<int> pages_;
    int mostButtons_ = 0;
    int lastMove_ = 0;  // 1 Next, -1 Back, 0 something else
};

// Each round chooses a step, notes the state before it, runs it and checks the result. The order
// matters: the description and the lengths of the histories have to be taken before run() changes
// them.
TEST_P(RandomWalkTest, KeepsTheWizardConsistent) {
    const unsigned seed = GetParam();
    const int steps = static_cast<int>(EnvironmentNumber("PLINTHAR_WALK_STEPS", kSteps));
    SCOPED_TRACE(::testing::Message()
                 << "random walk seed " << seed << "; replay with PLINTHAR_WALK_SEED=" << seed);
    // Otherwise Qt may ask the application to quit once no window is left, which would disturb the
    // event loops of later tests.
    QApplication::setQuitOnLastWindowClosed(false);
    // Made before Start so that a dialog raised during start-up cannot block the test either.
    ModalGuard guard;
    Start();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));

    std::deque<std::string> recent;
    int finishes = 0;
    int saves = 0;
    for (int step = 1; step <= steps; ++step) {
        Action action = ChooseAction();
        // The page in this trace is the one before the step, since run() has not been called yet.
        SCOPED_TRACE(::testing::Message()
                     << "step " << step << ": " << action.what << " on page " << StageAt(*form_));
        recent.push_back(action.what);
        // Keeps the latest 15 descriptions, enough to show how the walk got to a failure without
        // printing all of it.
        if (recent.size() > 15) recent.pop_front();

        const bool finishing = action.finish;
        // Taken before the click because the menu's expected length follows from the buttons that
        // existed when Finish was pressed.
        const int buttons = form_->state().MaxButt;
        const std::size_t writesBefore = files_->callsOf(FsOp::Replace).size();
        const std::size_t messagesBefore = host_.messages.size();
        action.run();
        pages_.insert(StageAt(*form_));
        mostButtons_ = std::max<int>(mostButtons_, form_->state().ButtNo);
        CheckInvariants(writesBefore, messagesBefore, finishing, buttons);
        finishes += finishing;
        const std::vector<test_support::FsCall> writes = files_->callsOf(FsOp::Replace);
        // `ok` adds 1 for a successful write and 0 for a failed one.
        for (std::size_t i = writesBefore; i < writes.size(); ++i) saves += writes[i].ok;

        // True after any failure, EXPECT ones included. Stopping at once keeps the first fault in
        // view, as later steps would start from a state already known to be wrong.
        if (HasFailure()) {
            std::string trail;
            for (const std::string& what : recent) trail += "\n  " + what;
            ADD_FAILURE() << "walk stopped at step " << step << " of seed " << seed
                          << "; the steps before it:" << trail;
            return;
        }
    }
    // Report what the walk reached, so that a walk that never gets anywhere shows.
    RecordProperty("finishes", finishes);
    // These go into the XML report as properties of the test; the printed line below gives the
    // same and more on the console.
    RecordProperty("saves", saves);
    std::printf(
        "seed %u: %d steps, %d Finish clicks, %d menus saved, %zu bitmaps copied, %d exit "
        "questions, %zu pages, button %d\n",
        seed, steps, finishes, saves, copies_, host_.exitQuestions, pages_.size(), mostButtons_);
}

// Each seed becomes a test of its own, so one that fails does not keep the others from running.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalkTest, ::testing::ValuesIn(WalkSeeds()),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             // Gives names such as "seed_23". GoogleTest requires these to be
                             // unique and made of letters, digits and underscores, so a seed may
                             // stand in the list just once.
                             return "seed_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace wizard::testing
