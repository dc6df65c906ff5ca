// Finish when something is wrong: missing or unusable bitmaps lead back to
// their pages with nothing copied or written, failed copies and writes keep
// the wizard open for another try, and the name check runs before Finish.
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include "model/ini_name.h"
#include "support/named.h"
#include "wizard/pages/format_page.h"
#include "wizard/support/bitmap_bytes.h"
#include "wizard/support/finish_fixture.h"
#include "wizard/support/stage_at.h"

using test_support::FsOp;
using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

const QString kSaved = QStringLiteral("Menu successfully created and saved.");
// Comes before kSaved when Finish has lowered the gap. The lowered gap stays in the wizard, so a
// later Finish of the same answers reports kSaved without it.
const QString kGapReduced = QStringLiteral(
    "Gap between buttons has been reduced\rto attempt to place buttons fully on background.");
// First of two lines in one message. A carriage return follows it and then the cause, which is why
// the tests split the message at '\r' before comparing.
const QString kUnableToWrite =
    QStringLiteral("Unable to write, please check filename entered and try again");
const std::string kTitleLine =
    "Plinthar Graphic Setup Wizard Menu Definition File. Version: 4.0.1\r\n";
// Must stay below kTitleLine: objects at namespace scope in one source file are initialised in the
// order they are defined, and this one copies the text of the other.
const std::string kEarlierMenu = kTitleLine + "an earlier menu\r\n";

// Splits a written file into its lines without their CR LF. "a\r\nb\r\n" gives "a" and "b", with
// no empty entry at the end, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // A tail without CR LF is not added to the result, so a count of lines alone would miss it.
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(start, bytes.size()) << "the last line lacks its CR LF";
    return lines;
}

// The five lines of button k (from 1) in a written file.
std::vector<std::string> ButtonBlock(const std::vector<std::string>& lines, int k) {
    const auto first = lines.begin() + 27 + std::ptrdiff_t{5} * (k - 1);
    return {first, first + 5};
}

// The five lines that the file should hold for a planned button, in the order that ButtonBlock
// returns them, so that the two can be compared directly.
std::vector<std::string> Block(const ButtonPlan& b) {
    std::string description = b.description;
    // Each line feed becomes the single byte B6, the paragraph sign in Windows-1252, so a
    // description of two lines stays on one line of the file: "Info\nand more" is expected as
    // "Info", B6, "and more". The loop ends because the replacement holds no line feed.
    for (std::size_t at; (at = description.find('\n')) != std::string::npos;)
        description.replace(at, 1, "\xB6");
    return {b.image, b.command, b.exits ? "1" : "0", "", description};
}

// The headers of a bitmap of the given size, and no pixels.
std::string BitmapHeader(std::int32_t width, std::int32_t height, std::uint32_t headerSize = 40) {
    // The last false leaves the pixels out; WholeBitmap does not give that field and gets them. A
    // negative height is passed through as it is, which marks a bitmap stored from the top row
    // down.
    return BitmapBytes({headerSize, width, height, false, false});
}

