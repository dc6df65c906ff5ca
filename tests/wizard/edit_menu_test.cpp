// Editing an existing menu: the wizard starts with a Menu Definition File's
// answers on its pages, Finish without change writes the same bytes, every
// answer changed through the real widgets shows in the new file, and a file
// that cannot be used is named in a message with nothing written.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include "model/layout_fit.h"
#include "model/menu_definition.h"
#include "model/menu_definition_parse.h"
#include "model/windows_1252.h"
#include "support/named.h"
#include "wizard/menu_answers.h"
#include "wizard/pages/command_page.h"
#include "wizard/pages/format_page.h"
#include "wizard/support/finish_fixture.h"
#include "wizard/support/stage_at.h"

using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

const QString kSaved = QStringLiteral("Menu successfully created and saved.");
const QStringList kPlacementAnswers = {QStringLiteral("&Keep Where It Fits"),
                                       QStringLiteral("&Fit Anew"), QStringLiteral("&Go Back")};
constexpr int kFitAnew = 1;

// The question Finish asks before an edited file's placement changes, for
// `file`, naming what changed.
QString PlacementQuestion(const char* file, const QString& changes) {
    return QStringLiteral(
               "The placement of the buttons, the text and the corner box in \"%1\", which may "
               "have been arranged by hand, was made for the menu as the file was read. Since "
               "then:\r%2.\r"
               "Keep that placement for each of them that still lies on the background, fit "
               "the whole menu anew, or go back and change the menu?")
        .arg(QString::fromLatin1(file), changes);
}
const fs::path kGoldenThree = fs::path(PLINTHAR_TEST_DATA) / "finish_three_buttons.ini";

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

