// The drive, directory and file lists over a drive table of temporary
// directories: values set from code and by user-like input, the signals they
// raise, and the refusals of a drive that is not ready.
#include "wizard/controls/file_lists.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/drive_table.h"
#include "widgets/artwork.h"

namespace fs = std::filesystem;

static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace wizard {
namespace {

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

QStringList Texts(const EntryList& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.text(i);
    return texts;
}

int RowOf(const EntryList& list, const QString& text) { return list.findRow(text); }

QPoint CentreOf(const EntryList& list, int row) { return list.rowRect(row).center(); }

// C: a small tree, D: the program's directory "CDPROG" with the current
// directory D:\ART, E: a drive whose root does not exist (no medium).
class FileListsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() /
                ("plinthar-lists-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        c_ = base_ / "croot";
        d_ = base_ / "CDPROG";
        fs::create_directories(c_ / "Alpha" / "Deep");
        fs::create_directories(c_ / "beta");
        fs::create_directories(d_ / "ART" / "Icons");
        fs::create_directories(d_ / "ART" / "backs");
        fs::create_directories(d_ / "SETUP");
        Touch(d_ / "ART" / "a.bmp");
        Touch(d_ / "ART" / "B.BMP");
        Touch(d_ / "ART" / "c.Bmp");
        Touch(d_ / "ART" / "notes.txt");
        Touch(d_ / "ART" / "bmp");
        Touch(d_ / "menu.bmp");
        Touch(c_ / "root.bmp");
        drives_ = std::make_unique<platform::DriveTable>(
            std::vector<platform::Drive>{{'C', c_}, {'D', d_}, {'E', base_ / "nomedium"}}, 'D',
            d_ / "ART");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(d_ / "ART" / "locked", fs::perms::owner_all, ec);
        fs::remove_all(base_, ec);
    }

    fs::path base_, c_, d_;
    std::unique_ptr<platform::DriveTable> drives_;
};

// --- DriveList ---------------------------------------------------------------

TEST(DriveListLabels, LetterThenTheRootsName) {
    const platform::DriveTable table(
        {{'C', "/"}, {'D', "/opt/cds/MyCD"}, {'E', "/media/user/HOLIDAY/"}}, 'C', "/");
    DriveList list(table, nullptr);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(0), "c:");
    EXPECT_EQ(list.itemText(1), "d: [MyCD]");
    EXPECT_EQ(list.itemText(2), "e: [HOLIDAY]");
    EXPECT_EQ(list.drive(), "C:");
    EXPECT_FALSE(list.accessibleName().isEmpty());
}

TEST_F(FileListsTest, DriveListStartsOnTheCurrentDrive) {
    DriveList list(*drives_, nullptr);
    EXPECT_EQ(list.drive(), "D:");
    EXPECT_EQ(list.currentText(), "d: [CDPROG]");
}

TEST_F(FileListsTest, DriveListSetDriveFromAnyTextNamingTheDrive) {
    struct Case {
        const char* text;
        bool accepted;
        const char* drive;
        int changes;  // total changed() so far
    };
    // Applied in order on one list: each row starts where the previous ended.
    const Case cases[] = {
        {"c", true, "C:", 1},         {"C:", true, "C:", 1}, {"c:\\", true, "C:", 1},
        {"D:\\SETUP", true, "D:", 2}, {"d", true, "D:", 2},  {"e:", true, "E:", 3},
        {"Z:", false, "E:", 3},       {"", false, "E:", 3},  {"1:", false, "E:", 3},
        {"C:\\", true, "C:", 4},
    };
    DriveList list(*drives_, nullptr);
    QSignalSpy changed(&list, &DriveList::changed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(list.setDrive(c.text), c.accepted);
        EXPECT_EQ(list.drive(), c.drive);
        EXPECT_EQ(changed.count(), c.changes);
    }
}

