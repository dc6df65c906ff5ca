// The real host, at start-up, completes a commit that a killed run left in
// the CD folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/commit_journal.h"
#include "platform/temp_dir.h"
#include "platform/temporary_files.h"
#include "widgets/qt_host.h"

namespace widgets {
namespace {

namespace fs = std::filesystem;

// Lays out a folder as a run killed between two renames leaves it: the first file is already in
// place, the second still waits under a temporary name, and the old first file is kept aside.
// Constructing the host on that folder is all that triggers the recovery.
TEST(QtHostStart, CompletesAnInterruptedCommit) {
    platform_test::TempDir cd;
    cd.Write("plinthr.ini", "new menu");  // renamed already
    cd.Write("back.bmp", "old back");
    const fs::path pending = platform::NewTemporaryName(cd.path());
    cd.Write(pending.filename().string(), "new back");
    const fs::path aside =
        cd.Write(platform::NewTemporaryName(cd.path()).filename().string(), "old menu");
    // Device and inode stay with a file through a rename, so they tell whether the file at a
    // target is the new one.
    const auto identity = [](const fs::path& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return std::pair<std::uint64_t, std::uint64_t>(status.st_dev, status.st_ino);
    };
    const auto [menuDevice, menuInode] = identity(cd.path() / "plinthr.ini");
    const auto [backDevice, backInode] = identity(pending);
    // The first entry's source does not exist, since it was renamed already.
    ASSERT_EQ(platform::WriteJournal(
                  cd.path(), {{cd.path() / "gone.tmp", cd.path() / "plinthr.ini", aside, menuDevice,
                               menuInode},
                              {pending, cd.path() / "back.bmp", {}, backDevice, backInode}}),
              0);

    const QtHost host(QString::fromStdString(cd.path().string()));

    // No temporary file, set-aside copy or journal may remain.
    EXPECT_EQ(platform_test::Entries(cd.path()),
              (std::set<std::string>{"back.bmp", "plinthr.ini"}));
    EXPECT_EQ(platform_test::ReadAll(cd.path() / "back.bmp"), "new back");
    EXPECT_EQ(platform_test::ReadAll(cd.path() / "plinthr.ini"), "new menu");
}

}  // namespace
}  // namespace widgets