void SelectAllAndType(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

void ClickFile(FileList* list, const QString& name) {
    const int row = list->findRow(name);
    ASSERT_GE(row, 0) << name.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
}

// `count` buttons of different sizes in a column, every kind of command, the
// texts with line breaks, composed as Finish composes them for these bitmaps.
std::string ComposedMenu(int count,
                         const std::function<void(const std::string&, int, int)>& bitmap) {
    model::MenuSetup menu;
    menu.Caption = "Twenty";
    menu.BackgroundFile = "main.bmp";
    menu.Position = 4;
    menu.Gap = 3;
    menu.Orientation = 0;
    menu.DefaultText = "First line\r\nsecond line";
    menu.Format = {9.75f, true, true, true, 1, 2, 3};
    const char* const commands[4] = {"\\SETUP\\SETUP.EXE", "http://www.example.com/", "",
                                     "PLIN2.INI"};
    std::vector<model::BitmapSize> sizes;
    for (int k = 1; k <= count; ++k) {
        model::ButtonEntry b;
        b.ImageFile = "b" + std::to_string(k) + "u.bmp";
        b.Command = commands[k % 4];
        b.ExitFlag = static_cast<std::int16_t>(k % 3 == 0);
        b.Description = k % 2 ? "Button " + std::to_string(k) + "\r\nof twenty" : "";
        menu.Buttons.push_back(b);
        sizes.push_back({static_cast<float>(60 + k), static_cast<float>(14 + k % 4)});
        bitmap(b.ImageFile, 60 + k, 14 + k % 4);
    }
    bitmap(menu.BackgroundFile, 500, 600);
    const model::LayoutFit fit = model::FitLayout(true, menu.Gap, sizes, {500, 600}, {});
    EXPECT_FALSE(fit.GapReduced);
    return model::ComposeMenuDefinition(menu, fit, {"Plinthar Graphic Setup Wizard", 4, 0, 1}, ".")
        .bytes;
}

class EditMenuTest : public FinishFixture {
  protected:
    // A bitmap in the CD folder, D:.
    void CdBitmap(const std::string& name, int width, int height) {
        fs::rename(Bitmap(name, width, height), d_.path() / name);
    }

    // The CD of the golden three-button file: the bitmaps it was made from
    // and the file itself, as plinthr.ini.
    std::string ThreeButtonCd() {
        CdBitmap("back.bmp", 400, 300);
        CdBitmap("playu.bmp", 120, 40);
        CdBitmap("infou.bmp", 130, 50);
        CdBitmap("exitu.bmp", 110, 30);
        std::string golden = platform_test::ReadAll(kGoldenThree);
        d_.Write("plinthr.ini", golden);
        return golden;
    }

    // The golden three-button CD with some lines of its file as an author's
    // editor or the arranger left them.
    std::string ThreeButtonCdWith(const std::map<int, std::string>& lines) {
        ThreeButtonCd();
        std::vector<std::string> all = Lines(platform_test::ReadAll(kGoldenThree));
        for (const auto& [line, text] : lines) all[static_cast<std::size_t>(line - 1)] = text;
        std::string bytes;
        for (const std::string& line : all) bytes += line + "\r\n";
        d_.Write("plinthr.ini", bytes);
        return bytes;
    }

    // A composed menu of `count` buttons as plinthr.ini, with its bitmaps.
    std::string ComposedCd(int count) {
        std::string bytes = ComposedMenu(
            count, [this](const std::string& name, int w, int h) { CdBitmap(name, w, h); });
        d_.Write("plinthr.ini", bytes);
        return bytes;
    }

    // Start-up, the edit, then the window shown, as main does it.
    Form1& StartEditing(const QString& file = QString()) {
        form_ = std::make_unique<Form1>(host_);
        form_->Load();
        outcome_ = EditMenuDefinition(*form_, file);
        edited_ = outcome_ == EditOutcome::Edited;
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        return *form_;
    }

    // Next until the page shown is `page`, noting the add-another box on
    // every page 8 passed.
    void NextTo(int page) {
        for (int turns = 0; StageAt(*form_) != page; ++turns) {
            ASSERT_LT(turns, 200) << "page " << page << " never came";
            if (StageAt(*form_) == 8) {
                addAnother_.push_back(
                    Named<QCheckBox>(*form_, QStringLiteral("Check1"))->isChecked());
                addAnotherEnabled_.push_back(
                    Named<QCheckBox>(*form_, QStringLiteral("Check1"))->isEnabled());
            }
            ClickNext();
        }
    }

    std::string Written(const std::string& name = "plinthr.ini") const {
        return platform_test::ReadAll(d_.path() / name);
    }

    EditOutcome outcome_ = EditOutcome::End;
    bool edited_ = false;
    std::vector<bool> addAnother_;
    std::vector<bool> addAnotherEnabled_;
};

TEST_F(EditMenuTest, EveryPageShowsTheFilesAnswers) {
    ThreeButtonCd();
    Form1& f = StartEditing();
    ASSERT_TRUE(edited_) << host_.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_FALSE(f.state().Dirty) << "no page has been turned";

    ClickNext();
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text1"))->text(), QStringLiteral("back.bmp"));
    EXPECT_EQ(Named<FileList>(f, QStringLiteral("File1"))->fileName(), QStringLiteral("back.bmp"));
    EXPECT_EQ(Named<FileList>(f, QStringLiteral("File1"))->path(), QStringLiteral("D:\\"));
    ClickNext();
    EXPECT_TRUE(Named<QRadioButton>(f, QStringLiteral("Option1(3)"))->isChecked());
    EXPECT_EQ(Named<QLabel>(f, QStringLiteral("PosiLabel"))->text(),
              QStringLiteral("Bottom Left Corner"));
    ClickNext();
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text2"))->text(),
              QStringLiteral("Our CD Men\u00FC"));

    struct Button {
        QString image, command, description;
        bool exits;
    };
    const Button buttons[3] = {
        {"playu.bmp", "\\SETUP\\SETUP.EXE", "Installs the program\nonto your computer", false},
        {"infou.bmp", "http://www.example.com/", "Visit our site", false},
        {"exitu.bmp", "", "Leave the menu", true},
    };
    NextTo(4);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Button& b = buttons[k - 1];
        ASSERT_EQ(StageAt(f), 4);
        EXPECT_EQ(Named<QGroupBox>(f, QStringLiteral("StageF(4)"))->title(),
                  QStringLiteral("Button %1 - Images").arg(k));
        EXPECT_EQ(Named<FileList>(f, QStringLiteral("File2"))->path(), QStringLiteral("D:\\"));
        EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text3"))->text(), b.image);
        ClickNext();
        EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text4"))->text(), b.command);
        ClickNext();
        EXPECT_EQ(Named<QPlainTextEdit>(f, QStringLiteral("Text6"))->toPlainText(), b.description);
        ClickNext();
        EXPECT_EQ(Named<QRadioButton>(f, QStringLiteral("Option3(1)"))->isChecked(), b.exits);
        ClickNext();
        EXPECT_EQ(Named<QCheckBox>(f, QStringLiteral("Check1"))->isChecked(), k < 3)
            << "the box as the button loop expects it";
        ClickNext();
    }
    ASSERT_EQ(StageAt(f), 9);
    EXPECT_EQ(f.state().MaxButt, 3);
    EXPECT_TRUE(Named<QRadioButton>(f, QStringLiteral("Option4(1)"))->isChecked());
    EXPECT_EQ(Named<QScrollBar>(f, QStringLiteral("HScroll1"))->value(), 12)
        << "the gap as written";
    ClickNext();
    EXPECT_EQ(Named<QPlainTextEdit>(f, QStringLiteral("Text7"))->toPlainText(),
              QStringLiteral("Welcome\nto the CD"));
    ClickNext();
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("Combo1"))->currentText(), QStringLiteral("14"));
    EXPECT_TRUE(Named<QRadioButton>(f, QStringLiteral("oStyle(1)"))->isChecked());
    EXPECT_FALSE(Named<QCheckBox>(f, QStringLiteral("Check2"))->isChecked());
    EXPECT_EQ(Named<QScrollBar>(f, QStringLiteral("SlideClr(0)"))->value(), 200);
    EXPECT_EQ(Named<QScrollBar>(f, QStringLiteral("SlideClr(1)"))->value(), 100);
    EXPECT_EQ(Named<QScrollBar>(f, QStringLiteral("SlideClr(2)"))->value(), 50);
    ClickNext();
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text9"))->text(), QStringLiteral("plinthr.ini"));
}