// `bytes` with the little-endian field of `size` bytes at `at` set to `value`.
std::string Patched(std::string bytes, std::size_t at, std::uint32_t value, int size) {
    // The lowest byte goes first: 100000 is 186A0 in hexadecimal, so a field of four bytes becomes
    // A0 86 01 00. The field must lie wholly inside the text. The parameter is a copy, so the
    // caller's bytes stay as they were.
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A whole 24-bit bitmap of 90 x 30, as a decoder reads it.
std::string WholeBitmap() { return BitmapBytes({40, 90, 30}); }

// The plan builders also write the bitmaps that they name. A test that needs one missing or
// damaged must therefore remove or overwrite it after the builder has run, and does so after the
// walk, so that Finish is what meets the fault.
class FinishTest : public FinishFixture {
  protected:
    // Three buttons in a column of 40, 30 and 50 pixels on a background 140
    // high: at gap 10 they need 156, so the gap drops to 2.
    MenuPlan ThreeButtons() {
        // The 156 is 40 + 30 + 50 for the buttons, 2 * 10 for the gaps and 16 more. At gap 2 the
        // sum is 120 + 4 + 16 = 140, exactly the height; at gap 3 it would be 142.
        Bitmap("back.bmp", 300, 140);
        Bitmap("playu.bmp", 100, 40);
        // The one variant in this plan, for the pressed state of button 1. Its copy comes after
        // those of the background and of playu.bmp, which FailedCopyNamesTheFileAndWritesNoMenu
        // relies on.
        Bitmap("playd.bmp", 100, 40, Qt::red);
        Bitmap("infou.bmp", 90, 30);
        Bitmap("exitu.bmp", 80, 50);
        MenuPlan plan;
        plan.caption = "Menu";
        plan.gap = 10;
        // One button starts a program, one opens a web address and has a description of two lines,
        // and one leaves the menu without a command, so the three written blocks differ in every
        // line that the plan fills.
        plan.buttons = {{"playu.bmp", "\\PLAY.EXE", "Play", false},
                        {"infou.bmp", "http://www.example.com/", "Info\nand more", false},
                        {"exitu.bmp", "", "Leave", true}};
        return plan;
    }

    // Five buttons of 30 pixels take 150 of the 480, so the gap is left alone and the tests expect
    // kSaved without kGapReduced.
    MenuPlan FiveButtons() {
        Bitmap("back.bmp", 640, 480);
        MenuPlan plan;
        for (int k = 1; k <= 5; ++k) {
            const std::string n = std::to_string(k);
            Bitmap("b" + n + "u.bmp", 100, 30);
            // The number goes into the image, the command and the description, and the exit flag
            // alternates between neighbours. Answers that land on the wrong button therefore show
            // up in the comparison.
            plan.buttons.push_back({"b" + n + "u.bmp", "\\PROG" + n + ".EXE",
                                    "Button " + n + "\nsecond line", k % 2 == 0});
        }
        return plan;
    }

    // From page 4 of button `from` forwards to page 12, leaving every answer
    // as the pages show it.
    void WalkOnFromButton(int from, int last) {
        for (int k = from; k <= last; ++k) {
            // A failed ASSERT leaves this helper but not the test that called it, so later
            // failures in the same test may only follow from this one.
            ASSERT_EQ(form_->state().ButtNo, k);
            for (int page = 4; page < 8; ++page) ClickNext();
            // On page 8 the check box tells whether another button follows, so it must be set for
            // all but the last. The click after it leads to page 4 of button k + 1, or to page 9
            // after the last.
            ASSERT_EQ(Named<QCheckBox>(*form_, QStringLiteral("Check1"))->isChecked(), k != last);
            ClickNext();
        }
        ASSERT_EQ(StageAt(*form_), 9);
        ClickNext();
        ClickNext();
        ClickNext();
        ASSERT_EQ(StageAt(*form_), 12);
    }
};

// --- Restarts ---

TEST_F(FinishTest, MissingBackgroundLeadsToPageOneAndTheAnswersSurviveTheWayBack) {
    MenuPlan plan = ThreeButtons();
    d_.Write("plinthr.ini", kEarlierMenu);
    Start();
    WalkToFinish(plan);
    // Removed after the walk, so the pages accepted the bitmap and the lookup in Finish is the
    // first to miss it. The directory is recorded before Finish runs, as the state that must
    // survive.
    fs::remove(art_ / "back.bmp");
    const auto before = Contents(d_.path());

    Finish();
    EXPECT_EQ(host_.messageTexts(), QStringList{QStringLiteral("Background Image Not Found.")});
    Form1& f = *form_;
    EXPECT_EQ(StageAt(f), 1);
    EXPECT_EQ(f.state().ButtNo, 1);
    EXPECT_TRUE(Named<QGroupBox>(f, QStringLiteral("StageF(1)"))->isVisible());
    EXPECT_FALSE(Named<QGroupBox>(f, QStringLiteral("StageF(12)"))->isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Setup Wizard - Step 1 of 12"));
    ExpectNothingCopiedOrWritten(before);

    // Walking on brings every button back with its answers, button 1 first.
    Bitmap("back.bmp", 300, 140);
    // Three clicks lead from page 1 to page 4, the first page of button 1.
    ClickNext();
    ClickNext();
    ClickNext();
    ExpectButtonPagesShow(plan.buttons[0], 1);
    WalkOnFromButton(1, 3);
    Finish();
    // The first message, about the missing background, is skipped. The gap is reported now because
    // the earlier Finish stopped at its lookups, before any button was placed.
    EXPECT_EQ(MessagesFrom(1), (QStringList{kGapReduced, kSaved}));
    const auto lines = Lines(platform_test::ReadAll(d_.path() / "plinthr.ini"));
    // 27 lines before the buttons, 3 * 5 for them and 3 after them, 45 in all. Asserted first,
    // because ButtonBlock reaches into the lines without checking.
    ASSERT_EQ(lines.size(), 27u + 15u + 3u);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(ButtonBlock(lines, k), Block(plan.buttons[k - 1]));
}

TEST_F(FinishTest, MissingImageOfButtonThreeShowsItsOwnPagesAndKeepsEveryButton) {
    MenuPlan plan = FiveButtons();
    Start();
    WalkToFinish(plan);
    fs::remove(art_ / "b3u.bmp");
    // The whole table is kept for comparison: showing button 3 again must not store what the pages
    // held into any button's entry.
    const auto table = form_->state().ButtonTable;
    const auto before = Contents(d_.path());

    Finish();
    EXPECT_EQ(host_.messageTexts(), QStringList{QStringLiteral("Button Image Not Found")});
    ExpectButtonPagesShow(plan.buttons[2], 3);
    EXPECT_EQ(form_->state().ButtonTable, table);
    ExpectNothingCopiedOrWritten(before);

    // With the bitmap back, the walk on shows buttons 4 and 5 as they were.
    Bitmap("b3u.bmp", 100, 30);
    // Five clicks, not four: the last one leaves page 8 of button 3 and brings up page 4 of button
    // 4.
    for (int page = 4; page <= 8; ++page) ClickNext();
    ExpectButtonPagesShow(plan.buttons[3], 4);
    WalkOnFromButton(4, 5);
    Finish();
    EXPECT_EQ(MessagesFrom(1), QStringList{kSaved});
    const auto lines = Lines(platform_test::ReadAll(d_.path() / "plinthr.ini"));
    ASSERT_EQ(lines.size(), 27u + 25u + 3u);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(ButtonBlock(lines, k), Block(plan.buttons[k - 1]));
}

TEST_F(FinishTest, MissingButtonImageIsReportedBeforeAMissingBackground) {
    MenuPlan plan = FiveButtons();
    Start();
    WalkToFinish(plan);
    // Both are missing at once. Finish looks up the button images before the background and stops
    // at the first that fails, so the background must not be mentioned.
    fs::remove(art_ / "b2u.bmp");
    fs::remove(art_ / "back.bmp");
    const auto before = Contents(d_.path());

    Finish();
    EXPECT_EQ(host_.messageTexts(), QStringList{QStringLiteral("Button Image Not Found")});
    ExpectButtonPagesShow(plan.buttons[1], 2);
    ExpectNothingCopiedOrWritten(before);
}

// --- Bitmaps that exist but cannot be used ---

struct BadBitmap {
    // Also becomes the name of the test case, so it may hold letters and digits but no spaces.
    const char* what;
    bool background;  // else button 2's image
    std::string bytes;
    const char* said;  // part of the message
};

// googletest finds this by the type of its argument. Without it a failure would print the raw
// bytes of the structure instead of the case's name.
void PrintTo(const BadBitmap& bad, std::ostream* out) { *out << bad.what; }

// FinishTest is already a test class, so the parameter interface alone is added. The leading :: is
// needed because inside wizard::testing a plain "testing" would name this namespace.
class FinishBadBitmapTest : public FinishTest, public ::testing::WithParamInterface<BadBitmap> {};

TEST_P(FinishBadBitmapTest, IsRefusedLikeAMissingOneWithItsReason) {
    const BadBitmap& bad = GetParam();
    MenuPlan plan = ThreeButtons();
    const std::string name = bad.background ? "back.bmp" : "infou.bmp";
    Start();
    WalkToFinish(plan);
    // Overwrites the good bitmap after the walk. The file is still found, so what refuses it is
    // the reading of its header, not the lookup.
    c_.Write("art/" + name, bad.bytes);
    const auto before = Contents(d_.path());

    Finish();
    // One message must carry both the quoted path and the reason. Had Finish gone on after the bad
    // file, more messages would follow.
    ASSERT_EQ(host_.messages.size(), 1u);
    const QString text = host_.messages[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("\"C:\\art\\%1\"").arg(QString::fromStdString(name))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(bad.said))) << text.toStdString();
    if (bad.background) {
        EXPECT_EQ(StageAt(*form_), 1);
        EXPECT_EQ(form_->state().ButtNo, 1);  // the button pages show button 1 again
    } else {
        ExpectButtonPagesShow(plan.buttons[1], 2);
    }
    ExpectNothingCopiedOrWritten(before);
}

// The size limit is tried just beyond it, at 32768, and far beyond it, at 40000; a height of
// -40000 is judged by its magnitude. The patched offsets count from the start of the file: 10 is
// where the pixels begin, 28 the bits per pixel and 30 the compression.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FinishBadBitmapTest,
    ::testing::Values(
        BadBitmap{"ButtonText", false, "not a picture at all", "cannot be read as a bitmap"},
        BadBitmap{"ButtonTruncated", false, BitmapHeader(90, 30).substr(0, 20),
                  "cannot be read as a bitmap"},
        BadBitmap{"ButtonTooWide", false, BitmapHeader(40000, 30), "32767"},
        BadBitmap{"ButtonEmptyFile", false, "", "the file is empty"},
        BadBitmap{"ButtonZeroWidth", false, BitmapHeader(0, 30), "width or height is zero"},
        BadBitmap{"ButtonNegativeWidth", false, BitmapHeader(-90, 30),
                  "cannot be read as a bitmap"},
        BadBitmap{"ButtonOneRowTooTall", false, BitmapHeader(90, 32768), "32767"},
        BadBitmap{"BackgroundText", true, "not a picture at all", "cannot be read as a bitmap"},
        BadBitmap{"BackgroundTooTall", true, BitmapHeader(300, -40000), "32767"},
        BadBitmap{"BackgroundEmptyFile", true, "", "the file is empty"},
        BadBitmap{"BackgroundCoreZeroHeight", true, BitmapHeader(300, 0, 12),
                  "width or height is zero"},
        // The core header's 16-bit sizes reach beyond the limit too.
        BadBitmap{"BackgroundCoreTooWide", true, BitmapHeader(40000, 140, 12), "32767"},
        BadBitmap{"BackgroundV5CutInsideItsHeader", true,
                  BitmapHeader(300, 140, 124).substr(0, 14 + 60), "ends inside its header"},
        // 54 bytes whose header claims 32767 x 32767 pixels of 32 bits.
        BadBitmap{"ButtonHeaderAloneOfFourGigabytes", false,
                  Patched(BitmapHeader(32767, 32767), 28, 32, 2),
                  "shorter than the pixels its header announces"},
        BadBitmap{"ButtonOneByteShortOfItsPixels", false,
                  WholeBitmap().substr(0, WholeBitmap().size() - 1),
                  "shorter than the pixels its header announces"},
        BadBitmap{"ButtonPixelsStartPastTheEnd", false, Patched(WholeBitmap(), 10, 100000, 4),
                  "shorter than the pixels its header announces"},
        // Run lengths exist for 8 and 4 bits per pixel only.
        BadBitmap{"BackgroundRunLengthsAt24Bits", true, Patched(WholeBitmap(), 30, 1, 4),
                  "compression cannot be used with its number of bits per pixel"},
        BadBitmap{"ButtonBitFieldsAt24Bits", false, Patched(WholeBitmap(), 30, 3, 4),
                  "compression cannot be used with its number of bits per pixel"}),
    [](const ::testing::TestParamInfo<BadBitmap>& info) { return info.param.what; });

