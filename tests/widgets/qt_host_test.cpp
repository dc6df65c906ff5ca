// The real host's boxes, driven by keys while they are open: line breaks,
// title, icon, buttons, the default answer and Escape.
#include "widgets/qt_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "widgets/help_key.h"

namespace widgets {
namespace {

// Runs `act` on the modal box once it is open (waiting on the clock, at most
// five seconds); a box that never opens fails the test.
void WhenOpen(const std::function<void(QWidget*)>& act) {
    // The timer fires inside the box's own event loop, so this must be called before the call that
    // opens the box: that call blocks until the box is closed, and nothing after it could press a
    // key.
    auto* poll = new QTimer(qApp);
    const QDeadlineTimer deadline(5000);
    // Everything is captured by value because this function has returned long before the first
    // tick. What `act` itself captures by reference belongs to the test, which is still waiting in
    // the host's call when the box opens.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, deadline] {
        QWidget* box = QApplication::activeModalWidget();
        // With no box yet, each tick waits for the next one until five seconds have passed. A box
        // found on a late tick is still acted on; only no box and no time left is a failure.
        if (!box && !deadline.hasExpired()) return;
        // Stopped before `act` runs, because the keys it presses can process further events, and
        // another tick would run it twice. The deletion is deferred, so the lambda and its copy of
        // `act` outlive this call.
        poll->deleteLater();
        poll->stop();
        if (!box) {
            ADD_FAILURE() << "no box opened";
            return;
        }
        act(box);
    });
    poll->start(10);
}

QString LabelText(QWidget* box, const char* name) {
    // A missing label gives a text naming it, so the caller's comparison fails with a readable
    // message instead of a null pointer being followed.
    auto* label = box->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

// A choice shows its answers as buttons: Enter takes the first, Escape the
// last, a key marked with "&" its own; the text breaks at CR.
TEST(ChoiceTest, EnterEscapeAndEachAnswersKey) {
    const QStringList answers = {QStringLiteral("&Keep"), QStringLiteral("&Fit"),
                                 QStringLiteral("&Go Back")};
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int answer;
    };
    // The answer is the index into `answers`: Return gives 0, Escape gives 2, the last, and Alt+F
    // gives 1 through the "&F" of "&Fit".
    for (const Case c : {Case{Qt::Key_Return, {}, 0}, Case{Qt::Key_Escape, {}, 2},
                         Case{Qt::Key_F, Qt::AltModifier, 1}}) {
        SCOPED_TRACE(c.answer);
        QtHost host;
        QString shown;
        QStringList buttons;
        // The lambda fills `shown` and `buttons` while choose() is blocked, so both are ready once
        // it returns.
        WhenOpen([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shown = box->text();
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            // The key goes where a real key press would, to the widget with the focus; the box
            // itself stands in when no widget has it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, c.key,
                            c.modifiers);
        });
        EXPECT_EQ(
            host.choose(nullptr, QStringLiteral("What changed\rKeep it?"), kProgramTitle, answers),
            c.answer);
        EXPECT_EQ(shown, QStringLiteral("What changed\nKeep it?"));
        // The order of a message box's buttons follows the platform's style, so both lists are
        // sorted and only their contents are compared. The "&" marks stay in the texts and are
        // compared too.
        std::sort(buttons.begin(), buttons.end());
        QStringList sorted = answers;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(buttons, sorted);
    }
}

// One row of the table: the first fields are what the host is asked and the key pressed, the ones
// from `shown` on are what must come of it.
struct MessageCase {
    const char* name;
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
    Qt::Key key;  // pressed in the open box
    QString shown;
    QMessageBox::Icon shownIcon;
    // Listed in ascending enum value, since the test sorts what it finds before comparing: Yes
    // comes before No.
    QList<QMessageBox::StandardButton> shownButtons;
    MsgAnswer answer;
};

