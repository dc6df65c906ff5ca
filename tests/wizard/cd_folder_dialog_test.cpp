// The folder dialog of the first start from the desktop: it says what a CD
// folder is, makes a folder typed that does not exist yet, and offers the
// CD folders chosen lately.
#include "wizard/cd_folder_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "platform/temp_dir.h"
#include "support/file_dialog.h"

namespace wizard::testing {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

class CdFolderDialogTest : public ::testing::Test {
  protected:
    // Settings outlast a dialog and a test run, so they are emptied before each test; folders
    // chosen earlier would otherwise turn up in the next one.
    void SetUp() override {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("plinthar-graphic"),
                  QStringLiteral("plinthar-setup"))
            .clear();
    }

    // Opens the dialog at `start`, lets `act` work on it, and answers a
    // question it asks meanwhile with `answer`.
    std::optional<QString> Choose(const QString& start,
                                  const std::function<void(QFileDialog*)>& act,
                                  QMessageBox::StandardButton answer = QMessageBox::Yes) {
        // A question runs its own event loop inside the key press that caused it, so `act` is
        // stuck until the question is answered. This timer keeps firing in that loop and answers
        // it.
        QTimer questions;
        questions.setInterval(20);
        QObject::connect(&questions, &QTimer::timeout, [&] {
            // While no question is open, the modal widget is the file dialog or nothing; the cast
            // gives null and the tick does nothing.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            asked << box->text();
            // A box without the wanted button, such as a plain notice, is closed with Ok.
            box->button(box->buttons().contains(box->button(answer)) ? answer : QMessageBox::Ok)
                ->click();
        });
        questions.start();
        std::optional<QString> chosen;
        EXPECT_TRUE(
            test_support::WithFileDialog([&] { chosen = ChooseCdFolder(nullptr, start); }, act));
        return chosen;
    }

    static void Type(QFileDialog* dialog, const QString& text) {
        // This is the name field of Qt's own file dialog; a native dialog has no such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, text);
        QTest::keyClick(name, Qt::Key_Return);
    }

    // The text of each question answered, in order; it grows over all the calls of Choose() in one
    // test.
    QStringList asked;
};

TEST_F(CdFolderDialogTest, SaysWhatACdFolderIs) {
    platform_test::TempDir top;
    Choose(Q(top.path()), [](QFileDialog* dialog) {
        const auto* text = dialog->findChild<QLabel*>(QStringLiteral("CdFolderExplanation"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isVisible());
        EXPECT_TRUE(text->text().contains(QStringLiteral("menu player")));
        EXPECT_TRUE(text->text().contains(QStringLiteral("drive D:")));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

TEST_F(CdFolderDialogTest, ATypedFolderThatDoesNotExistIsMadeWhenTheAuthorAgrees) {
    platform_test::TempDir top;
    // Declined: nothing made, the dialog stays open until cancelled.
    EXPECT_FALSE(Choose(
        Q(top.path()),
        [](QFileDialog* dialog) {
            Type(dialog, QStringLiteral("Holiday CD/disc 1"));
            // After No the dialog stays open and Choose() would not return, so it is cancelled
            // from here. Type() returns only once the question has been answered, so the 300 ms
            // start after that.
            QTimer::singleShot(300, dialog, [dialog] { dialog->reject(); });
        },
        QMessageBox::No));
    // One question covers both missing levels, "Holiday CD" and "disc 1".
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.constFirst().contains(QStringLiteral("does not exist")));
    // The outer folder is checked, so a path made halfway would be noticed too.
    EXPECT_FALSE(fs::exists(top.path() / "Holiday CD"));

    const std::optional<QString> chosen = Choose(Q(top.path()), [](QFileDialog* dialog) {
        Type(dialog, QStringLiteral("Holiday CD/disc 1"));
    });
    ASSERT_TRUE(fs::is_directory(top.path() / "Holiday CD" / "disc 1"));
    // The answer is compared with links resolved, as the temporary folder may lie behind one.
    // canonical() needs an existing path, hence the assertion before it.
    EXPECT_EQ(chosen, Q(fs::canonical(top.path() / "Holiday CD" / "disc 1")));
}

TEST_F(CdFolderDialogTest, TheFoldersChosenLatelyAreOfferedNewestFirst) {
    platform_test::TempDir top;
    const QString first = Q(fs::canonical(top.Mkdir("first")));
    const QString second = Q(fs::canonical(top.Mkdir("second")));
    const QString gone = Q(top.Mkdir("gone"));
    // Chosen in the order gone, first, second, so newest first is second, first, gone.
    for (const QString& name :
         {QStringLiteral("gone"), QStringLiteral("first"), QStringLiteral("second")})
        Choose(Q(top.path()), [name](QFileDialog* dialog) { Type(dialog, name); });
    // The folder is removed only after it was chosen: the list must then leave it out and keep the
    // order of the other two.
    fs::remove(gone.toStdString());
    EXPECT_EQ(RecentCdFolders().folders(), (QStringList{second, first}));

    // Without a folder to start in, the last one chosen; the others a click
    // away in the side bar.
    Choose(QString(), [&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->directory().absolutePath(), second);
        // Only the presence of both folders is checked, since the side bar may hold other places
        // too.
        const QList<QUrl> places = dialog->sidebarUrls();
        EXPECT_TRUE(places.contains(QUrl::fromLocalFile(first)));
        EXPECT_TRUE(places.contains(QUrl::fromLocalFile(second)));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace wizard::testing