// --- Bitmaps that simple readers measure wrong ---

struct GoodBitmap {
    const char* what;
    // Tells the kinds of header apart: 12 bytes for the core header, 40 for the common one, 108
    // for version 4 and 124 for version 5.
    std::uint32_t headerSize;
    // The rows run from the top down, which the header marks by a negative height.
    bool topDown;
    bool bitFields;
};

void PrintTo(const GoodBitmap& good, std::ostream* out) { *out << good.what; }

class FinishGoodBitmapTest : public FinishTest, public ::testing::WithParamInterface<GoodBitmap> {
  protected:
    // Takes the size as it shows and writes the height negative for a top-down case. The decoder's
    // size is then compared with the positive height.
    void WriteBitmap(const std::string& name, std::int32_t width, std::int32_t height) {
        const GoodBitmap& good = GetParam();
        const fs::path file = c_.Write(
            "art/" + name,
            BitmapBytes({good.headerSize, width, good.topDown ? -height : height, good.bitFields}));
        // A bitmap that a full decoder reads, not only a header that passes.
        EXPECT_EQ(QImage(QString::fromStdString(file.string())).size(), QSize(width, height))
            << name;
    }
};

TEST_P(FinishGoodBitmapTest, IsMeasuredAsItShowsAndPlacesTheMenu) {
    // The background and button 1 in the header kind under test, button 2 as
    // Qt writes it; a column at gap 10. No width equals a height, so a size
    // read the wrong way round, or a height kept negative, moves a line.
    WriteBitmap("back.bmp", 320, 200);
    WriteBitmap("oddu.bmp", 70, 30);
    Bitmap("plainu.bmp", 50, 20);
    MenuPlan plan;
    plan.gap = 10;
    plan.buttons = {{"oddu.bmp", "\\ODD.EXE", "Odd", false},
                    {"plainu.bmp", "\\PLAIN.EXE", "Plain", false}};
    Start();
    WalkToFinish(plan);

    Finish();
    EXPECT_EQ(host_.messageTexts(), QStringList{kSaved});
    const auto lines = Lines(platform_test::ReadAll(d_.path() / "plinthr.ini"));
    ASSERT_EQ(lines.size(), 27u + 10u + 3u);
    struct Line {
        std::size_t number;
        const char* value;
    };
    const Line expected[] = {
        {5, "10"},    // the gap, not lowered
        {6, "124"},   // 200 - (30 + 20) - 10 - 16
        {7, "234"},   // 320 - 16 - 70
        {9, "288"},   // 320 - 32
        {11, "312"},  // 320 - 8
        {23, "218"},  // 234 - 16
        {24, "184"},  // 200 - 16
    };
    for (const Line& line : expected)
        EXPECT_EQ(lines[line.number - 1], line.value) << "line " << line.number;
    // The copy keeps the header kind of its source: the file is copied byte for byte, not decoded
    // and saved anew.
    EXPECT_EQ(platform_test::ReadAll(d_.path() / "oddu.bmp"),
              platform_test::ReadAll(art_ / "oddu.bmp"));
}