TEST_F(FileListsTest, DriveListArrowsBrowseEnterChooses) {
    DriveList list(*drives_, nullptr);
    QSignalSpy changed(&list, &DriveList::changed);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.currentText(), "c: [croot]");
    EXPECT_EQ(list.drive(), "D:");  // shown, not chosen
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.drive(), "C:");
    EXPECT_EQ(changed.count(), 1);
    QTest::keyClick(&list, Qt::Key_Up);  // first drive already: nothing moves
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(changed.count(), 1);
}

// A folder's long name: cut in the middle in the closed box, whole in the
// open list, which grows to hold it, and in the tip.
TEST(DriveListLabels, ALongFolderNameIsShownWhole) {
    const char* root = "/opt/cds/Holiday_pictures_of_the_whole_family_2026";
    const platform::DriveTable table({{'C', "/"}, {'D', root}}, 'D', root);
    DriveList list(table, nullptr);
    list.resize(120, list.sizeHint().height());
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QString label = list.itemText(1);
    EXPECT_EQ(list.itemData(1, Qt::ToolTipRole).toString(), root);
    EXPECT_GT(list.fontMetrics().horizontalAdvance(label), list.width());

    list.showPopup();
    EXPECT_GE(list.view()->viewport()->width(), list.fontMetrics().horizontalAdvance(label));
    list.hidePopup();
    EXPECT_EQ(list.drive(), "D:");
}

// --- DirList -----------------------------------------------------------------

TEST_F(FileListsTest, DirListShowsAncestorsThenSubdirectories) {
    DirList list(*drives_, nullptr);
    EXPECT_EQ(list.path(), "D:\\ART");
    EXPECT_EQ(Texts(list), (QStringList{"d:\\", "ART", "backs", "Icons"}));
    ASSERT_GE(list.currentRow(), 0);
    EXPECT_EQ(list.text(list.currentRow()), "ART");  // the open directory

    ASSERT_TRUE(list.setPath("C:\\Alpha\\Deep"));
    EXPECT_EQ(Texts(list), (QStringList{"c:\\", "Alpha", "Deep"}));
    EXPECT_EQ(list.currentRow(), 2);

    ASSERT_TRUE(list.setPath("C:\\"));
    EXPECT_EQ(Texts(list), (QStringList{"c:\\", "Alpha", "beta"}));
    EXPECT_EQ(list.currentRow(), 0);
}