// GoogleTest finds this by the argument's namespace and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageBoxTest, ShowsAndAnswersAsAsked) {
    const MessageCase& c = GetParam();
    QtHost host;
    QString title, shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    // Starts false, so the check below also fails if the box was never examined.
    bool defaultIsFirst = false;
    int width = 0;
    WhenOpen([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        shown = box->text();
        icon = box->icon();
        // Buttons are compared as standard values, not by their captions, which a translation or
        // style may change.
        for (QAbstractButton* b : box->buttons()) buttons << box->standardButton(b);
        // A box with Ok alone passes without a look at its default; with two buttons the default
        // must be Yes.
        defaultIsFirst =
            c.buttons == MsgButtons::Ok || box->defaultButton() == box->button(QMessageBox::Yes);
        // Taken before the key press, which closes the box.
        width = box->width();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, c.key);
    });
    const MsgAnswer answer = host.messageBox(nullptr, c.text, kProgramTitle, c.buttons, c.icon);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(title, kProgramTitle);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(icon, c.shownIcon);
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, c.shownButtons);
    EXPECT_TRUE(defaultIsFirst);
    // Wide enough for its title beside the frame's buttons.
    QFont bold = QApplication::font();
    // Bold text is normally the wider, so it is the stricter measure of a title whose real font
    // the frame chooses; the 40 pixels are the room for the frame's buttons.
    bold.setBold(true);
    EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance(kProgramTitle) + 40);
}

// The second row tells the two breaks apart: CR LF counts once and CR CR twice, so
// "one\r\ntwo\r\rfour" has one empty line, before "four". Its Escape still answers Ok, because a
// message box with a single button takes that button for Escape. In the Yes and No rows, Return
// follows the default and Escape means No.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxTest,
    ::testing::Values(MessageCase{"cr_breaks_a_line",
                                  QStringLiteral("Button Image\rNot Found"),
                                  MsgButtons::Ok,
                                  MsgIcon::None,
                                  Qt::Key_Return,
                                  QStringLiteral("Button Image\nNot Found"),
                                  QMessageBox::NoIcon,
                                  {QMessageBox::Ok},
                                  MsgAnswer::Ok},
                      MessageCase{"cr_lf_is_one_break",
                                  QStringLiteral("one\r\ntwo\r\rfour"),
                                  MsgButtons::Ok,
                                  MsgIcon::Critical,
                                  Qt::Key_Escape,
                                  QStringLiteral("one\ntwo\n\nfour"),
                                  QMessageBox::Critical,
                                  {QMessageBox::Ok},
                                  MsgAnswer::Ok},
                      MessageCase{
                          "enter_answers_the_default_yes",
                          QStringLiteral("Are you sure you wish to exit the\rWizard without saving "
                                         "your work?"),
                          MsgButtons::YesNo,
                          MsgIcon::Question,
                          Qt::Key_Return,
                          QStringLiteral("Are you sure you wish to exit the\nWizard without saving "
                                         "your work?"),
                          QMessageBox::Question,
                          {QMessageBox::Yes, QMessageBox::No},
                          MsgAnswer::Yes},
                      MessageCase{"escape_answers_no",
                                  QStringLiteral("Leave?"),
                                  MsgButtons::YesNo,
                                  MsgIcon::None,
                                  Qt::Key_Escape,
                                  QStringLiteral("Leave?"),
                                  QMessageBox::NoIcon,
                                  {QMessageBox::Yes, QMessageBox::No},
                                  MsgAnswer::No}));