// The core header stores its sizes as 16-bit numbers without a sign, so it has no top-down case
// here.
INSTANTIATE_TEST_SUITE_P(Headers, FinishGoodBitmapTest,
                         ::testing::Values(GoodBitmap{"TopDown", 40, true, false},
                                           GoodBitmap{"Core12Byte", 12, false, false},
                                           GoodBitmap{"V4", 108, false, false},
                                           GoodBitmap{"V4BitFields", 108, false, true},
                                           GoodBitmap{"V5", 124, false, false},
                                           GoodBitmap{"V5BitFieldsTopDown", 124, true, true}),
                         [](const ::testing::TestParamInfo<GoodBitmap>& info) {
                             return info.param.what;
                         });

// --- Copies and writes that fail ---

TEST_F(FinishTest, FailedCopyNamesTheFileAndWritesNoMenu) {
    // The background is the first copy, so nothing has been copied when it fails; playd.bmp fails
    // after the background and playu.bmp.
    for (const char* refused : {"C:\\art\\back.bmp", "C:\\art\\playd.bmp"}) {
        SCOPED_TRACE(refused);
        host_.messages.clear();
        // The file system outlives each round's wizard. Without clearing, the first round's calls
        // and its refusal of back.bmp would carry over into the second.
        files_->ClearCalls();
        files_->ClearFailures();
        files_->FailPath(FsOp::Copy, refused, "No space left on device");
        MenuPlan plan = ThreeButtons();
        Start();
        WalkToFinish(plan);

        Finish();
        ASSERT_EQ(host_.messages.size(), 1u);
        const QString text = host_.messages[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("\"%1\"").arg(QLatin1String(refused))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("No space left on device"))) << text.toStdString();
        EXPECT_EQ(files_->callsOf(FsOp::Copy).back().path, refused)
            << "no copy after the one that failed";
        EXPECT_EQ(files_->callsOf(FsOp::Replace).size(), 0u);
        EXPECT_FALSE(fs::exists(d_.path() / "plinthr.ini"));
        // The button keeps this text until a menu has been saved, and then reads "E&xit".
        EXPECT_EQ(Named<QPushButton>(*form_, QStringLiteral("Command2"))->text(),
                  QStringLiteral("&Cancel"));
        EXPECT_EQ(StageAt(*form_), 12);
        EXPECT_EQ(host_.beeps, 0);
    }
}