TEST_F(FileListsTest, DirListIndentsDeeperLevels) {
    DirList list(*drives_, nullptr);
    list.resize(300, 300);
    ASSERT_TRUE(list.setPath("C:\\Alpha"));  // c:\, Alpha, Deep
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.clearSelection();  // no highlight bar to confuse the scan
    const QImage shot = list.viewport()->grab().toImage();
    const QRgb background = shot.pixel(shot.width() - 1, shot.height() - 1);
    // Leftmost painted column of each row: the icon moves right level by level.
    auto firstInk = [&](int row) {
        const QRect r = list.rowRect(row);
        for (int x = r.left(); x < r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (shot.pixel(x, y) != background) return x;
        return -1;
    };
    const int root = firstInk(0), alpha = firstInk(1), deep = firstInk(2);
    EXPECT_GE(root, 0);
    EXPECT_GT(alpha, root);
    EXPECT_GT(deep, alpha);
}

// The open folders (the root and the folder shown) and the closed ones
// below them each have their own drawn folder.
TEST_F(FileListsTest, DirListShowsOpenAndClosedFolders) {
    DirList list(*drives_, nullptr);  // d:\, ART, then Icons and backs
    ASSERT_EQ(list.count(), 4);
    const auto image = [&](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const QImage open = image(widgets::FolderIcon(true));
    const QImage closed = image(widgets::FolderIcon(false));
    ASSERT_FALSE(open.isNull());
    ASSERT_NE(open, closed);
    EXPECT_EQ(image(list.icon(0)), open);
    EXPECT_EQ(image(list.icon(1)), open);
    EXPECT_EQ(image(list.icon(2)), closed);
    EXPECT_EQ(image(list.icon(3)), closed);
}

TEST_F(FileListsTest, DirListSetPathTable) {
    struct Case {
        const char* text;
        bool accepted;
        const char* path;  // path() afterwards; the list starts at D:\ART each time
    };
    const Case cases[] = {
        {"D:\\ART", true, "D:\\ART"},
        {"D:\\ART\\", true, "D:\\ART"},
        {"d:\\ART", true, "D:\\ART"},
        {"D:\\\\ART\\\\Icons", true, "D:\\ART\\Icons"},
        {"D:\\ART\\..", true, "D:\\"},
        {"D:\\", true, "D:\\"},
        {"D:", true, "D:\\ART"},
        {"C:", true, "C:\\"},
        {"c:\\Alpha\\Deep", true, "C:\\Alpha\\Deep"},
        {"E:", false, "D:\\ART"},
        {"E:\\", false, "D:\\ART"},
        {"D:\\Missing", false, "D:\\ART"},
        {"D:\\menu.bmp", false, "D:\\ART"},
        {"D:\\art", false, "D:\\ART"},  // names follow the native file system's case
        {"X:\\", false, "D:\\ART"},
        {"D:ART", false, "D:\\ART"},
        {"", false, "D:\\ART"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DirList list(*drives_, nullptr);
        const QStringList before = Texts(list);
        QSignalSpy changed(&list, &DirList::changed);
        EXPECT_EQ(list.setPath(c.text), c.accepted);
        EXPECT_EQ(list.path(), c.path);
        EXPECT_EQ(changed.count(), list.path() == "D:\\ART" ? 0 : 1);
        if (!c.accepted) {
            EXPECT_EQ(Texts(list), before);
        }
    }
}

TEST_F(FileListsTest, DirListSetToTheDirectoryOpenAlready) {
    DirList list(*drives_, nullptr);
    const QStringList before = Texts(list);
    QSignalSpy changed(&list, &DirList::changed);
    for (const char* text : {"D:\\ART", "d:\\ART\\", "D:"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(list.setPath(text));
        EXPECT_EQ(list.path(), "D:\\ART");
        EXPECT_EQ(Texts(list), before);
    }
    EXPECT_EQ(changed.count(), 0);

    // Gone since it was opened: refused, as any unreadable directory is.
    fs::rename(d_ / "ART", d_ / "ART2");
    EXPECT_FALSE(list.setPath("D:\\ART"));
    EXPECT_EQ(Texts(list), before);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(FileListsTest, DirListRefusesADirectoryItCannotRead) {
    fs::create_directory(d_ / "ART" / "locked");
    fs::permissions(d_ / "ART" / "locked", fs::perms::none);
    DirList list(*drives_, nullptr);
    const QStringList before = Texts(list);
    QSignalSpy changed(&list, &DirList::changed);
    {
        // Root reads every directory: open it as an ordinary user would.
        const bool asRoot = ::geteuid() == 0;
        ASSERT_TRUE(!asRoot || ::seteuid(65534) == 0);
        const bool opened = list.setPath("D:\\ART\\locked");
        if (asRoot && ::seteuid(0) != 0) std::abort();
        EXPECT_FALSE(opened);
    }
    EXPECT_EQ(list.path(), "D:\\ART");
    EXPECT_EQ(Texts(list), before);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(FileListsTest, DirListReportsAnEntryGoneBeforeItIsOpened) {
    DirList list(*drives_, nullptr);
    const int row = RowOf(list, "Icons");
    ASSERT_GE(row, 0);
    fs::remove(d_ / "ART" / "Icons");
    QSignalSpy changed(&list, &DirList::changed);
    QSignalSpy failed(&list, &DirList::openFailed);
    list.setCurrentRow(row);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.path(), "D:\\ART");
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "D:\\ART\\Icons");
}

TEST_F(FileListsTest, DirListOpensOnDoubleClickOrEnterOnly) {
    DirList list(*drives_, nullptr);
    list.resize(200, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changed(&list, &DirList::changed);

    // A click highlights without opening.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, RowOf(list, "Icons")));
    EXPECT_EQ(list.text(list.currentRow()), "Icons");
    EXPECT_EQ(list.path(), "D:\\ART");
    EXPECT_EQ(changed.count(), 0);

    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, RowOf(list, "backs")));
    EXPECT_EQ(list.path(), "D:\\ART\\backs");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.text(list.currentRow()), "backs");

    // Arrows move the highlight up to the root; Enter opens it.
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.path(), "D:\\ART\\backs");
    EXPECT_EQ(changed.count(), 1);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.path(), "D:\\");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(Texts(list), (QStringList{"d:\\", "ART", "SETUP"}));

    // Opening the directory open already is no change.
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(changed.count(), 2);
}

