// Finish and the folder it writes: one Finish at a time, a name that the
// player's code page cannot hold refused before anything is copied, and a
// definition file that exists under another letter case replaced under its
// own name, unless two do.
#include "platform/folder_lock.h"
#include "wizard/support/finish_fixture.h"
#include "wizard/support/stage_at.h"

namespace wizard::testing {
namespace {

const QString kSaved = QStringLiteral("Menu successfully created and saved.");
const std::string kEarlierMenu =
    "Plinthar Graphic Setup Wizard Menu Definition File. Version: 4.0.1\r\n";

class FinishSafety : public FinishFixture {
  protected:
    void SetUp() override {
        FinishFixture::SetUp();
        Bitmap("back.bmp", 400, 300);
        Bitmap("playu.bmp", 100, 40);
        plan_.caption = "Safe";
        plan_.buttons = {{"playu.bmp", "\\PLAY.EXE", "Play", false}};
    }

    // Start-up, the plan walked, and Finish clicked on page 12.
    void FinishPlan() {
        Start();
        WalkToFinish(plan_);
        Finish();
    }

    MenuPlan plan_;
};

// While another Finish holds the folder, this one waits a moment, says so
// and changes nothing; once that one is done it saves.
TEST_F(FinishSafety, AnotherFinishWritingTheFolderIsWaitedForThenTold) {
    d_.Write("plinthr.ini", kEarlierMenu);
    const auto before = Contents(d_.path());
    platform::FolderLock other;
    ASSERT_EQ(other.Acquire(d_.path(), std::chrono::milliseconds(0)), 0);

    FinishPlan();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_TRUE(host_.messages[0].text.contains(
        QStringLiteral("Another Finish is writing the directory \"D:\\\"")))
        << host_.messages[0].text.toStdString();
    EXPECT_TRUE(files_->callsOf(test_support::FsOp::Copy).empty());
    auto now = Contents(d_.path());
    now.erase(platform::kFolderLockName);  // the other Finish's
    EXPECT_EQ(now, before);

    other.Release();
    host_.messages.clear();
    Finish();
    EXPECT_EQ(host_.messageTexts(), QStringList{kSaved});
}

// A letter that Windows-1252 cannot hold is refused in a bitmap's name with
// the file and the letter, before anything is copied.
TEST_F(FinishSafety, ANameOutsideTheCodePageIsRefusedBeforeAnyCopy) {
    Bitmap("\xE4\xB8\xADu.bmp", 100, 40);  // 中u.bmp
    plan_.buttons[0].image = "\xE4\xB8\xADu.bmp";
    const auto before = Contents(d_.path());
    FinishPlan();
    ASSERT_EQ(host_.messages.size(), 1u);
    const std::string said = host_.messages[0].text.toStdString();
    EXPECT_NE(said.find("\"C:\\art\\\xE4\xB8\xADu.bmp\""), std::string::npos) << said;
    EXPECT_NE(said.find("holds \"\xE4\xB8\xAD\""), std::string::npos) << said;
    EXPECT_EQ(StageAt(*form_), 4);
    EXPECT_TRUE(files_->callsOf(test_support::FsOp::Copy).empty());
    EXPECT_EQ(Contents(d_.path()), before);
}

// A read that fails is told by its cause, not taken for an empty bitmap or
// for a file that is no menu, and nothing is copied. (Reading the start of
// /proc/self/mem fails with an input/output error.)
TEST_F(FinishSafety, AFileThatCannotBeReadIsToldByItsCause) {
    struct Case {
        const char* what;
        fs::path link;
        const char* says;
    };
    for (const Case& c :
         {Case{"the button's bitmap", art_ / "playu.bmp",
               "The file \"C:\\art\\playu.bmp\" cannot be read as a bitmap: Input/output error."},
          Case{"the definition file it replaces", d_.path() / "plinthr.ini",
               "\"D:\\plinthr.ini\" cannot be read: Input/output error."}}) {
        SCOPED_TRACE(c.what);
        Bitmap("playu.bmp", 100, 40);
        for (const auto& entry : fs::directory_iterator(d_.path())) fs::remove_all(entry.path());
        fs::remove(c.link);
        fs::create_symlink("/proc/self/mem", c.link);
        const auto before = platform_test::Entries(d_.path());
        host_.messages.clear();
        FinishPlan();
        ASSERT_EQ(host_.messages.size(), 1u);
        EXPECT_TRUE(host_.messages[0].text.contains(QString::fromUtf8(c.says)))
            << host_.messages[0].text.toStdString();
        EXPECT_TRUE(files_->callsOf(test_support::FsOp::Copy).empty());
        EXPECT_EQ(platform_test::Entries(d_.path()), before);
        fs::remove(c.link);
        form_.reset();
    }
}

// PLINTHR.INI and plinthr.ini are one file for the player: the menu
// replaces the existing one under its name, and no second file appears.
TEST_F(FinishSafety, ADefinitionFileOfAnotherLetterCaseIsReplacedUnderItsName) {
    struct Case {
        const char* existing;
        const char* typed;
    };
    for (const Case& c : {Case{"PLINTHR.INI", "plinthr.ini"},
                          Case{"Plin\xC3\x89t\xC3\xA9.ini", "plin\xC3\xA9t\xC3\x89.ini"}}) {
        SCOPED_TRACE(c.existing);
        for (const auto& entry : fs::directory_iterator(d_.path())) fs::remove_all(entry.path());
        host_.messages.clear();
        d_.Write(c.existing,
                 "Plinthar Graphic Setup Wizard Menu Definition File. Version: 4.0.1\r\n");
        plan_.iniName = c.typed;
        FinishPlan();
        EXPECT_EQ(host_.messageTexts(), QStringList{kSaved});
        const auto after = Contents(d_.path());
        EXPECT_EQ(after.count(c.typed), 0u);
        ASSERT_EQ(after.count(c.existing), 1u);
        EXPECT_NE(after.at(c.existing).find("\r\nSafe\r\n"), std::string::npos);
        form_.reset();
    }
}

// Two files that differ only in letter case are one name on Windows, and
// which of them the menu would replace could not be told: the author is
// told and nothing changes. An exact name has no such doubt.
TEST_F(FinishSafety, TwoDefinitionFilesOfOtherLetterCasesAreToldOfUnlessOneIsExact) {
    d_.Write("PLINTHR.INI", kEarlierMenu);
    d_.Write("Plinthr.ini", kEarlierMenu);
    const auto before = Contents(d_.path());
    plan_.iniName = "plinthr.ini";
    FinishPlan();
    ASSERT_EQ(host_.messages.size(), 1u);
    const QStringList lines = host_.messages[0].text.split(QChar('\r'));
    EXPECT_EQ(lines.value(0),
              QStringLiteral("Unable to write, please check filename entered and try again"));
    EXPECT_TRUE(lines.value(1).contains(
        QStringLiteral("holds \"PLINTHR.INI\" and \"Plinthr.ini\", which differ only in letter "
                       "case")))
        << lines.value(1).toStdString();
    EXPECT_EQ(StageAt(*form_), 12);
    EXPECT_EQ(Contents(d_.path()), before);

    form_.reset();
    host_.messages.clear();
    plan_.iniName = "Plinthr.ini";
    FinishPlan();
    EXPECT_EQ(host_.messageTexts(), QStringList{kSaved});
    const auto after = Contents(d_.path());
    EXPECT_EQ(after.at("PLINTHR.INI"), kEarlierMenu);
    EXPECT_NE(after.at("Plinthr.ini").find("\r\nSafe\r\n"), std::string::npos);
}

}  // namespace
}  // namespace wizard::testing