// As in MessageCase, the fields up to `key` drive the box and the last two are expected of it.
struct InputCase {
    const char* name;
    QString prompt;
    QString defaultAnswer;
    QString typed;  // replaces the default answer when not empty
    Qt::Key key;
    QString shown;
    QString answer;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class InputBoxTest : public ::testing::TestWithParam<InputCase> {};

// The first paragraph is nearly a hundred characters long, well over the sixty allowed below, so
// this prompt must wrap. The two CRs leave an empty line before the example.
const QString kWebPrompt = QStringLiteral(
    "Type the internet address you wish to enter. Please enter the full address, including "
    "page. E.G.:\r\rhttp://www.example.com/index.html");

TEST_P(InputBoxTest, ShowsThePromptAndAnswers) {
    const InputCase& c = GetParam();
    QtHost host;
    QString title, shown, offered;
    bool wraps = false, labelled = false;
    int width = 0, promptWidth = 0, promptHeight = 0, promptNeeds = 0;
    WhenOpen([&](QWidget* box) {
        title = box->windowTitle();
        shown = LabelText(box, "Prompt");
        // The test finds the prompt and the answer box by these object names, so inputBox() must
        // keep them.
        auto* label = box->findChild<QLabel*>(QStringLiteral("Prompt"));
        auto* edit = box->findChild<QLineEdit*>(QStringLiteral("Answer"));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(edit, nullptr);
        wraps = label->wordWrap();
        labelled = label->buddy() == edit;
        promptWidth = label->width();
        promptHeight = label->height();
        // The height the wrapped text needs at the label's present width; a smaller real height
        // would mean that lines are cut off.
        promptNeeds = label->heightForWidth(label->width());
        width = box->width();
        // Read before anything is typed, so that it holds the default answer even in rows that
        // replace it.
        offered = edit->text();
        if (!c.typed.isEmpty()) {
            // Selected first so that the typing replaces the default; otherwise "128" could be
            // added to the "0" already there.
            edit->selectAll();
            QTest::keyClicks(edit, c.typed);
        }
        QTest::keyClick(edit, c.key);
    });
    const QString answer =
        host.inputBox(nullptr, c.prompt, QStringLiteral("Open Internet Address"), c.defaultAnswer);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(title, QStringLiteral("Open Internet Address"));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(offered, c.defaultAnswer);
    EXPECT_TRUE(wraps);
    EXPECT_TRUE(labelled) << "the prompt does not label the answer box for a screen reader";
    // All of the prompt shows, and the box is no wider than about sixty
    // characters of text: a long prompt wraps instead of widening it.
    EXPECT_GE(promptHeight, promptNeeds);
    // The limits scale with the font. At an average width of 7 pixels, the prompt may take 422
    // pixels and the whole box must stay under 560.
    const QFontMetrics metrics(QApplication::font());
    EXPECT_LE(promptWidth, 60 * metrics.averageCharWidth() + 2);
    EXPECT_LT(width, 80 * metrics.averageCharWidth());
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance(QStringLiteral("Open Internet Address")));
}

// The rows cover the default taken unchanged, a default typed over and confirmed with the keypad's
// Enter, and Escape, which must give an empty answer and neither the default "12" nor the typed
// "99".
INSTANTIATE_TEST_SUITE_P(
    Cases, InputBoxTest,
    ::testing::Values(
        InputCase{"enter_takes_the_default", kWebPrompt, QStringLiteral("http://a.example/b.html"),
                  QString(), Qt::Key_Return,
                  QStringLiteral("Type the internet address you wish to enter. Please enter the "
                                 "full address, including page. E.G.:\n\n"
                                 "http://www.example.com/index.html"),
                  QStringLiteral("http://a.example/b.html")},
        InputCase{"typed_text_replaces_it", QStringLiteral("Value\r\nplease"), QStringLiteral("0"),
                  QStringLiteral("128"), Qt::Key_Enter, QStringLiteral("Value\nplease"),
                  QStringLiteral("128")},
        InputCase{"escape_answers_empty", QStringLiteral("Value"), QStringLiteral("12"),
                  QStringLiteral("99"), Qt::Key_Escape, QStringLiteral("Value"), QString()}));

// F1 in an open box reaches the program's help handler, with the box as the
// window it came from, so that help opens over the box.
TEST(HelpKeyTest, F1InAnOpenBoxReachesTheHandler) {
    QtHost host;
    QWidget* helpFrom = nullptr;
    // The handler may be given a widget inside the box, such as the answer field; window() turns
    // it into the box so that the two can be compared.
    HelpKey key(nullptr, [&](QWidget* from) { helpFrom = from->window(); });
    for (const bool input : {false, true}) {
        // Cleared for each round, so the input box cannot pass on what the message box left.
        helpFrom = nullptr;
        QWidget* box = nullptr;
        WhenOpen([&](QWidget* open) {
            box = open;
            // Looked up once, before F1, so that Escape goes to the same widget and closes the box
            // even if help moved the focus.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : open;
            QTest::keyClick(focus, Qt::Key_F1);
            QTest::keyClick(focus, Qt::Key_Escape);
        });
        if (input)
            host.inputBox(nullptr, QStringLiteral("Value"), QStringLiteral("Set Color Value"),
                          QStringLiteral("0"));
        else
            host.messageBox(nullptr, QStringLiteral("Button Image Not Found"), kProgramTitle,
                            MsgButtons::Ok, MsgIcon::None);
        // Without this, a box that never opened would leave both pointers null, and the comparison
        // below would pass.
        ASSERT_NE(box, nullptr);
        // The box is closed by now, so the pointers are only compared, not followed.
        EXPECT_EQ(helpFrom, box) << (input ? "input box" : "message box");
    }
}

}  // namespace
}  // namespace widgets
