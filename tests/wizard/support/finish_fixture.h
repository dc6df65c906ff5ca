/*
 * Takes a whole Form1 from its first page to page 12 with the answers in a MenuPlan, so that tests
 * can examine what finishing does. SetUp stacks the recording fake on the real file system, which
 * in turn works on a drive table over the temporary directories, and hands table and fake to the
 * host. A test calls Start first, since the clicks and checks use form_, then WalkToFinish and
 * Finish. The Expect helpers compare the outcome with a Contents snapshot taken earlier or with
 * the plan itself.
 */
#pragma once
// A wizard over two temporary directories: C: holds the author's bitmaps in
// C:\art, D: is the program's directory. The host file system is the real
// one, behind the tests' fake, which records the calls and can fail them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/drive_table.h"
#include "platform/host_file_system.h"
#include "platform/temp_dir.h"
#include "support/fake_file_system.h"
#include "support/named.h"
#include "wizard/controls/file_lists.h"
#include "wizard/form1.h"
#include "wizard/pages/settings_page.h"
#include "wizard/support/scripted_host.h"
#include "wizard/support/stage_at.h"

namespace wizard::testing {

namespace fs = std::filesystem;

// The answers for one pass through pages 4 to 8, which the wizard repeats for each button.
struct ButtonPlan {
    std::string image;  // in `dir`
    std::string command;
    std::string description;  // "\n" between lines, as a box holds them
    bool exits = false;
    std::string dir = "C:\\art";
};

// A plan needs at least one button for WalkToFinish: with none the loop is skipped while the
// wizard still stands on page 4, and the check for page 9 fails.
struct MenuPlan {
    std::string background = "back.bmp";  // in C:\art
    int position = 0;
    std::string caption;
    std::vector<ButtonPlan> buttons;
    bool horizontal = false;
    // In pixels. QScrollBar clamps setValue to its range, so a value outside it is not entered as
    // given.
    int gap = 0;
    std::string defaultText;
    std::string iniName = "plinthr.ini";
};

// Looks at the top level only: a directory counts as "<dir>", so a change inside it goes
// unnoticed. The map sorts by name, which makes two snapshots comparable whatever order the
// directory is read in.
inline std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        out[entry.path().filename().string()] =
            entry.is_regular_file() ? platform_test::ReadAll(entry.path()) : "<dir>";
    return out;
}

// `HostType` is a ScriptedHost or a host derived from it.
template <typename HostType>
class FinishFixtureOn : public ::testing::Test {
  protected:
    void SetUp() override {
        // The default locale is global to the process, so it is kept for TearDown. It is fixed
        // before any form exists because it applies to QLocale objects constructed afterwards.
        previousLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        art_ = c_.Mkdir("art");
        drives_ = std::make_unique<platform::DriveTable>(
            std::vector<platform::Drive>{{'C', c_.path()}, {'D', d_.path()}}, 'D', d_.path());
        hostFiles_ = std::make_unique<platform::HostFileSystem>(*drives_);
        files_ = std::make_unique<test_support::FakeFileSystem>(*hostFiles_);
        // The host gets plain pointers; the fixture keeps ownership of both objects.
        host_.driveTable = drives_.get();
        host_.files = files_.get();
    }

    void TearDown() override {
        // The form goes first, while the host, the files and the test's locale are all still in
        // place.
        form_.reset();
        QLocale::setDefault(previousLocale_);
    }