TEST_F(FinishTest, FailedWriteKeepsCancelAndACorrectedNameSaves) {
    MenuPlan plan = ThreeButtons();
    // A directory under a name that otherwise conforms: the name passes as a name, but no file can
    // be put in its place.
    d_.Mkdir("plindir.ini");
    Start();
    WalkToFinish(plan);
    // No name at all, the parent directory, a path into a subdirectory, and the directory made
    // above. Each must be refused without ending the wizard, so that the next can be tried on the
    // same page.
    for (const char* name : {"", "..", "sub\\plinsub.ini", "plindir.ini"}) {
        SCOPED_TRACE(name);
        Named<QLineEdit>(*form_, QStringLiteral("Text9"))->setText(QString::fromUtf8(name));
        const std::size_t from = host_.messages.size();
        Finish();
        const QStringList shown = MessagesFrom(from);
        // The refusal stands alone, also in the first round, where the gap of 10 is too large:
        // kGapReduced is not shown with it.
        ASSERT_EQ(shown.size(), 1);
        const QStringList lines = shown[0].split(QChar('\r'));
        ASSERT_EQ(lines.size(), 2) << shown[0].toStdString();
        EXPECT_EQ(lines[0], kUnableToWrite);
        EXPECT_FALSE(lines[1].isEmpty());
        EXPECT_LE(lines[1].count(QStringLiteral("plindir.ini")), 1)
            << "the cause names the file once";
        EXPECT_EQ(Named<QPushButton>(*form_, QStringLiteral("Command2"))->text(),
                  QStringLiteral("&Cancel"));
        EXPECT_EQ(StageAt(*form_), 12);
    }
    EXPECT_TRUE(fs::is_directory(d_.path() / "plindir.ini"));
    EXPECT_EQ(host_.beeps, 0);

    Named<QLineEdit>(*form_, QStringLiteral("Text9"))->setText(QStringLiteral("plinmain.ini"));
    const std::size_t from = host_.messages.size();
    Finish();
    EXPECT_EQ(MessagesFrom(from), QStringList{kSaved}) << "the gap was lowered the first time";
    EXPECT_EQ(host_.beeps, 1);
    EXPECT_TRUE(fs::is_regular_file(d_.path() / "plinmain.ini"));
    EXPECT_EQ(Named<QPushButton>(*form_, QStringLiteral("Command2"))->text(),
              QStringLiteral("E&xit"));
}