// In a dialog Enter is OK's; Space and Right open the highlighted folder,
// Backspace and Left the one above, down to any folder and back to the root.
TEST_F(FileListsTest, DirListKeysOpenFoldersWithoutTakingEnter) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* dirs = new DirList(*drives_, &dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    layout->addWidget(dirs);
    layout->addWidget(ok);
    dirs->setEnterOpens(false);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dirs->setFocus();

    struct Step {
        const char* highlight;  // the entry highlighted first, if any
        Qt::Key key;
        const char* path;
    };
    const Step steps[] = {
        {"Icons", Qt::Key_Space, "D:\\ART\\Icons"},
        {nullptr, Qt::Key_Backspace, "D:\\ART"},
        {"backs", Qt::Key_Right, "D:\\ART\\backs"},
        {nullptr, Qt::Key_Left, "D:\\ART"},
        {nullptr, Qt::Key_Left, "D:\\"},
        {nullptr, Qt::Key_Backspace, "D:\\"},
        {"SETUP", Qt::Key_Right, "D:\\SETUP"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.path);
        if (step.highlight) {
            const int row = RowOf(*dirs, step.highlight);
            ASSERT_GE(row, 0);
            dirs->setCurrentRow(row);
        }
        QTest::keyClick(dirs, step.key);
        EXPECT_EQ(dirs->path(), step.path);
    }
    EXPECT_EQ(pressed.count(), 0);
    QTest::keyClick(dirs, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(dirs->path(), "D:\\SETUP");
}

// --- FileList ----------------------------------------------------------------

TEST_F(FileListsTest, FileListStartsInTheCurrentDirectory) {
    FileList list(*drives_, nullptr);
    EXPECT_EQ(list.path(), "D:\\ART");
    EXPECT_EQ(Texts(list), (QStringList{"a.bmp", "B.BMP", "bmp", "c.Bmp", "notes.txt"}));
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.fileName(), "");
    EXPECT_FALSE(list.accessibleName().isEmpty());
    EXPECT_FALSE(DirList(*drives_, nullptr).accessibleName().isEmpty());
}

TEST_F(FileListsTest, FileListPatternRegardlessOfCase) {
    FileList list(*drives_, nullptr);
    for (const char* pattern : {"*.bmp", "*.BMP"}) {
        SCOPED_TRACE(pattern);
        list.setPattern(pattern);
        EXPECT_EQ(list.pattern(), pattern);
        EXPECT_EQ(Texts(list), (QStringList{"a.bmp", "B.BMP", "c.Bmp"}));
    }
    list.setPattern("");
    EXPECT_EQ(list.listCount(), 5);
    list.setPattern("*.bmp");
    ASSERT_TRUE(list.setPath("D:\\"));  // the pattern holds across directories
    EXPECT_EQ(Texts(list), (QStringList{"menu.bmp"}));
}

