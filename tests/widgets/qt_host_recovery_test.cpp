// The real host, at start-up, completes a commit that a killed run left in
// the CD folder, and keeps a journal it cannot trust for the wizard to tell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "model/file_system.h"
#include "platform/commit_journal.h"
#include "platform/file_calls.h"
#include "platform/temp_dir.h"
#include "platform/temporary_files.h"
#include "widgets/qt_host.h"

namespace widgets {
namespace {

namespace fs = std::filesystem;

// The entry of a content that is to take the name `target`.
platform::JournalEntry Entry(const fs::path& content, const std::string& temporary,
                             const std::string& target, const std::string& aside) {
    platform::JournalEntry e{temporary, target, aside, 0, 0};
    const platform::Descriptor file(::open(content.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_EQ(platform::MeasureContent(file.get(), e.size, e.checksum), 0);
    return e;
}

TEST(QtHostStart, CompletesAnInterruptedCommit) {
    platform_test::TempDir cd;
    cd.Write("plinthr.ini", "new menu");  // renamed already
    cd.Write("back.bmp", "old back");
    const std::string pending = platform::NewTemporaryName(cd.path()).filename();
    cd.Write(pending, "new back");
    const std::string aside = platform::NewTemporaryName(cd.path()).filename();
    cd.Write(aside, "old menu");
    const platform::Descriptor folder = platform::OpenFolder(cd.path());
    ASSERT_EQ(platform::WriteJournal(
                  cd.path(), folder.get(),
                  {Entry(cd.path() / "plinthr.ini",
                         platform::NewTemporaryName(cd.path()).filename(), "plinthr.ini", aside),
                   Entry(cd.path() / pending, pending, "back.bmp", {})}),
              0);

    const QtHost host(QString::fromStdString(cd.path().string()));

    EXPECT_TRUE(host.unusableJournal().isEmpty());
    EXPECT_EQ(platform_test::Entries(cd.path()),
              (std::set<std::string>{"back.bmp", "plinthr.ini"}));
    EXPECT_EQ(platform_test::ReadAll(cd.path() / "back.bmp"), "new back");
    EXPECT_EQ(platform_test::ReadAll(cd.path() / "plinthr.ini"), "new menu");
}

// A damaged journal is named at the start; set aside, it no longer stops a
// Finish.
TEST(QtHostStart, KeepsADamagedJournalToTellAndSetsItAside) {
    platform_test::TempDir cd;
    cd.Write("plinthr.ini", "old menu");
    cd.Write(platform::kJournalName, "plinthar commit journal 2\n3");

    QtHost host(QString::fromStdString(cd.path().string()));

    EXPECT_TRUE(host.unusableJournal().contains(platform::kJournalName))
        << host.unusableJournal().toStdString();
    EXPECT_TRUE(host.unusableJournal().contains("damaged"));
    EXPECT_FALSE(host.fileSystem().ReplaceFile("D:\\", "plinthr.ini", "new menu").ok);
    std::string keptAs;
    ASSERT_TRUE(host.setJournalAside(keptAs).ok);
    EXPECT_EQ(keptAs, "D:\\plinthar-commit-journal-set-aside-1.txt");
    EXPECT_TRUE(host.unusableJournal().isEmpty());
    const model::FsResult written =
        host.fileSystem().ReplaceFile("D:\\", "plinthr.ini", "new menu");
    EXPECT_TRUE(written.ok) << written.error;
    EXPECT_EQ(platform_test::Entries(cd.path()),
              (std::set<std::string>{"plinthar-commit-journal-set-aside-1.txt", "plinthr.ini"}));
    EXPECT_EQ(platform_test::ReadAll(cd.path() / "plinthar-commit-journal-set-aside-1.txt"),
              "plinthar commit journal 2\n3");
}

}  // namespace
}  // namespace widgets