TEST_F(EditMenuTest, FinishWithoutChangeWritesTheSameBytes) {
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    struct Case {
        const char* name;
        std::function<std::string()> make;
        std::vector<bool> addAnother;
    };
    const Case cases[] = {
        {"the golden three buttons", [this] { return ThreeButtonCd(); }, {true, true, false}},
        {"twenty buttons", [this] { return ComposedCd(20); },
         [] {
             std::vector<bool> v(20, true);
             v.back() = false;
             return v;
         }()},
        // Edited as button 0, whose cleared box keeps the menu without buttons.
        {"no buttons", [this] { return ComposedCd(0); }, {false}},
        // Arranged by hand: the row moved up and left, the text area and the
        // corner box elsewhere, none of it a fit.
        {"hand-arranged",
         [this] {
             return ThreeButtonCdWith({{6, "40"},
                                       {7, "30"},
                                       {9, "10"},
                                       {11, "34"},
                                       {12, "21"},
                                       {21, "20"},
                                       {22, "90"},
                                       {23, "380"},
                                       {24, "200"}});
         },
         {true, true, false}},
        {"fractions arranged",
         [this] {
             return ThreeButtonCdWith({{6, "120.5"}, {23, "300.25"}});
         },
         {true, true, false}},
        // Sizes no sample of the list shows: kept while the list is not touched.
        {"font size 11",
         [this] {
             return ThreeButtonCdWith({{14, "11"}});
         },
         {true, true, false}},
        {"font size 100",
         [this] {
             return ThreeButtonCdWith({{14, "100"}});
         },
         {true, true, false}},
        {"decimal comma",
         [this] {
             return ThreeButtonCdWith({{6, "234,5"}, {14, "14,25"}, {23, "383,75"}});
         },
         {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(d_.path())) fs::remove(entry.path());
        host_.messages.clear();
        host_.beeps = 0;
        addAnother_.clear();
        addAnotherEnabled_.clear();
        const std::string original = c.make();
        Form1& f = StartEditing();
        ASSERT_EQ(f.logicalDpiY(), 96) << "the files' font sizes assume 96 dots per inch";
        ASSERT_TRUE(edited_);
        NextTo(12);
        Finish();
        EXPECT_EQ(host_.messageTexts(), QStringList{kSaved});
        EXPECT_EQ(host_.beeps, 1);
        EXPECT_EQ(addAnother_, c.addAnother);
        EXPECT_TRUE(Written() == original) << "the file changed:\n" << Written();
        if (c.addAnother.size() == 20) {
            EXPECT_FALSE(addAnotherEnabled_.back()) << "the box is disabled at button 20";
        }
    }
}

// One answer changed on one page, by keys or clicks; the new file differs
// from the golden one in exactly the lines named.
TEST_F(EditMenuTest, EveryChangedAnswerShows) {
    struct Case {
        const char* what;
        int page;
        int button;  // the button whose pages are shown, for pages 4 to 8
        std::function<void(Form1&)> change;
        std::map<int, std::string> lines;  // 1-based line -> its new text
        const char* refits = nullptr;      // what changed, when the author is asked first
    };
    const Case cases[] = {
        {"background",
         1,
         1,
         [](Form1& f) {
             ClickFile(Named<FileList>(f, QStringLiteral("File1")), QStringLiteral("back2.bmp"));
         },
         {{3, "back2.bmp"}}},
        {"position",
         2,
         1,
         [](Form1& f) {
             QTest::mouseClick(Named<QRadioButton>(f, QStringLiteral("Option1(4)")),
                               Qt::LeftButton);
         },
         {{4, "4"}}},
        {"caption",
         3,
         1,
         [](Form1& f) {
             SelectAllAndType(Named<QLineEdit>(f, QStringLiteral("Text2")), QStringLiteral("Neu"));
         },
         {{2, "Neu"}}},
        {"button image",
         4,
         2,
         [](Form1& f) {
             ClickFile(Named<FileList>(f, QStringLiteral("File2")), QStringLiteral("info2u.bmp"));
         },
         {{33, "info2u.bmp"}}},
        {"command",
         5,
         1,
         [](Form1& f) {
             SelectAllAndType(Named<QLineEdit>(f, QStringLiteral("Text4")),
                              QStringLiteral("\\RUN.EXE"));
         },
         {{29, "\\RUN.EXE"}}},
        {"description",
         6,
         3,
         [](Form1& f) {
             Named<QPlainTextEdit>(f, QStringLiteral("Text6"))->setFocus();
             QTest::keyClick(Named<QPlainTextEdit>(f, QStringLiteral("Text6")), Qt::Key_End,
                             Qt::ControlModifier);
             QTest::keyClick(Named<QPlainTextEdit>(f, QStringLiteral("Text6")), Qt::Key_Return);
             QTest::keyClicks(Named<QPlainTextEdit>(f, QStringLiteral("Text6")),
                              QStringLiteral("now"));
         },
         {{42, "Leave the menu\xB6now"}}},
        {"termination",
         7,
         1,
         [](Form1& f) {
             QTest::mouseClick(Named<QRadioButton>(f, QStringLiteral("Option3(1)")),
                               Qt::LeftButton);
         },
         {{30, "1"}}},
        {"gap",
         9,
         3,
         [](Form1& f) {
             Named<QScrollBar>(f, QStringLiteral("HScroll1"))->setFocus();
             QTest::keyClick(Named<QScrollBar>(f, QStringLiteral("HScroll1")), Qt::Key_Left);
         },
         // The row then ends two pixels further from the left edge, fitted
         // anew once the author lets the file's placement go.
         {{5, "11"}, {7, "2"}},
         "The gap between the buttons is 11 pixels, it was 12"},
        {"default text",
         10,
         3,
         [](Form1& f) {
             SelectAllAndType(Named<QPlainTextEdit>(f, QStringLiteral("Text7")),
                              QStringLiteral("Hi"));
         },
         {{13, "Hi"}}},
        // From the sample of 14 points (14.25 as shown) two entries up.
        {"font size",
         11,
         3,
         [](Form1& f) {
             Named<QComboBox>(f, QStringLiteral("Combo1"))->setFocus();
             QTest::keyClick(Named<QComboBox>(f, QStringLiteral("Combo1")), Qt::Key_Up);
             QTest::keyClick(Named<QComboBox>(f, QStringLiteral("Combo1")), Qt::Key_Up);
         },
         {{14, "12"}}},
        {"text format",
         11,
         3,
         [](Form1& f) {
             QTest::mouseClick(Named<QCheckBox>(f, QStringLiteral("Check2")), Qt::LeftButton);
             QTest::mouseClick(Named<QRadioButton>(f, QStringLiteral("oStyle(3)")), Qt::LeftButton);
         },
         {{16, "True"}, {17, "True"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(d_.path())) fs::remove(entry.path());
        host_.messages.clear();
        const std::string golden = ThreeButtonCd();
        CdBitmap("back2.bmp", 400, 300);
        CdBitmap("info2u.bmp", 130, 50);
        Form1& f = StartEditing();
        ASSERT_TRUE(edited_);
        NextTo(c.page);
        const bool buttonPage = c.page >= 4 && c.page <= 8;
        while (buttonPage && f.state().ButtNo < c.button) {
            NextTo(8);
            ClickNext();
            NextTo(c.page);
        }
        if (buttonPage) {
            ASSERT_EQ(f.state().ButtNo, c.button);
        }
        c.change(f);
        NextTo(12);
        if (c.refits) host_.choiceAnswers.push_back(kFitAnew);
        Finish();
        ASSERT_EQ(host_.messageTexts(),
                  (c.refits ? QStringList{PlacementQuestion("plinthr.ini", c.refits), kSaved}
                            : QStringList{kSaved}));

        std::vector<std::string> expected = Lines(golden);
        for (const auto& [line, text] : c.lines)
            expected[static_cast<std::size_t>(line - 1)] = text;
        const std::vector<std::string> written = Lines(Written());
        EXPECT_EQ(written, expected);
    }
}

TEST_F(EditMenuTest, FewerButtonsAndAnotherName) {
    // Clearing the box on button 2's page 8 ends the menu there; the row of
    // two then stands further right. A new name on the last page writes a
    // second file and leaves the edited one as it was.
    const std::string golden = ThreeButtonCd();
    Form1& f = StartEditing();
    NextTo(4);
    NextTo(8);
    ClickNext();
    NextTo(8);
    ASSERT_EQ(f.state().ButtNo, 2);
    ASSERT_TRUE(Named<QCheckBox>(f, QStringLiteral("Check1"))->isChecked());
    QTest::mouseClick(Named<QCheckBox>(f, QStringLiteral("Check1")), Qt::LeftButton);
    NextTo(12);
    Named<QLineEdit>(f, QStringLiteral("Text9"))->setFocus();
    QTest::keyClick(Named<QLineEdit>(f, QStringLiteral("Text9")), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Named<QLineEdit>(f, QStringLiteral("Text9")), QStringLiteral("plin2.ini"));
    host_.choiceAnswers.push_back(kFitAnew);
    Finish();
    EXPECT_EQ(
        host_.messageTexts(),
        (QStringList{PlacementQuestion("plin2.ini", "The menu has 2 buttons, it had 3"), kSaved}));
    EXPECT_EQ(Written(), golden);

    const std::vector<std::string> lines = Lines(Written("plin2.ini"));
    ASSERT_EQ(lines.size(), 40u);
    const std::vector<std::string> old = Lines(golden);
    // 400 - (120 + 130) - 12 - 16
    EXPECT_EQ(lines[6], "122");
    // Both blocks as they were, then the three empty lines.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 27, lines.end() - 3),
              std::vector<std::string>(old.begin() + 27, old.begin() + 37));
}

// A hand-edited file whose bitmap names differ from the CD's files only in
// letter case: Finish finds them as the player does and writes the names as
// the CD holds them; two files that both match leave the name unfound.
TEST_F(EditMenuTest, BitmapNamesAreFoundRegardlessOfCaseAsThePlayerFindsThem) {
    std::string golden = ThreeButtonCd();
    std::string edited = golden;
    edited.replace(edited.find("back.bmp"), 8, "BACK.BMP");
    edited.replace(edited.find("playu.bmp"), 9, "PlayU.bmp");
    d_.Write("plinthr.ini", edited);
    StartEditing();
    ASSERT_TRUE(edited_);
    NextTo(12);
    Finish();
    EXPECT_EQ(host_.messageTexts(), QStringList{kSaved});
    EXPECT_EQ(Written(), golden);

    // Two files that differ only in case: the player's pick cannot be told.
    host_.messages.clear();
    d_.Write("plinthr.ini", edited);
    CdBitmap("Back.bmp", 400, 300);
    Form1& f = StartEditing();
    NextTo(12);
    Finish();
    EXPECT_EQ(host_.messageTexts(), QStringList{QStringLiteral("Background Image Not Found.")});
    EXPECT_EQ(StageAt(f), 1);
    EXPECT_EQ(Written(), edited);
}

// Finish without its background (missing, or not a bitmap) leads back to
// page 1. Walking on from there brings button 1 with its own answers, as a
// restart at a button does; what is typed on the way reaches the file, the
// count stays the menu's, and no button is lost.
TEST_F(EditMenuTest, ARestartAtTheBackgroundBringsBackEveryButton) {
    for (const int count : {1, 3}) {
        for (const bool notABitmap : {false, true}) {
            SCOPED_TRACE(::testing::Message() << count << " buttons, the background "
                                              << (notABitmap ? "not a bitmap" : "missing"));
            for (const auto& entry : fs::directory_iterator(d_.path())) fs::remove(entry.path());
            host_.messages.clear();
            ComposedCd(count);
            Form1& f = StartEditing();
            ASSERT_TRUE(edited_);
            NextTo(12);
            if (notABitmap)
                d_.Write("main.bmp", "not a bitmap");
            else
                fs::remove(d_.path() / "main.bmp");
            Finish();
            ASSERT_EQ(host_.messages.size(), 1u);
            ASSERT_EQ(StageAt(f), 1);

            // The author puts the background right and walks on.
            host_.messages.clear();
            CdBitmap("main.bmp", 500, 600);
            NextTo(4);
            EXPECT_EQ(Named<QGroupBox>(f, QStringLiteral("StageF(4)"))->title(),
                      QStringLiteral("Button 1 - Images"));
            EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text3"))->text(),
                      QStringLiteral("b1u.bmp"));
            NextTo(6);
            auto* description = Named<QPlainTextEdit>(f, QStringLiteral("Text6"));
            EXPECT_EQ(description->toPlainText(), QStringLiteral("Button 1\nof twenty"));
            description->setFocus();
            description->moveCursor(QTextCursor::End);
            QTest::keyClicks(description, QStringLiteral(", changed"));
            NextTo(8);
            EXPECT_EQ(Named<QLabel>(f, QStringLiteral("Label1(31)"))->text(),
                      QStringLiteral("You now have a total of 1 of buttons on this menu."));
            EXPECT_EQ(Named<QCheckBox>(f, QStringLiteral("Check1"))->isChecked(), count > 1);
            NextTo(12);
            EXPECT_EQ(f.state().MaxButt, count);
            Finish();
            EXPECT_EQ(host_.messageTexts(), QStringList{kSaved});

            const model::MenuParseResult written = model::ParseMenuDefinition(Written());
            ASSERT_TRUE(written.ok());
            const std::vector<model::ButtonEntry>& buttons = written.menu->menu.Buttons;
            ASSERT_EQ(buttons.size(), static_cast<std::size_t>(count));
            EXPECT_EQ(buttons[0].Description, "Button 1\r\nof twenty, changed");
            for (int k = 1; k <= count; ++k)
                EXPECT_EQ(buttons[static_cast<std::size_t>(k - 1)].ImageFile,
                          "b" + std::to_string(k) + "u.bmp");
        }
    }
}

// A background of another size than when the file was read, under a text
// area placed by hand: Finish says what changed and asks. Keep leaves the
// text area where the author put it and fits the block, which no longer
// fits, anew; Fit Anew fits all; Go Back writes nothing and stays on the page.
TEST_F(EditMenuTest, AChangedBitmapSizeAsksWhatToKeep) {
    struct Case {
        const char* what;
        int answer;
        std::map<int, std::string> lines;  // changed from the file as arranged; none: not written
    };
    // The block, 50 high, then stands 16 pixels above the bottom of 250: at
    // 184; the text area fitted ends 16 pixels above it.
    const Case cases[] = {
        {"keep where it fits", 0, {{6, "184"}}},
        {"fit anew", 1, {{6, "184"}, {21, "16"}, {22, "16"}, {23, "384"}, {24, "168"}}},
        {"go back", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(d_.path())) fs::remove(entry.path());
        host_.messages.clear();
        const std::string arranged =
            ThreeButtonCdWith({{21, "26"}, {22, "26"}, {23, "240"}, {24, "150"}});
        Form1& f = StartEditing();
        ASSERT_TRUE(edited_);
        CdBitmap("back.bmp", 400, 250);  // 50 pixels lower than when read
        NextTo(12);
        host_.choiceAnswers.push_back(c.answer);
        Finish();
        ASSERT_FALSE(host_.messages.empty());
        EXPECT_EQ(host_.messages.front().text,
                  PlacementQuestion("plinthr.ini",
                                    "The bitmap \"back.bmp\" of the background is 400 x 250 "
                                    "pixels, it was 400 x 300"));
        EXPECT_EQ(host_.messages.front().answers, kPlacementAnswers);
        if (c.lines.empty()) {
            EXPECT_EQ(host_.messages.size(), 1u);
            EXPECT_EQ(StageAt(f), 12);
            EXPECT_EQ(Written(), arranged);
            continue;
        }
        EXPECT_EQ(host_.messageTexts().back(), kSaved);
        std::vector<std::string> expected = Lines(arranged);
        for (const auto& [line, text] : c.lines)
            expected[static_cast<std::size_t>(line - 1)] = text;
        EXPECT_EQ(Lines(Written()), expected);
    }
}

// Edited by hand on this system: line feeds, a byte-order mark, UTF-8, a
// flag in lower case and the last empty line gone. It opens, and Finish
// writes the form the player needs: the golden file itself.
TEST_F(EditMenuTest, AFileEditedByHandOpensAndFinishWritesItsProperForm) {
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    const std::string golden = ThreeButtonCd();
    std::string edited = model::FromWindows1252(golden);
    edited.replace(edited.find("\r\nTrue\r\n"), 8, "\r\ntrue\r\n");
    edited.resize(edited.size() - 2);
    for (std::size_t at; (at = edited.find("\r\n")) != std::string::npos;)
        edited.replace(at, 2, "\n");
    d_.Write("plinthr.ini", "\xEF\xBB\xBF" + edited);

    Form1& f = StartEditing();
    ASSERT_TRUE(edited_) << host_.messageTexts().join(QLatin1Char('\n')).toStdString();
    NextTo(3);
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text2"))->text(),
              QString::fromUtf8("Our CD Men\xC3\xBC"));
    NextTo(12);
    Finish();
    EXPECT_EQ(host_.messageTexts(), QStringList{kSaved});
    EXPECT_TRUE(Written() == golden) << "written:\n" << Written();
}