// The first name in list order that begins with one of the words, letter
// case aside as a name's lower-case text reads: ASCII capitals and the
// Kelvin sign, which lowers to "k"; no other letter turns into these.
TEST_F(FileListsTest, FileListFindsTheFirstNameStartingWithAWord) {
    const struct {
        std::vector<std::string> names;
        int row;
    } cases[] = {
        {{"a.bmp", "MAIN.bmp", "back.bmp"}, 1},  // back.bmp comes before MAIN.bmp
        {{"Logo.bmp"}, 0},
        {{"bac.bmp", "ba.bmp", "xlogo.bmp", "l\xC3\xB3go.bmp"}, -1},
        {{"bac\xE2\x84\xAA.bmp"}, 0},
        {{}, -1},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string dir = "S" + std::to_string(n++);
        fs::create_directory(d_ / dir);
        for (const std::string& name : c.names) Touch(d_ / dir / name);
        FileList list(*drives_, nullptr, "*.bmp");
        ASSERT_TRUE(list.setPath(QString::fromStdString("D:\\" + dir)));
        EXPECT_EQ(list.firstStartingWith({"logo", "back", "main"}), c.row) << dir;
    }
}

TEST_F(FileListsTest, FileListWithItsPatternFromTheStart) {
    FileList list(*drives_, nullptr, "*.BMP");
    EXPECT_EQ(list.path(), "D:\\ART");
    EXPECT_EQ(list.pattern(), "*.BMP");
    EXPECT_EQ(Texts(list), (QStringList{"a.bmp", "B.BMP", "c.Bmp"}));
    EXPECT_EQ(list.listIndex(), -1);
}

TEST_F(FileListsTest, FileListTakesOverTheEntriesOfAListOfTheSameStart) {
    FileList first(*drives_, nullptr, "*.bmp");
    first.setListIndex(1);
    // Made later than `first`, so a file added meanwhile shows which list
    // read the directory.
    Touch(d_ / "ART" / "d.bmp");
    QSignalSpy clicked(&first, &FileList::clicked);
    FileList same(*drives_, nullptr, "*.bmp", &first);
    EXPECT_EQ(Texts(same), (QStringList{"a.bmp", "B.BMP", "c.Bmp"}));
    EXPECT_EQ(same.listIndex(), -1);
    EXPECT_EQ(same.path(), "D:\\ART");
    EXPECT_EQ(first.listIndex(), 1);

    FileList otherPattern(*drives_, nullptr, "*.txt", &first);
    EXPECT_EQ(Texts(otherPattern), (QStringList{"notes.txt"}));
    ASSERT_TRUE(first.setPath("D:\\"));
    FileList otherPlace(*drives_, nullptr, "*.bmp", &first);
    EXPECT_EQ(Texts(otherPlace), (QStringList{"a.bmp", "B.BMP", "c.Bmp", "d.bmp"}));
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(FileListsTest, FileListSetPathRefusalsChangeNothing) {
    FileList list(*drives_, nullptr);
    list.setListIndex(1);
    for (const char* path : {"E:", "E:\\", "D:\\Missing", "Q:\\", "D:ART"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(list.setPath(path));
        EXPECT_EQ(list.path(), "D:\\ART");
        EXPECT_EQ(list.listCount(), 5);
        EXPECT_EQ(list.fileName(), "B.BMP");
    }
    ASSERT_TRUE(list.setPath("C:\\"));
    EXPECT_EQ(list.path(), "C:\\");
    EXPECT_EQ(list.listIndex(), -1);  // a relist clears the selection
}

TEST_F(FileListsTest, FileListSelectionFromCodeRaisesClick) {
    FileList list(*drives_, nullptr);
    QSignalSpy clicked(&list, &FileList::clicked);
    list.setListIndex(2);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(list.listIndex(), 2);
    EXPECT_EQ(list.fileName(), "bmp");
    EXPECT_EQ(list.listItem(2), "bmp");
    EXPECT_EQ(list.listItem(99), "");

    list.setListIndex(2);  // again: still a Click
    EXPECT_EQ(clicked.count(), 2);

    list.setListIndex(-1);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.fileName(), "");
    list.setListIndex(5);  // past the end: cleared as well
    EXPECT_EQ(list.listIndex(), -1);
    ASSERT_TRUE(list.setPath("D:\\ART"));
    list.setPattern("*.txt");
    EXPECT_EQ(clicked.count(), 2);  // clearing and relisting raise no Click
}

TEST_F(FileListsTest, FileListUserClicksAndDoubleClicks) {
    FileList list(*drives_, nullptr);
    list.resize(200, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QStringList events;
    QObject::connect(&list, &FileList::clicked, [&] { events << "click:" + list.fileName(); });
    QObject::connect(&list, &FileList::doubleClicked,
                     [&] { events << "dblclick:" + list.fileName(); });

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 1));
    EXPECT_EQ(events, (QStringList{"click:B.BMP"}));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 1));
    EXPECT_EQ(events, (QStringList{"click:B.BMP", "click:B.BMP"}));

    events.clear();
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(events, (QStringList{"click:bmp"}));

    events.clear();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 3));
    EXPECT_EQ(events, (QStringList{"click:c.Bmp", "dblclick:c.Bmp"}));

    events.clear();
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(events, (QStringList{"dblclick:c.Bmp"}));
}

