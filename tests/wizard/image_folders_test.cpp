// The images page's folder across buttons and start-up: one listing of the
// program's directory for both file lists, a button's folder that vanished
// meanwhile, and a file name that is not text.
#include <QLineEdit>
#include <filesystem>

#include "support/named.h"
#include "support/wizard_fixture.h"
#include "wizard/controls/file_lists.h"

using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

using ImageFolders = WizardFixture;

TEST_F(ImageFolders, StartUpListsTheProgramsDirectoryOnceForBothFileLists) {
    programDir.Write("ART/x.bmp", "BM");
    Start({"a.bmp", "b.bmp"});
    Next();
    EXPECT_TRUE(Named<FileList>(*form, QStringLiteral("File1"))
                    ->sharesListingWith(*Named<FileList>(*form, QStringLiteral("File2"))));
    EXPECT_EQ(Named<FileList>(*form, QStringLiteral("File2"))->listCount(), 2);
    // Each list keeps its own selection.
    Named<FileList>(*form, QStringLiteral("File2"))->setListIndex(1);
    EXPECT_EQ(Named<FileList>(*form, QStringLiteral("File1"))->listIndex(), 0);
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text1"))->text(), "a.bmp");
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text3"))->text(), "b.bmp");

    ASSERT_TRUE(Named<DirList>(*form, QStringLiteral("Dir2"))->setPath("D:\\ART"));
    EXPECT_FALSE(Named<FileList>(*form, QStringLiteral("File1"))
                     ->sharesListingWith(*Named<FileList>(*form, QStringLiteral("File2"))));
    EXPECT_EQ(Named<FileList>(*form, QStringLiteral("File1"))->listCount(), 2);
    EXPECT_EQ(Named<FileList>(*form, QStringLiteral("File2"))->listCount(), 1);
}

TEST_F(ImageFolders, AButtonsFolderThatVanishedIsNamedAndKeptUntilAnotherIsPicked) {
    programDir.Write("ART/playu.bmp", "BM");
    Start({"a.bmp"});
    NextTimes(4);  // button 1's images page
    ASSERT_TRUE(Named<DirList>(*form, QStringLiteral("Dir2"))->setPath("D:\\ART"));
    Named<FileList>(*form, QStringLiteral("File2"))->setListIndex(0);
    NextTimes(5);  // past page 8 with its box ticked: button 2's images page
    ASSERT_EQ(form->state().ButtNo, 2);
    ASSERT_EQ(form->state().ButtonTable[1].ImageDir, "D:\\ART");

    std::filesystem::remove_all(programDir.path() / "ART");
    Back();  // back to button 1, whose folder is gone
    ASSERT_EQ(form->state().ButtNo, 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.contains("D:\\ART")) << host.messages[0].text.toStdString();
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text3"))->text(), "playu.bmp");

    // Leaving the button keeps its folder, not the one the list shows.
    // Button 2 listed the same folder, so it is named again.
    NextTimes(1);
    EXPECT_EQ(form->state().ButtonTable[1].ImageDir, "D:\\ART");
    EXPECT_EQ(form->state().ButtNo, 2);
    EXPECT_EQ(host.messages.size(), 2u);

    // Once the author picks another folder, that one is the button's.
    Back();
    EXPECT_EQ(host.messages.size(), 3u);
    ASSERT_TRUE(Named<DirList>(*form, QStringLiteral("Dir2"))->setPath("C:\\"));
    NextTimes(1);
    EXPECT_EQ(form->state().ButtonTable[1].ImageDir, "C:\\");
}

TEST_F(ImageFolders, ChoosingANameThatIsNotTextIsRefusedWithAMessage) {
    // "pl\xE9yu.bmp": an e acute in Latin-1, which UTF-8 cannot read. Listed
    // first, so start-up proposes it without a message, also when the page is
    // built after the window is shown.
    Start({"a\xE9u.bmp", "b.bmp"});
    ShowActive();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->findChild<FileList*>(QStringLiteral("File2")) != nullptr; }));
    ASSERT_EQ(Named<FileList>(*form, QStringLiteral("File2"))->listCount(), 2);
    EXPECT_TRUE(
        Named<FileList>(*form, QStringLiteral("File2"))->listItem(0).contains(QChar(0xFFFD)));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text3"))->text(), "");

    NextTimes(4);
    Named<FileList>(*form, QStringLiteral("File2"))->setListIndex(1);
    ASSERT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text3"))->text(), "b.bmp");
    QTest::mouseClick(Named<FileList>(*form, QStringLiteral("File2"))->viewport(), Qt::LeftButton,
                      {}, Named<FileList>(*form, QStringLiteral("File2"))->rowRect(0).center());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.contains("cannot be used"))
        << host.messages[0].text.toStdString();
    // The name box is not filled with a name that no file bears.
    EXPECT_EQ(Named<QLineEdit>(*form, QStringLiteral("Text3"))->text(), "b.bmp");
}

}  // namespace
}  // namespace wizard::testing
