// Editing a file that is no regular file or far too large: refused at once
// with its reason, never waiting on a FIFO or reading a device without end.
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>

#include "model/layout_fit.h"
#include "model/menu_definition.h"
#include "support/named.h"
#include "wizard/menu_answers.h"
#include "wizard/support/finish_fixture.h"

namespace wizard::testing {
namespace {

class EditHostileFiles : public FinishFixture {};

TEST_F(EditHostileFiles, AreRefusedWithTheirReason) {
    const fs::path fifo = d_.path() / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = d_.Write("huge.ini", "");
    ASSERT_EQ(::truncate(huge.c_str(), (16 << 20) + 1), 0);
    // A device, reached from the program's directory as a file of it.
    const fs::path device = d_.path() / "zero.ini";
    fs::create_symlink("/dev/zero", device);
    struct Case {
        fs::path file;
        const char* says;
    };
    for (const Case& c :
         {Case{fifo, "it is not a regular file"}, Case{device, "it is not a regular file"},
          Case{huge, "it is larger than 16 MB"}, Case{d_.path(), "it is a directory."}}) {
        SCOPED_TRACE(c.file.string());
        host_.messages.clear();
        form_ = std::make_unique<Form1>(host_);
        form_->Load();
        host_.messageAnswers.push_back(widgets::MsgAnswer::No);
        EXPECT_EQ(EditMenuDefinition(*form_, QString::fromStdString(c.file.string())),
                  EditOutcome::End);
        ASSERT_EQ(host_.messages.size(), 1u);
        EXPECT_TRUE(host_.messages[0].text.contains(QLatin1String(c.says)))
            << host_.messages[0].text.toStdString();
    }
}

// The file is read through the host's file system, as Finish reads, and a
// read that fails there is told with its reason.
TEST_F(EditHostileFiles, AreReadThroughTheHostsFileSystem) {
    d_.Write("plinthr.ini", "");
    files_->FailPath(test_support::FsOp::Read, "D:\\plinthr.ini", "an input/output error");
    form_ = std::make_unique<Form1>(host_);
    form_->Load();
    host_.messageAnswers.push_back(widgets::MsgAnswer::No);
    EXPECT_EQ(EditMenuDefinition(*form_, QString()), EditOutcome::End);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_TRUE(host_.messages[0].text.contains("it cannot be read: an input/output error."))
        << host_.messages[0].text.toStdString();
}

// A caption and a command longer than the toolkit's 32,767 characters of a
// one-line box come back whole, so that the next Finish does not cut them.
TEST_F(EditHostileFiles, LongCaptionsAndCommandsAreKeptWhole) {
    model::MenuSetup menu;
    menu.BackgroundFile = "back.bmp";
    menu.Caption = std::string(40000, 'c');
    menu.Format.FontSize = 10;
    menu.Buttons.push_back({"", "playu.bmp", "\\" + std::string(50000, 'X'), "", 0, "Play"});
    model::LayoutFit fit;
    d_.Write("plinthr.ini", model::ComposeMenuDefinition(
                                menu, fit, {"Plinthar Graphic Setup Wizard", 4, 0, 1}, ".")
                                .bytes);
    form_ = std::make_unique<Form1>(host_);
    form_->Load();
    ASSERT_EQ(EditMenuDefinition(*form_, QString()), EditOutcome::Edited)
        << host_.messageTexts().join(QLatin1Char('|')).toStdString();
    for (int page = 1; page <= 3; ++page) form_->TurnPage(Direction::Next);
    EXPECT_EQ(test_support::Named<QLineEdit>(*form_, QStringLiteral("Text2"))->text().size(),
              40000);
    for (int page = 4; page <= 5; ++page) form_->TurnPage(Direction::Next);
    EXPECT_EQ(test_support::Named<QLineEdit>(*form_, QStringLiteral("Text4"))->text().size(),
              50001);
}

}  // namespace
}  // namespace wizard::testing