// Reached by Tab, the list highlights its first file; the first arrow
// selects that file rather than passing over it.
TEST_F(FileListsTest, FileListFirstArrowAfterTabSelectsTheFirstFile) {
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* name = new QLineEdit(&dialog);
        auto* files = new FileList(*drives_, &dialog, "*.bmp");
        layout->addWidget(name);
        layout->addWidget(files);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Tab);
        ASSERT_TRUE(files->hasFocus());
        QSignalSpy clicked(files, &FileList::clicked);
        QTest::keyClick(files, key);
        EXPECT_EQ(files->listIndex(), 0) << key;
        EXPECT_EQ(clicked.count(), 1);
        QTest::keyClick(files, Qt::Key_Down);
        EXPECT_EQ(files->listIndex(), 1);
    }
}

// Names longer than the list: cut in the middle, so the variants of one
// long name still differ where they differ, at the end; the whole name is
// the row's tip; every row fits the list's width, so nothing scrolls sideways
// and no name runs under the scroll bar.
TEST_F(FileListsTest, FileListLongNamesKeepTheirEnds) {
    const fs::path dir = d_ / "LONG";
    fs::create_directory(dir);
    const QStringList names = {"Browse_the_CD_contents_with_the_file_manager_d.bmp",
                               "Browse_the_CD_contents_with_the_file_manager_o.bmp",
                               "Browse_the_CD_contents_with_the_file_manager_u.bmp"};
    for (const QString& name : names) Touch(dir / name.toStdString());
    for (int i = 0; i < 30; ++i) Touch(dir / ("z" + std::to_string(i) + ".bmp"));
    FileList list(*drives_, nullptr, "*.bmp");
    list.resize(150, 200);
    ASSERT_TRUE(list.setPath("D:\\LONG"));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    const QImage shown = list.viewport()->grab().toImage();
    QList<QImage> rows;
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.model()->index(row, 0).data(Qt::ToolTipRole).toString(), names[row]);
        const QRect rect = list.rowRect(row);
        EXPECT_LE(rect.right(), list.viewport()->width());
        rows << shown.copy(rect);
    }
    EXPECT_NE(rows[0], rows[1]);
    EXPECT_NE(rows[1], rows[2]);
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
}