// --- Finish again ---

TEST_F(FinishTest, SecondFinishStartsFromTheLoweredGapAndWritesTheSameFile) {
    MenuPlan plan = ThreeButtons();
    Start();
    WalkToFinish(plan);
    // The scroll bar holds the gap that the author chose, and Finish writes the lowered value back
    // into it. That is how the second Finish comes to start from 2.
    QScrollBar* gap = Named<QScrollBar>(*form_, QStringLiteral("HScroll1"));

    Finish();
    EXPECT_EQ(host_.messageTexts(), (QStringList{kGapReduced, kSaved}));
    // The success after a lowered gap comes without a beep. The second Finish, which has no gap to
    // report, gives the one expected below.
    EXPECT_EQ(host_.beeps, 0);
    EXPECT_EQ(gap->value(), 2);  // 140 - 120 - 2 * 2 - 16 = 0
    const std::string first = platform_test::ReadAll(d_.path() / "plinthr.ini");
    EXPECT_EQ(Lines(first)[4], "2");

    // The copies are made again, over whatever the directory holds by then.
    d_.Write("playu.bmp", "spoilt");
    // Attached after the first Finish, so it records changes made by the second one alone; the
    // move from 10 to 2 is not among them.
    QSignalSpy moved(gap, &QScrollBar::valueChanged);
    Finish();
    EXPECT_EQ(MessagesFrom(2), QStringList{kSaved});
    EXPECT_EQ(host_.beeps, 1);
    EXPECT_EQ(moved.size(), 0);
    EXPECT_EQ(platform_test::ReadAll(d_.path() / "plinthr.ini"), first);
    EXPECT_EQ(platform_test::ReadAll(d_.path() / "playu.bmp"),
              platform_test::ReadAll(art_ / "playu.bmp"));
}