// A file that cannot be used: its name, the line and the reason in one
// question, whether to start with fresh answers. Yes: the usual fresh
// answers but for the file's name on the last page, nothing written, and a
// Finish that asks before it replaces the file. No: the wizard ends.
TEST_F(EditMenuTest, ABrokenFileLeavesFreshAnswers) {
    // The golden file's first button 21 times over.
    const std::vector<std::string> golden = Lines(platform_test::ReadAll(kGoldenThree));
    std::string twentyOne;
    for (int i = 0; i < 27; ++i) twentyOne += golden[static_cast<std::size_t>(i)] + "\r\n";
    for (int k = 0; k < 21; ++k)
        for (int i = 27; i < 32; ++i) twentyOne += golden[static_cast<std::size_t>(i)] + "\r\n";
    twentyOne += "\r\n\r\n\r\n";
    std::string badPosition = platform_test::ReadAll(kGoldenThree);
    badPosition.replace(badPosition.find("\r\n3\r\n"), 5, "\r\n7\r\n");
    const std::string notAMenu = "[menu]\nname=value\n";

    struct Case {
        const char* what;
        const char* file;  // in D:; null for the default name, not written
        bool bare;         // given by its name alone
        std::string bytes;
        QStringList said;  // texts the message holds
    };
    const Case cases[] = {
        {"missing", nullptr, false, "", {"plinthr.ini\"", "cannot be read", "No such file"}},
        {"empty", "empty.ini", false, "", {"empty.ini\"", "found an empty file"}},
        {"a bad position",
         "plinthr.ini",
         false,
         badPosition,
         {"plinthr.ini\"", "Line 4: expected an integer from 0 to 4, found \"7\"."}},
        {"not a menu", "plin3.ini", true, notAMenu, {"plin3.ini\"", "Line 1", "\"[menu]\""}},
        {"twenty-one buttons",
         "plinthr.ini",
         false,
         twentyOne,
         {"Line 128: button 21 begins there", "up to 20 buttons; this one has 21"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(d_.path())) fs::remove(entry.path());
        host_.messages.clear();
        CdBitmap("back.bmp", 400, 300);
        CdBitmap("playu.bmp", 120, 40);
        if (c.file) d_.Write(c.file, c.bytes);
        const auto before = Contents(d_.path());
        host_.messageAnswers = {MsgAnswer::Yes};
        // A bare name is a file of the CD folder; the message names its path.
        const QString native = !c.file  ? QString()
                               : c.bare ? QString::fromLatin1(c.file)
                                        : QString::fromStdString((d_.path() / c.file).string());
        Form1& f = StartEditing(native);
        EXPECT_EQ(outcome_, EditOutcome::FreshAnswers);
        ASSERT_EQ(host_.messages.size(), 1u);
        const QString& said = host_.messages[0].text;
        const QString shownPath =
            QString::fromStdString((d_.path() / (c.file ? c.file : "plinthr.ini")).string());
        EXPECT_TRUE(said.contains(QLatin1Char('"') + shownPath + QLatin1Char('"')))
            << said.toStdString();
        for (const QString& part : c.said) EXPECT_TRUE(said.contains(part)) << said.toStdString();
        EXPECT_TRUE(said.endsWith(
            QLatin1String("Do you want to start with new answers? No ends the wizard.")));
        EXPECT_EQ(host_.messages[0].title, QStringLiteral("Plinthar Graphic Setup Wizard"));
        EXPECT_EQ(host_.messages[0].buttons, MsgButtons::YesNo);

        // Fresh answers, as start-up gives them: in the record, and on the
        // pages, which answering has built.
        const WizardAnswers fresh = f.answers();
        EXPECT_EQ(fresh.menu.BackgroundFile, "back.bmp");
        EXPECT_EQ(fresh.menu.IniName, c.file ? c.file : "plinthr.ini");
        EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text1"))->text(), QStringLiteral("back.bmp"));
        EXPECT_TRUE(Named<QRadioButton>(f, QStringLiteral("Option1(0)"))->isChecked());
        EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text2"))->text(), QString());
        EXPECT_EQ(f.state().MaxButt, -1);
        EXPECT_EQ(f.state().ButtNo, 1);
        EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text3"))->text(), QStringLiteral("back.bmp"));
        EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("Combo1"))->currentText(),
                  QStringLiteral("10"));
        EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("Text9"))->text(),
                  QString::fromLatin1(c.file ? c.file : "plinthr.ini"));
        EXPECT_EQ(Contents(d_.path()), before);

        // Finish over the file that could not be read asks first; No keeps it.
        NextTo(12);
        host_.messages.clear();
        host_.messageAnswers = {MsgAnswer::No};
        Finish();
        if (c.file) {
            ASSERT_EQ(host_.messages.size(), 1u) << host_.messageTexts().join('|').toStdString();
            EXPECT_EQ(host_.messages[0].buttons, MsgButtons::YesNo);
            EXPECT_TRUE(host_.messages[0].text.startsWith(
                QStringLiteral("The wizard could not read \"D:\\%1\" as a menu").arg(c.file)))
                << host_.messages[0].text.toStdString();
            EXPECT_EQ(Contents(d_.path()), before);
            EXPECT_EQ(StageAt(f), 12);
        } else {
            // None there: a new file, nothing to ask.
            EXPECT_EQ(host_.messageTexts(), QStringList{kSaved});
        }
    }
}

TEST_F(EditMenuTest, ARefusedFileCanEndTheWizard) {
    CdBitmap("back.bmp", 400, 300);
    d_.Write("plinbad.ini", "not a menu\r\n");
    const auto before = Contents(d_.path());
    host_.messageAnswers = {MsgAnswer::No};
    StartEditing(QStringLiteral("plinbad.ini"));
    EXPECT_EQ(outcome_, EditOutcome::End);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(Contents(d_.path()), before);
}

}  // namespace
}  // namespace wizard::testing