TEST_F(FileListsTest, EnterInAListIsNotAlsoTheDialogsDefaultButton) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* dirs = new DirList(*drives_, &dialog);
    auto* files = new FileList(*drives_, &dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    layout->addWidget(dirs);
    layout->addWidget(files);
    layout->addWidget(ok);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    QSignalSpy doubleClicked(files, &FileList::doubleClicked);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    files->setFocus();
    files->setListIndex(0);
    QTest::keyClick(files, Qt::Key_Return);
    EXPECT_EQ(doubleClicked.count(), 1);
    dirs->setFocus();
    dirs->setCurrentRow(0);
    QTest::keyClick(dirs, Qt::Key_Return);
    EXPECT_EQ(dirs->path(), "D:\\");
    EXPECT_EQ(pressed.count(), 0);

    // With no entry to act on, Enter is the dialog's again.
    files->setPattern("*.none");
    files->setFocus();
    QTest::keyClick(files, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(doubleClicked.count(), 1);
}

// --- The chain Drive -> Dir -> File, as a page wires it ------------------------

struct Chain {
    explicit Chain(const platform::DriveTable& drives)
        : drive(drives, nullptr), dir(drives, nullptr), file(drives, nullptr) {
        file.setPattern("*.bmp");
        QObject::connect(&drive, &DriveList::changed, [this] {
            if (dir.setPath(drive.drive())) {
                shown = drive.drive();
            } else {
                ++refusals;
                drive.setDrive(shown);  // put the drive back
            }
        });
        QObject::connect(&dir, &DirList::changed, [this] { file.setPath(dir.path()); });
    }
    DriveList drive;
    DirList dir;
    FileList file;
    QString shown = drive.drive();
    int refusals = 0;
};

TEST_F(FileListsTest, ChainFromCode) {
    Chain chain(*drives_);
    EXPECT_EQ(chain.file.path(), "D:\\ART");
    ASSERT_TRUE(chain.drive.setDrive("C:"));
    EXPECT_EQ(chain.dir.path(), "C:\\");
    EXPECT_EQ(chain.file.path(), "C:\\");
    EXPECT_EQ(Texts(chain.file), (QStringList{"root.bmp"}));

    ASSERT_TRUE(chain.drive.setDrive("d"));  // back to D:'s current directory
    EXPECT_EQ(chain.dir.path(), "D:\\ART");
    EXPECT_EQ(chain.file.listCount(), 3);
    EXPECT_EQ(chain.refusals, 0);
}

TEST_F(FileListsTest, ChainPutsANotReadyDriveBack) {
    Chain chain(*drives_);
    ASSERT_TRUE(chain.dir.setPath("D:\\SETUP"));
    QSignalSpy dirChanged(&chain.dir, &DirList::changed);

    chain.drive.setDrive("E:");
    EXPECT_EQ(chain.refusals, 1);
    EXPECT_EQ(chain.drive.drive(), "D:");
    EXPECT_EQ(chain.drive.currentText(), "d: [CDPROG]");
    // Putting D: back moved the list to D:'s current directory, once.
    EXPECT_EQ(chain.dir.path(), "D:\\ART");
    EXPECT_EQ(dirChanged.count(), 1);
    EXPECT_EQ(chain.file.path(), "D:\\ART");
}

TEST_F(FileListsTest, ChainFromUserActions) {
    Chain chain(*drives_);
    chain.dir.resize(200, 300);
    chain.file.resize(200, 300);
    chain.drive.show();
    chain.dir.show();
    chain.file.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chain.file));

    QTest::keyClick(&chain.drive, Qt::Key_Up);  // d: -> c:
    QTest::keyClick(&chain.drive, Qt::Key_Return);
    EXPECT_EQ(chain.dir.path(), "C:\\");
    EXPECT_EQ(chain.file.path(), "C:\\");

    QTest::mouseDClick(chain.dir.viewport(), Qt::LeftButton, {},
                       CentreOf(chain.dir, RowOf(chain.dir, "Alpha")));
    EXPECT_EQ(chain.dir.path(), "C:\\Alpha");
    EXPECT_EQ(chain.file.path(), "C:\\Alpha");
    EXPECT_EQ(chain.file.listCount(), 0);

    QTest::keyClick(&chain.drive, Qt::Key_Down);  // c: -> d:
    QTest::keyClick(&chain.drive, Qt::Key_Down);  // d: -> e:
    EXPECT_EQ(chain.refusals, 0);
    QTest::keyClick(&chain.drive, Qt::Key_Return);  // e: is not ready
    EXPECT_EQ(chain.refusals, 1);
    // Back to the drive chosen last: d: was only passed over.
    EXPECT_EQ(chain.drive.drive(), "C:");
    EXPECT_EQ(chain.dir.path(), "C:\\");
    EXPECT_EQ(chain.file.path(), "C:\\");
}