// --- What the file cannot hold ---

TEST_F(FinishTest, CharactersOutsideTheCodePageAreNamedAfterTheSuccess) {
    MenuPlan plan = ThreeButtons();
    // The literals are UTF-8, whereas the file is in Windows-1252. That code page has neither
    // Omega nor the star, but it holds the accented e as the single byte E9.
    plan.caption = "\xCE\xA9 menu";                      // Omega
    plan.buttons[1].description = "Stars \xE2\x98\x85";  // a black star
    plan.defaultText = "Caf\xC3\xA9";                    // held by the code page
    Start();
    WalkToFinish(plan);

    Finish();
    const QStringList shown = host_.messageTexts();
    // The lowered gap, the success, and then the list of fields that lost a character. The list
    // must end with the two named below, so the default text, which was held, is not in it.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1], kSaved);
    EXPECT_TRUE(shown[2].contains(QStringLiteral("\"?\""))) << shown[2].toStdString();
    EXPECT_TRUE(shown[2].endsWith(QStringLiteral("\rMenu caption\rButton 2 description")))
        << shown[2].toStdString();
    const auto lines = Lines(platform_test::ReadAll(d_.path() / "plinthr.ini"));
    // One question mark for each character, not for each byte: Omega takes two bytes in UTF-8 and
    // the star three.
    EXPECT_EQ(lines[1], "? menu");
    EXPECT_EQ(lines[12], "Caf\xE9");
    EXPECT_EQ(ButtonBlock(lines, 2)[4], "Stars ?");
}

TEST_F(FinishTest, NumbersUseTheLocalesDecimalSeparator) {
    MenuPlan plan = ThreeButtons();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Start();
    // 10 points at 96 dpi are 13.33 pixels, shown as 13, and 13 * 72 / 96 = 9.75 points is what
    // the file gets. Another resolution would give another number, so the test stops here rather
    // than blame the separator.
    ASSERT_EQ(form_->logicalDpiY(), 96) << "10 points are shown at 13 pixels only at 96 dpi";
    WalkToFinish(plan);
    Finish();
    EXPECT_EQ(Lines(platform_test::ReadAll(d_.path() / "plinthr.ini"))[13], "9,75");
}

TEST_F(FinishTest, ADecimalMarkTheCodePageCannotHoldIsWrittenAsAPoint) {
    MenuPlan plan = ThreeButtons();
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // Makes sure that Qt's locale data really gives this mark, which Windows-1252 lacks. With an
    // ordinary comma or point the test would prove nothing.
    ASSERT_EQ(QLocale().decimalPoint(), QString(QChar(0x066B)));
    Start();
    ASSERT_EQ(form_->logicalDpiY(), 96) << "10 points are shown at 13 pixels only at 96 dpi";
    WalkToFinish(plan);
    Finish();
    // No third message: the replaced decimal mark is not reported as a lost character.
    EXPECT_EQ(host_.messageTexts(), (QStringList{kGapReduced, kSaved}));
    EXPECT_EQ(Lines(platform_test::ReadAll(d_.path() / "plinthr.ini"))[13], "9.75");
}

