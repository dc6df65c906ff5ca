// Finish by itself, over plain answers and a file system in memory, with no
// window and no page: what it reads, copies and writes, what it tells the
// author and where it leads them, also when a read fails.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "platform/drive_table.h"
#include "support/fake_file_system.h"
#include "widgets/recent_menus.h"
#include "wizard/finish.h"
#include "wizard/support/bitmap_bytes.h"
#include "wizard/support/scripted_host.h"

namespace wizard::testing {

using namespace widgets;
namespace {

using test_support::FsOp;
using Kind = Finish::Outcome::Kind;

const std::string kArt = "C:\\art";
const QString kSaved = QStringLiteral("Menu successfully created and saved.");

class FinishPlainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The drives lead nowhere on disk: every byte is in `fs`.
        drives_ = std::make_unique<platform::DriveTable>(
            std::vector<platform::Drive>{{'C', "/nonexistent/c"}, {'D', "/nonexistent/d"}}, 'D',
            "/nonexistent/d");
        host_.driveTable = drives_.get();
        host_.files = &fs_;
        fs_.AddFile(kArt, "back.bmp", BitmapBytes({.width = 400, .height = 300}));
        fs_.AddFile(kArt, "playu.bmp", BitmapBytes({.width = 100, .height = 40}));
        answers_.menu.BackgroundDir = kArt;
        answers_.menu.BackgroundFile = "back.bmp";
        answers_.menu.IniName = "plinthr.ini";
        model::ButtonEntry play;
        play.ImageDir = kArt;
        play.ImageFile = "playu.bmp";
        play.Command = "\\PLAY.EXE";
        answers_.menu.Buttons = {play};
    }

    Finish::Outcome Run() {
        Finish finish(host_, nullptr, QStringLiteral("/nonexistent/program"));
        finish.saved = [this] { savedAfterMessages_ = static_cast<int>(host_.messages.size()); };
        return finish.run(answers_);
    }

    std::unique_ptr<platform::DriveTable> drives_;
    test_support::FakeFileSystem fs_;
    ScriptedHost host_;
    WizardAnswers answers_;
    int savedAfterMessages_ = -1;
};

TEST_F(FinishPlainTest, SavesTheMenuFromPlainAnswers) {
    RecentMenus().clear();
    const Finish::Outcome outcome = Run();
    EXPECT_EQ(outcome.kind, Kind::Saved);
    EXPECT_EQ(host_.messageTexts(), QStringList{kSaved});
    EXPECT_EQ(host_.beeps, 1);
    EXPECT_EQ(savedAfterMessages_, 0) << "told as saved before the closing messages";
    EXPECT_EQ(fs_.Content("D:\\", "back.bmp"), fs_.Content(kArt, "back.bmp"));
    EXPECT_EQ(fs_.Content("D:\\", "playu.bmp"), fs_.Content(kArt, "playu.bmp"));
    const std::optional<std::string> menu = fs_.Content("D:\\", "plinthr.ini");
    ASSERT_TRUE(menu.has_value());
    EXPECT_TRUE(menu->starts_with("Plinthar Graphic Setup Wizard Menu Definition File. Version: "))
        << *menu;
    // Both bitmaps' headers were read through the file system, the button's first.
    const std::vector<test_support::FsCall> reads = fs_.callsOf(FsOp::Read);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].path, "C:\\art\\playu.bmp");
    EXPECT_EQ(reads[1].path, "C:\\art\\back.bmp");
    // The preview's Open Recent lists it first, by its native path.
    EXPECT_EQ(RecentMenus().files(), QStringList{QStringLiteral("/nonexistent/d/plinthr.ini")});
}

// Each read that fails leads where the unreadable file is chosen, or, for a
// file the menu would replace, to its refusal.
struct ReadFault {
    const char* what;
    std::size_t nth;  // the read that fails
    bool existingFile;
    Kind kind;
    int button;
    QString message;
};

class FinishReadFault : public FinishPlainTest, public ::testing::WithParamInterface<ReadFault> {};

TEST_P(FinishReadFault, IsToldAndNothingIsCopiedOrWritten) {
    const ReadFault& c = GetParam();
    RecentMenus().clear();
    if (c.existingFile) fs_.AddFile("D:\\", "plinthr.ini", "an earlier menu");
    fs_.Fail(FsOp::Read, "Input/output error", c.nth);
    const Finish::Outcome outcome = Run();
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.button, c.button);
    EXPECT_EQ(host_.messageTexts(), QStringList{c.message});
    EXPECT_TRUE(fs_.callsOf(FsOp::Copy).empty());
    EXPECT_TRUE(fs_.callsOf(FsOp::Replace).empty());
    EXPECT_EQ(savedAfterMessages_, -1);
    EXPECT_TRUE(RecentMenus().files().isEmpty()) << "a menu not saved is no recent menu";
}

INSTANTIATE_TEST_SUITE_P(
    Reads, FinishReadFault,
    ::testing::Values(
        ReadFault{
            "button", 1, false, Kind::RestartAtButton, 1,
            QStringLiteral("The file \"C:\\art\\playu.bmp\" cannot be read as a bitmap: "
                           "Input/output error.\rPlease choose another bitmap for button 1.")},
        ReadFault{"background", 2, false, Kind::RestartAtBackground, 0,
                  QStringLiteral("The file \"C:\\art\\back.bmp\" cannot be read as a bitmap: "
                                 "Input/output error.\rPlease choose another background bitmap.")},
        // An existing file that cannot be read is not known to be no menu:
        // refused with its cause, no question asked.
        ReadFault{"existing_file", 3, true, Kind::StayOnPage, 0,
                  QStringLiteral("Unable to write, please check filename entered and try again\r"
                                 "\"D:\\plinthr.ini\" cannot be read: Input/output error.")}),
    [](const ::testing::TestParamInfo<ReadFault>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace wizard::testing