// Arrows pass over a drive without a medium to the drives after it; nothing
// is chosen, and nothing refused, until Enter or the open list's closing.
TEST_F(FileListsTest, ChainArrowsBrowsePastANotReadyDrive) {
    fs::create_directories(base_ / "stick");
    drives_ = std::make_unique<platform::DriveTable>(
        std::vector<platform::Drive>{
            {'C', c_}, {'D', d_}, {'E', base_ / "nomedium"}, {'F', base_ / "stick"}},
        'D', d_ / "ART");
    Chain chain(*drives_);
    chain.drive.show();
    QApplication::setActiveWindow(&chain.drive);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chain.drive));
    chain.drive.setFocus();

    QTest::keyClick(&chain.drive, Qt::Key_Down);  // e:
    QTest::keyClick(&chain.drive, Qt::Key_Down);  // f:
    EXPECT_EQ(chain.drive.currentText(), "f: [stick]");
    EXPECT_EQ(chain.refusals, 0);
    EXPECT_EQ(chain.dir.path(), "D:\\ART");
    QTest::keyClick(&chain.drive, Qt::Key_Return);
    EXPECT_EQ(chain.dir.path(), "F:\\");

    // Browsed, then the open list closed without a pick: the drive shown is chosen.
    QTest::keyClick(&chain.drive, Qt::Key_Up);
    QTest::keyClick(&chain.drive, Qt::Key_Up);
    chain.drive.showPopup();
    chain.drive.hidePopup();
    EXPECT_EQ(chain.dir.path(), "D:\\ART");

    // Browsed and left: the chosen drive shows again, nothing changed.
    QTest::keyClick(&chain.drive, Qt::Key_Up);
    EXPECT_EQ(chain.drive.currentText(), "c: [croot]");
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(chain.drive.currentText(), "d: [CDPROG]");
    EXPECT_EQ(chain.drive.drive(), "D:");
    EXPECT_EQ(chain.refusals, 0);
}

// --- Speed -------------------------------------------------------------------

TEST_F(FileListsTest, HiddenListShowsItsSelectionWhenShown) {
    const fs::path many = d_ / "MANY";
    fs::create_directory(many);
    for (int i = 0; i < 300; ++i) Touch(many / ("img" + std::to_string(1000 + i) + ".bmp"));
    FileList list(*drives_, nullptr, "*.bmp");
    list.resize(200, 150);
    ASSERT_TRUE(list.setPath("D:\\MANY"));
    list.setListIndex(250);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_TRUE(list.viewport()->rect().intersects(list.rowRect(250)));
    EXPECT_EQ(list.fileName(), "img1250.bmp");
}

// How long the listing takes is the listing benchmark's to measure.
TEST_F(FileListsTest, TenThousandBitmapsAreListedInOrder) {
    const fs::path many = d_ / "MANY";
    fs::create_directory(many);
    for (int i = 0; i < 10000; ++i) Touch(many / ("img" + std::to_string(10000 + i) + ".bmp"));

    FileList list(*drives_, nullptr);
    list.setPattern("*.bmp");
    list.resize(200, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    ASSERT_TRUE(list.setPath("D:\\MANY"));
    list.setListIndex(0);
    QApplication::processEvents();  // layout and paint of the new list

    EXPECT_EQ(list.listCount(), 10000);
    EXPECT_EQ(list.listItem(9999), "img19999.bmp");
}

}  // namespace
}  // namespace wizard