// Run by the test "wizard_finish_without_fonts", under a font configuration
// that holds no fonts: the sample then has no pixel size at all.
TEST_F(FinishTest, DISABLED_WithoutFontsTheSizeChosenInTheListIsWritten) {
    MenuPlan plan = ThreeButtons();
    Start();
    WalkToFinish(plan);
    // Confirms that the run really has no fonts. With one, the size would be worked out from
    // pixels, as in the tests above, and not taken from the list.
    ASSERT_EQ(Named<QLabel>(*form_, QStringLiteral("Label4"))->fontInfo().pixelSize(), -1);
    Finish();
    EXPECT_EQ(Lines(platform_test::ReadAll(d_.path() / "plinthr.ini"))[13], "10");

    // Another size, chosen with the keyboard on page 11, is the one written.
    ClickBack();
    ASSERT_EQ(StageAt(*form_), 11);
    QComboBox* sizes = Named<QComboBox>(*form_, QStringLiteral("Combo1"));
    sizes->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sizes, Qt::Key_Down);
    QTest::keyClick(sizes, Qt::Key_Down);
    // Two steps down must lead from 10 to 12. Asserted here so that a change in the list is not
    // mistaken for a wrong size in the file.
    ASSERT_EQ(sizes->currentText(), QStringLiteral("12"));
    ClickNext();
    Finish();
    EXPECT_EQ(Lines(platform_test::ReadAll(d_.path() / "plinthr.ini"))[13], "12");
}

// --- The name check before Finish ---

class FinishNameCheckTest : public FinishTest {
  protected:
    // The box gets the focus before the name is typed, because the name is checked when the focus
    // leaves it. A widget has the focus only in an active window, hence the activation first and
    // the assertion after.
    void SetUpNameInBox(const char* typed) {
        plan_ = ThreeButtons();
        Start();
        WalkToFinish(plan_);
        form_->activateWindow();
        Named<QLineEdit>(*form_, QStringLiteral("Text9"))->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(Named<QLineEdit>(*form_, QStringLiteral("Text9"))->hasFocus());
        Named<QLineEdit>(*form_, QStringLiteral("Text9"))->setText(QString::fromUtf8(typed));
    }
    MenuPlan plan_;
};

TEST_F(FinishNameCheckTest, ClickOnFinishChecksTheNameFirstAndSavesUnderTheNewName) {
    SetUpNameInBox("menu.ini");
    // Answers the question that the click is about to raise; it must be in place before the click.
    host_.messageAnswers = {MsgAnswer::Yes};
    // The press takes the focus from the name box, so the question is asked and the name corrected
    // before Finish reads it.
    QTest::mouseClick(Named<QPushButton>(*form_, QStringLiteral("Command7")), Qt::LeftButton);

    ASSERT_GE(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, QString::fromUtf8(model::kIniNameQuestion));
    EXPECT_EQ(host_.messageTexts().mid(1), (QStringList{kGapReduced, kSaved}));
    EXPECT_EQ(Named<QLineEdit>(*form_, QStringLiteral("Text9"))->text(),
              QStringLiteral("plinmenu.ini"));
    EXPECT_TRUE(fs::is_regular_file(d_.path() / "plinmenu.ini"));
    EXPECT_FALSE(fs::exists(d_.path() / "menu.ini"));
    // The question comes in the middle of the click, which must neither be lost nor run Finish
    // twice.
    EXPECT_EQ(files_->callsOf(FsOp::Replace).size(), 1u);
}

TEST_F(FinishNameCheckTest, ConformingNameAsksNothingAndFinishesOnce) {
    SetUpNameInBox("plinmain.ini");
    QTest::mouseClick(Named<QPushButton>(*form_, QStringLiteral("Command7")), Qt::LeftButton);
    // The list starts with the gap message: "plinmain.ini" already has the beginning and the
    // ending that the check wants, so no question comes before it.
    EXPECT_EQ(host_.messageTexts(), (QStringList{kGapReduced, kSaved}));
    EXPECT_EQ(files_->callsOf(FsOp::Replace).size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(d_.path() / "plinmain.ini"));
}

}  // namespace
}  // namespace wizard::testing
