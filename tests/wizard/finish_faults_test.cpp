// Finish with every file operation failing in turn: each lookup, each copy,
// the write and the commit that puts them all in place. Whatever fails, the
// author is told, the wizard stays open for another try, and the program's
// directory, with the menu saved before and the bitmaps it names, is byte
// for byte as it was, without a temporary file.
#include <QApplication>
#include <algorithm>

#include "model/file_system.h"
#include "support/named.h"
#include "wizard/support/finish_fixture.h"
#include "wizard/support/stage_at.h"

using test_support::FsOp;
using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

const QString kSaved = QStringLiteral("Menu successfully created and saved.");
const QString kUnableToWrite =
    QStringLiteral("Unable to write, please check filename entered and try again");
// The program's directory before each Finish: an earlier menu (a menu, as
// its title line tells, so that Finish replaces it unasked), and earlier
// copies of two of the bitmaps that it names.
const std::map<std::string, std::string> kEarlierFolder = {
    {"plinthr.ini",
     "Plinthar Graphic Setup Wizard Menu Definition File. Version: 4.0.1\r\nan earlier menu\r\n"},
    {"back.bmp", "an earlier background"},
    {"playu.bmp", "an earlier button"},
};
const std::string kReason = "Input/output error";

struct Operation {
    std::string kind;  // "find", "copy", "write", "commit"
    std::string path;  // looked up, copied from, written
    bool operator==(const Operation&) const = default;
};

void PrintTo(const Operation& op, std::ostream* out) { *out << op.kind << " " << op.path; }

// The lookups, copies, writes and commits that Finish asked for, in order. The
// directory comparison and the reads are left out: the comparison only tells
// whether two texts name one directory, which C:\art and D:\ never do here,
// and the reads of the bitmaps' headers are failed by the tests of their own.
std::vector<Operation> Log(const test_support::FakeFileSystem& fs) {
    std::vector<Operation> log;
    for (const test_support::FsCall& call : fs.calls()) {
        switch (call.op) {
            case FsOp::Find:
                log.push_back({"find", call.path});
                break;
            case FsOp::Copy:
                log.push_back({"copy", call.path});
                break;
            case FsOp::Replace:
                log.push_back({"write", model::JoinPath(call.path, call.other)});
                break;
            case FsOp::Commit:
                log.push_back({"commit", ""});
                break;
            default:
                break;
        }
    }
    return log;
}

// Fails the k-th of the logged operations (counted from 1): a lookup then
// finds nothing, a copy, the write or the commit reports an error (a failed
// commit leaves the prepared changes to be discarded).
void FailOperation(test_support::FakeFileSystem& fs, const std::vector<Operation>& log,
                   std::size_t k) {
    const std::string& kind = log[k - 1].kind;
    const std::size_t nth = static_cast<std::size_t>(
        std::count_if(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(k),
                      [&](const Operation& op) { return op.kind == kind; }));
    const FsOp op = kind == "find"    ? FsOp::Find
                    : kind == "copy"  ? FsOp::Copy
                    : kind == "write" ? FsOp::Replace
                                      : FsOp::Commit;
    fs.Fail(op, kReason, nth);
}

// What a failure of each operation means for the author.
enum class Role { ButtonImage, Background, Variant, Copy, Write, Commit };

struct Step {
    Operation op;
    Role role;
    int button = 0;  // for ButtonImage
};

// A Finish of three buttons from C:\art, each with its down and over
// variants: every button's image is looked up, then the background; the
// background is copied; then each button's image, its down variant (looked
// up, copied) and its over variant; the menu is written, and then all of
// them are put in place.
std::vector<Step> ExpectedSteps() {
    std::vector<Step> steps;
    steps.reserve(22);  // 10 lookups, 10 copies, the write and the commit
    const char* stems[3] = {"play", "info", "exit"};
    for (int k = 0; k < 3; ++k)
        steps.push_back(
            {{"find", std::string("C:\\art\\") + stems[k] + "u.bmp"}, Role::ButtonImage, k + 1});
    steps.push_back({{"find", "C:\\art\\back.bmp"}, Role::Background});
    steps.push_back({{"copy", "C:\\art\\back.bmp"}, Role::Copy});
    for (const char* stem : stems) {
        const std::string art = std::string("C:\\art\\") + stem;
        steps.push_back({{"copy", art + "u.bmp"}, Role::Copy});
        for (const char* variant : {"d.bmp", "o.bmp"}) {
            steps.push_back({{"find", art + variant}, Role::Variant});
            steps.push_back({{"copy", art + variant}, Role::Copy});
        }
    }
    steps.push_back({{"write", "D:\\plinthr.ini"}, Role::Write});
    steps.push_back({{"commit", ""}, Role::Commit});
    return steps;
}