    // A bitmap as Qt writes one, in C:\art or a folder below it; the colour
    // tells the files apart.
    fs::path Bitmap(const std::string& name, int width, int height, QColor colour = Qt::gray) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        fs::path file = art_ / name;
        // Lets a name such as "sub/x.bmp" work; a folder that already exists is no error.
        fs::create_directories(file.parent_path());
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The path is returned even if saving failed.
        EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "BMP")) << file;
        return file;
    }

    // The reference holds until the next Start or TearDown, both of which destroy the form.
    // Waiting for exposure makes sure the window is on screen before the first click.
    Form1& Start() {
        form_ = std::make_unique<Form1>(host_);
        form_->Load();
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        return *form_;
    }

    // A mouse click and not a direct call, so a disabled Next button leaves the wizard where it
    // is, as it would for a user.
    void ClickNext() {
        QTest::mouseClick(test_support::Named<QPushButton>(*form_, QStringLiteral("Command1(1)")),
                          Qt::LeftButton);
    }
    void ClickBack() {
        QTest::mouseClick(test_support::Named<QPushButton>(*form_, QStringLiteral("Command1(0)")),
                          Qt::LeftButton);
    }

    // Walks from the Welcome page to page 12 with Next, filling every page
    // from code as the plan says.
    void WalkToFinish(const MenuPlan& plan) {
        // The ASSERTs below leave only this function, not the calling test, which goes on unless
        // it checks HasFatalFailure.
        Form1& f = *form_;
        ASSERT_EQ(StageAt(f), 0);
        ClickNext();
        test_support::Named<DirList>(f, QStringLiteral("Dir1"))->setPath(QStringLiteral("C:\\art"));
        test_support::Named<QLineEdit>(f, QStringLiteral("Text1"))
            ->setText(QString::fromStdString(plan.background));
        ClickNext();
        test_support::Named<QRadioButton>(f, test_support::Indexed("Option1", plan.position))
            ->setChecked(true);
        ClickNext();
        test_support::Named<QLineEdit>(f, QStringLiteral("Text2"))
            ->setText(QString::fromStdString(plan.caption));
        ClickNext();
        for (std::size_t i = 0; i < plan.buttons.size(); ++i) {
            const ButtonPlan& b = plan.buttons[i];
            ASSERT_EQ(StageAt(f), 4);
            // ButtNo counts from 1 while the plan's index counts from 0.
            ASSERT_EQ(f.state().ButtNo, static_cast<int>(i) + 1);
            test_support::Named<DirList>(f, QStringLiteral("Dir2"))
                ->setPath(QString::fromStdString(b.dir));
            test_support::Named<QLineEdit>(f, QStringLiteral("Text3"))
                ->setText(QString::fromStdString(b.image));
            ClickNext();
            test_support::Named<QLineEdit>(f, QStringLiteral("Text4"))
                ->setText(QString::fromStdString(b.command));
            ClickNext();
            test_support::Named<QPlainTextEdit>(f, QStringLiteral("Text6"))
                ->setPlainText(QString::fromStdString(b.description));
            ClickNext();
            test_support::Named<QRadioButton>(f, test_support::Indexed("Option3", b.exits ? 1 : 0))
                ->setChecked(true);
            ClickNext();
            // Ticked means another button follows. With two buttons it is ticked for the first,
            // which leads back to page 4, and cleared for the second, which leads on to page 9.
            test_support::Named<QCheckBox>(f, QStringLiteral("Check1"))
                ->setChecked(i + 1 < plan.buttons.size());
            ClickNext();
        }
        ASSERT_EQ(StageAt(f), 9);
        test_support::Named<QRadioButton>(f,
                                          test_support::Indexed("Option4", plan.horizontal ? 1 : 0))
            ->setChecked(true);
        test_support::Named<QScrollBar>(f, QStringLiteral("HScroll1"))->setValue(plan.gap);
        ClickNext();
        test_support::Named<QPlainTextEdit>(f, QStringLiteral("Text7"))
            ->setPlainText(QString::fromStdString(plan.defaultText));
        ClickNext();
        // Passes page 11, for which the plan holds no answer.
        ClickNext();
        ASSERT_EQ(StageAt(f), 12);
        test_support::Named<QLineEdit>(f, QStringLiteral("Text9"))
            ->setText(QString::fromStdString(plan.iniName));
    }

    void Finish() {
        QTest::mouseClick(test_support::Named<QPushButton>(*form_, QStringLiteral("Command7")),
                          Qt::LeftButton);
    }

    // `before` is a Contents snapshot of D: taken before the attempt. The call record is checked
    // as well as the directory, so a copy that was tried but left no trace still fails the test.
    void ExpectNothingCopiedOrWritten(const std::map<std::string, std::string>& before) {
        EXPECT_TRUE(files_->callsOf(test_support::FsOp::Copy).empty());
        EXPECT_EQ(files_->callsOf(test_support::FsOp::Replace).size(), 0u);
        EXPECT_EQ(Contents(d_.path()), before);
        EXPECT_EQ(test_support::Named<QPushButton>(*form_, QStringLiteral("Command2"))->text(),
                  QStringLiteral("&Cancel"));
    }

    // The button pages show button k's own answers on its first page.
    void ExpectButtonPagesShow(const ButtonPlan& b, int k) {
        Form1& f = *form_;
        EXPECT_EQ(StageAt(f), 4);
        EXPECT_EQ(f.state().ButtNo, k);
        EXPECT_TRUE(test_support::Named<QGroupBox>(f, QStringLiteral("StageF(4)"))->isVisible());
        EXPECT_EQ(test_support::Named<QGroupBox>(f, QStringLiteral("StageF(4)"))->title(),
                  QStringLiteral("Button %1 - Images").arg(k));
        // The walk sets the folder on Dir2, but it is read back from File2, so this also covers
        // the folder passing from one list to the other.
        EXPECT_EQ(test_support::Named<FileList>(f, QStringLiteral("File2"))->path().toStdString(),
                  b.dir);
        EXPECT_EQ(test_support::Named<QLineEdit>(f, QStringLiteral("Text3"))->text().toStdString(),
                  b.image);
        // The fields from here on were filled in on later pages; their contents can be read
        // without going there.
        EXPECT_EQ(test_support::Named<QLineEdit>(f, QStringLiteral("Text4"))->text().toStdString(),
                  b.command);
        EXPECT_EQ(test_support::Named<QPlainTextEdit>(f, QStringLiteral("Text6"))
                      ->toPlainText()
                      .toStdString(),
                  b.description);
        EXPECT_EQ(test_support::Named<QRadioButton>(f, QStringLiteral("Option3(1)"))->isChecked(),
                  b.exits);
    }

    // Messages shown since `from`.
    QStringList MessagesFrom(std::size_t from) const {
        // Pass the size of host_.messages noted before the action under test; a `from` at or past
        // the end gives an empty list.
        QStringList out;
        for (std::size_t i = from; i < host_.messages.size(); ++i) out << host_.messages[i].text;
        return out;
    }

    // Members are destroyed in reverse order, so the form goes before the host, the fake before
    // the file system it wraps, and the temporary directories last. Keep this order when adding
    // one.
    platform_test::TempDir c_;
    platform_test::TempDir d_;
    fs::path art_;
    std::unique_ptr<platform::DriveTable> drives_;
    std::unique_ptr<platform::HostFileSystem> hostFiles_;
    std::unique_ptr<test_support::FakeFileSystem> files_;
    // Default-constructed, and has to offer the driveTable, files and messages members used above.
    HostType host_;
    std::unique_ptr<Form1> form_;
    QLocale previousLocale_;
};

using FinishFixture = FinishFixtureOn<ScriptedHost>;

}  // namespace wizard::testing
