// The name check's question in a real modal box, with the mouse going through
// the window system as a user's does.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "model/ini_name.h"
#include "support/named.h"
#include "wizard/support/finish_fixture.h"

using test_support::FsOp;
using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

// Asks every Yes/No question in a real QMessageBox, answered as a user does
// with the mouse: the button that was pressed is released while the box is
// open, then Yes is clicked. OK boxes are only recorded.
class ModalHost : public ScriptedHost {
  public:
    std::function<void()> whileOpen;

    MsgAnswer messageBox(QWidget* parent, const QString& text, const QString& title,
                         MsgButtons buttons, MsgIcon icon) override {
        messages.push_back({text, title, buttons, icon, {}});
        if (buttons != MsgButtons::YesNo) return MsgAnswer::Ok;
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        QTimer::singleShot(0, &box, [&box, this] {
            if (whileOpen) whileOpen();
            box.button(QMessageBox::Yes)->click();
        });
        return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
};

class FinishModalTest : public FinishFixtureOn<ModalHost> {
  protected:
    QPoint FinishCentre() const {
        return Named<QPushButton>(*form_, QStringLiteral("Command7"))
            ->mapTo(form_.get(),
                    Named<QPushButton>(*form_, QStringLiteral("Command7"))->rect().center());
    }

    // A one-button menu on page 12 with `name` in the focused name box, then
    // a press on Finish through the window system whose release comes while
    // the question is open. `before_` holds the program's directory before.
    void PressFinishWithNameInBox(const char* name) {
        Bitmap("back.bmp", 300, 200);
        Bitmap("playu.bmp", 100, 40);
        MenuPlan plan;
        plan.buttons = {{"playu.bmp", "\\PLAY.EXE", "Play", false}};
        plan.iniName = name;
        Start();
        WalkToFinish(plan);
        form_->activateWindow();
        Named<QLineEdit>(*form_, QStringLiteral("Text9"))->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(Named<QLineEdit>(*form_, QStringLiteral("Text9"))->hasFocus());
        before_ = Contents(d_.path());

        QWindow* window = form_->windowHandle();
        const QPoint at = FinishCentre();
        host_.whileOpen = [window, at] { QTest::mouseRelease(window, Qt::LeftButton, {}, at); };
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::qWait(50);
    }

    std::map<std::string, std::string> before_;
};

TEST_F(FinishModalTest, ClickThatRaisesTheNameQuestionStillFinishesOnce) {
    PressFinishWithNameInBox("menu.ini");
    QWindow* window = form_->windowHandle();
    const QPoint at = FinishCentre();

    QStringList shown;
    for (const auto& m : host_.messages) shown << m.text;
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8(model::kIniNameQuestion),
                                  QStringLiteral("Menu successfully created and saved.")}));
    EXPECT_TRUE(fs::is_regular_file(d_.path() / "plinmenu.ini"));
    EXPECT_FALSE(Named<QPushButton>(*form_, QStringLiteral("Command7"))->isDown());
    EXPECT_EQ(files_->callsOf(FsOp::Replace).size(), 1u);

    // The next click is an ordinary one, and the name asks nothing now.
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QTest::qWait(50);
    EXPECT_EQ(host_.messages.size(), 3u);
    EXPECT_EQ(host_.messages.back().text, QStringLiteral("Menu successfully created and saved."));
    EXPECT_EQ(files_->callsOf(FsOp::Replace).size(), 2u);
}

// The question's Yes can leave a name that Windows cannot hold: the press
// still runs Finish, which refuses the name alone, and nothing is written.
TEST_F(FinishModalTest, ClickThatRaisesTheQuestionOnARefusedNameTellsItOnce) {
    PressFinishWithNameInBox("a*b.txt");

    QStringList shown;
    for (const auto& m : host_.messages) shown << m.text;
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8(model::kIniNameQuestion),
                                  QStringLiteral("Unable to write, please check filename entered "
                                                 "and try again\r\"plina*b..ini\" holds \"*\", "
                                                 "which Windows does not allow in a file name.")}));
    EXPECT_EQ(Named<QLineEdit>(*form_, QStringLiteral("Text9"))->text(),
              QStringLiteral("plina*b..ini"));
    EXPECT_FALSE(Named<QPushButton>(*form_, QStringLiteral("Command7"))->isDown());
    EXPECT_TRUE(files_->callsOf(FsOp::Copy).empty());
    EXPECT_EQ(files_->callsOf(FsOp::Replace).size(), 0u);
    EXPECT_EQ(Contents(d_.path()), before_);
}

}  // namespace
}  // namespace wizard::testing