std::string FileName(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

class FinishFaultTest : public FinishFixture {
  protected:
    void SetUp() override {
        FinishFixture::SetUp();
        // Three 100 x 40 buttons in a column fit on 400 x 300 at gap 10.
        Bitmap("back.bmp", 400, 300, QColor(10, 20, 30));
        int shade = 0;
        for (const char* stem : {"play", "info", "exit"})
            for (const char* variant : {"u", "d", "o"})
                Bitmap(std::string(stem) + variant + ".bmp", 100, 40, QColor(shade += 20, 0, 0));
        plan_.caption = "Faults";
        plan_.gap = 10;
        plan_.buttons = {{"playu.bmp", "\\PLAY.EXE", "Play", false},
                         {"infou.bmp", "http://www.example.com/", "Info", false},
                         {"exitu.bmp", "", "Leave", true}};
    }

    // A fresh wizard on page 12 over a program's directory as it was
    // before: the menu saved then and the bitmaps it named.
    void Begin() {
        form_.reset();
        for (const auto& entry : fs::directory_iterator(d_.path())) fs::remove_all(entry.path());
        for (const auto& [name, content] : kEarlierFolder) d_.Write(name, content);
        host_.messages.clear();
        host_.beeps = 0;
        Start();
        WalkToFinish(plan_);
        files_->ClearCalls();
    }

    // Next until page 12, as an author who fixed nothing would walk.
    void WalkOnToFinishingPage() {
        for (int clicks = 0; clicks < 40 && StageAt(*form_) != 12; ++clicks) ClickNext();
        ASSERT_EQ(StageAt(*form_), 12);
    }

    std::string SavedMenu() const { return platform_test::ReadAll(d_.path() / "plinthr.ini"); }

    // The program's directory after a Finish that saved `menu` and copied
    // every bitmap named.
    std::map<std::string, std::string> DirectoryWith(const std::string& menu,
                                                     const std::vector<std::string>& copied) {
        std::map<std::string, std::string> out = kEarlierFolder;
        out["plinthr.ini"] = menu;
        for (const std::string& source : copied)
            out[FileName(source)] = platform_test::ReadAll(art_ / FileName(source));
        return out;
    }

    MenuPlan plan_;
};

// What the disk refused once the menu was in place (a folder that could not
// be synced, hidden files that could not be removed) is told after the
// success, which stays as it is.
TEST_F(FinishFaultTest, AFaultOnceTheMenuIsInPlaceIsToldAfterTheSuccess) {
    const QString note = QStringLiteral("The menu is in place, but the disk reported a fault.");
    Begin();
    files_->NoteOnCommit(note.toStdString());
    Finish();
    EXPECT_EQ(host_.messageTexts(), (QStringList{kSaved, note}));
    EXPECT_EQ(host_.beeps, 1);
    EXPECT_NE(SavedMenu(), kEarlierFolder.at("plinthr.ini"));
}

TEST_F(FinishFaultTest, EveryFailingFileOperationIsToldAndLeavesTheDirectoryAsItWas) {
    const std::vector<Step> steps = ExpectedSteps();
    std::vector<Operation> expectedLog;
    std::vector<std::string> allCopies;
    for (const Step& step : steps) {
        expectedLog.push_back(step.op);
        if (step.op.kind == "copy") allCopies.push_back(step.op.path);
    }

    // Without a fault: the operations that the loop below fails one by one.
    Begin();
    Finish();
    ASSERT_EQ(host_.messageTexts(), QStringList{kSaved});
    ASSERT_EQ(Log(*files_), expectedLog);
    ASSERT_EQ(Log(*files_).size(), 22u) << "10 lookups, 10 copies, 1 write, 1 commit";
    const std::string menu = SavedMenu();
    ASSERT_NE(menu, kEarlierFolder.at("plinthr.ini"));
    ASSERT_EQ(Contents(d_.path()), DirectoryWith(menu, allCopies));

    for (std::size_t k = 1; k <= steps.size(); ++k) {
        const Step& step = steps[k - 1];
        SCOPED_TRACE(::testing::Message()
                     << "operation " << k << " fails: " << step.op.kind << " " << step.op.path);
        Begin();
        FailOperation(*files_, expectedLog, k);
        Finish();
        files_->ClearFailures();
        Form1& f = *form_;

        const QStringList shown = host_.messageTexts();
        switch (step.role) {
            case Role::ButtonImage:
                EXPECT_EQ(shown, QStringList{QStringLiteral("Button Image Not Found")});
                EXPECT_EQ(StageAt(f), 4);
                EXPECT_EQ(f.state().ButtNo, step.button);
                EXPECT_EQ(Named<QGroupBox>(f, QStringLiteral("StageF(4)"))->title(),
                          QStringLiteral("Button %1 - Images").arg(step.button));
                break;
            case Role::Background:
                EXPECT_EQ(shown, QStringList{QStringLiteral("Background Image Not Found.")});
                EXPECT_EQ(StageAt(f), 1);
                break;
            // A variant whose look-up failed may exist: taken for absent, a
            // stale copy in the directory would pass for it.
            case Role::Variant:
            case Role::Copy: {
                ASSERT_EQ(shown.size(), 1);
                const QString quoted =
                    QStringLiteral("\"%1\"").arg(QString::fromStdString(step.op.path));
                EXPECT_TRUE(shown[0].contains(quoted)) << shown[0].toStdString();
                EXPECT_TRUE(shown[0].contains(QString::fromStdString(kReason)))
                    << shown[0].toStdString();
                EXPECT_TRUE(shown[0].endsWith(QStringLiteral("The menu has not been saved.")))
                    << shown[0].toStdString();
                EXPECT_EQ(StageAt(f), 12);
                break;
            }
            case Role::Write:
            case Role::Commit: {
                ASSERT_EQ(shown.size(), 1);
                const QStringList lines = shown[0].split(QChar('\r'));
                ASSERT_EQ(lines.size(), 2) << shown[0].toStdString();
                EXPECT_EQ(lines[0], kUnableToWrite);
                if (step.role == Role::Write) {
                    EXPECT_TRUE(lines[1].contains(QStringLiteral("D:\\plinthr.ini")))
                        << lines[1].toStdString();
                }
                EXPECT_TRUE(lines[1].contains(QString::fromStdString(kReason)))
                    << lines[1].toStdString();
                EXPECT_EQ(StageAt(f), 12);
                break;
            }
        }

        // Nothing runs after the operation that failed, and nothing in the
        // program's directory changed, however many copies had been made
        // before it.
        EXPECT_EQ(Log(*files_),
                  std::vector<Operation>(expectedLog.begin(),
                                         expectedLog.begin() + static_cast<std::ptrdiff_t>(k)));
        EXPECT_EQ(Named<QPushButton>(f, QStringLiteral("Command2"))->text(),
                  QStringLiteral("&Cancel"));
        EXPECT_EQ(host_.beeps, 0);
        EXPECT_EQ(Contents(d_.path()), kEarlierFolder);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // The wizard carries on: walking on and finishing again saves the
        // same menu as the run without a fault.
        WalkOnToFinishingPage();
        const std::size_t from = host_.messages.size();
        Finish();
        EXPECT_EQ(MessagesFrom(from), QStringList{kSaved});
        EXPECT_EQ(SavedMenu(), menu);
        EXPECT_EQ(Contents(d_.path()), DirectoryWith(menu, allCopies));
        EXPECT_EQ(Named<QPushButton>(f, QStringLiteral("Command2"))->text(),
                  QStringLiteral("E&xit"));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace wizard::testing
