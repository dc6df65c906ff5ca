// The window that draws its own first frame: what it draws is what its
// controls draw once they exist, pixel for pixel, the window active or not;
// and a key pressed before they exist does what it does with them.
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>

#include "support/named.h"
#include "support/wizard_fixture.h"
#include "widgets/help_window.h"
#include "wizard/controls/highlight_strip.h"
#include "wizard/support/stage_at.h"

namespace wizard::testing {

using test_support::Named;

namespace {

bool ControlsExist(const Form1& form) {
    return form.findChild<QPushButton*>(QStringLiteral("Command1(1)")) != nullptr;
}

// The pixels that differ between two grabs of one window, and where the
// first of them lies.
struct Difference {
    int pixels = 0;
    QPoint first;
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row) && d.pixels++ == 0) d.first = {col, row};
    return d;
}

// Kept for a look where PLINTHAR_TEST_SHOTS names a directory.
void Keep(const QImage& image, const char* name) {
    const QString dir = qEnvironmentVariable("PLINTHAR_TEST_SHOTS");
    if (!dir.isEmpty()) image.save(dir + QLatin1Char('/') + QLatin1String(name) + ".png");
}

class FirstFrame : public WizardFixture {
  protected:
    void StartPainted() {
        firstFrame = Form1::FirstFrame::Painted;
        Start();
    }

    void ExpectSame(const QImage& painted, const QImage& controls, const char* name) {
        Keep(painted, (std::string(name) + "_painted").c_str());
        Keep(controls, (std::string(name) + "_controls").c_str());
        ASSERT_EQ(painted.size(), controls.size());
        const Difference d = Compare(painted, controls);
        EXPECT_EQ(d.pixels, 0) << name << ": first at " << d.first.x() << "," << d.first.y();
    }
};

TEST_F(FirstFrame, IsWhatTheControlsDrawActiveOrNot) {
    StartPainted();
    form->show();
    // Nothing has run since the show: the window is not active yet, and
    // its controls are made only once its first frame is out.
    ASSERT_FALSE(ControlsExist(*form));
    ASSERT_FALSE(form->isActiveWindow());
    const QImage paintedInactive = form->grab().toImage();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(form->isActiveWindow());
    const QImage paintedActive = form->grab().toImage();
    ASSERT_FALSE(ControlsExist(*form));

    ASSERT_TRUE(QTest::qWaitFor([&] { return ControlsExist(*form); }));
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The sweep held and its strip cleared, as it stands before the sweep.
    auto* sweep = form->findChild<HighlightSweep*>(QStringLiteral("Timer1"));
    ASSERT_NE(sweep, nullptr);
    sweep->arm(0);
    sweep->setManualColumns(true);
    Named<HighlightStrip>(*form, QStringLiteral("HLBack(0)"))->clearSurface();
    // The focus where the window's activation puts it: on Next.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Command1(1)"));
    ExpectSame(paintedActive, form->grab().toImage(), "active");

    QApplication::setActiveWindow(nullptr);
    ASSERT_FALSE(form->isActiveWindow());
    ExpectSame(paintedInactive, form->grab().toImage(), "inactive");
    // A painted frame that drew nothing would match nothing drawn: the
    // window shows its frame, banner and buttons.
    EXPECT_NE(Compare(paintedActive, paintedInactive).pixels, 0);
}

// What the Welcome page answers to, pressed before the controls exist and
// with them: the page it leads to, whether the window stays, the control
// with the focus and whether help opened.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int pageAfter;
    bool stays;
    const char* focusAfter;  // empty: not checked (the window is closed)
    bool helpShown;
};

struct Outcome {
    int page;
    bool visible;
    std::string focus;
    bool helpShown;
    bool asked;  // a message box came up
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeysBeforeTheControls : public FirstFrame, public ::testing::WithParamInterface<KeyCase> {
  protected:
    Outcome Press(Form1::FirstFrame how) {
        firstFrame = how;
        Start();
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_EQ(ControlsExist(*form), how == Form1::FirstFrame::Controls);
        const KeyCase& c = GetParam();
        const std::size_t messages = host.messages.size();
        QTest::keyClick(form->windowHandle(), c.key, c.modifiers);
        QTest::qWait(20);
        const QWidget* focus = QApplication::focusWidget();
        auto* help = form->findChild<widgets::HelpWindow*>();
        Outcome o{StageAt(*form), form->isVisible(),
                  focus ? focus->objectName().toStdString() : std::string(),
                  help && help->isVisible(), host.messages.size() != messages};
        if (help) help->close();
        form.reset();
        return o;
    }
};

TEST_P(KeysBeforeTheControls, DoWhatTheyDoWithThem) {
    const KeyCase& c = GetParam();
    const Outcome painted = Press(Form1::FirstFrame::Painted);
    const Outcome controls = Press(Form1::FirstFrame::Controls);
    for (const Outcome& o : {painted, controls}) {
        EXPECT_EQ(o.page, c.pageAfter);
        EXPECT_EQ(o.visible, c.stays);
        if (*c.focusAfter) {
            EXPECT_EQ(o.focus, c.focusAfter);
        }
        EXPECT_EQ(o.helpShown, c.helpShown);
        EXPECT_FALSE(o.asked);
    }
    EXPECT_EQ(painted.focus, controls.focus);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeysBeforeTheControls,
    ::testing::Values(
        KeyCase{"alt_n", Qt::Key_N, Qt::AltModifier, 1, true, "Command1(1)", false},
        // Next has the focus in the active window: Enter presses it.
        KeyCase{"enter", Qt::Key_Return, Qt::NoModifier, 1, true, "Command1(1)", false},
        KeyCase{"escape", Qt::Key_Escape, Qt::NoModifier, 0, true, "Command1(1)", false},
        // Nothing is done yet: Cancel leaves without a question.
        KeyCase{"alt_c", Qt::Key_C, Qt::AltModifier, 0, false, "", false},
        // Without the help file, the help built into the program opens.
        KeyCase{"f1", Qt::Key_F1, Qt::NoModifier, 0, true, "", true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wizard::testing
