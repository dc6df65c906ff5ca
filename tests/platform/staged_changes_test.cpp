// Changes held back and put in place together, temporary files that an
// ended run leaves, and a disk that fills up.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "child_process.h"
#include "host_fixture.h"
#include "platform/host_file_system.h"
#include "platform/temporary_files.h"

namespace {

namespace fs = std::filesystem;
using namespace platform_test;
using ::testing::HasSubstr;

// The names in `dir` that are not temporary files, and how many are.
std::set<std::string> Temporaries(const fs::path& dir) {
    std::set<std::string> found;
    for (const std::string& name : Entries(dir))
        if (platform::IsTemporaryFileName(name)) found.insert(name);
    return found;
}

class HostFileSystemChanges : public platform_test::HostFixture {
  protected:
    void SetUp() override {
        tmp.Write("src/back.bmp", "new back");
        tmp.Write("src/playu.bmp", "new play");
        tmp.Write("cd/back.bmp", "old back");
        tmp.Write("cd/plinthr.ini", "old menu");
    }

    // Two copies, one over an old file, and the menu over an old one.
    void PrepareMenu() {
        files.BeginChanges();
        ASSERT_TRUE(files.CopyFile("C:\\src\\back.bmp", "D:\\back.bmp").ok);
        ASSERT_TRUE(files.CopyFile("C:\\src\\playu.bmp", "D:\\playu.bmp").ok);
        ASSERT_TRUE(files.ReplaceFile("D:\\", "plinthr.ini", "new menu").ok);
    }

    // The program's directory as a reader sees it.
    std::map<std::string, std::string> Visible() const {
        std::map<std::string, std::string> out;
        for (const std::string& name : Entries(program)) {
            // The lock file stands while changes are held.
            if (platform::IsTemporaryFileName(name) || name == platform::kFolderLockName) continue;
            out[name] = fs::is_directory(program / name) ? "<dir>" : ReadAll(program / name);
        }
        return out;
    }

    const std::map<std::string, std::string> kOld{{"back.bmp", "old back"},
                                                  {"plinthr.ini", "old menu"}};
    const std::map<std::string, std::string> kNew{
        {"back.bmp", "new back"}, {"playu.bmp", "new play"}, {"plinthr.ini", "new menu"}};
};

TEST_F(HostFileSystemChanges, NothingChangesBeforeTheCommitAndAllChangesWithIt) {
    PrepareMenu();
    EXPECT_EQ(Visible(), kOld);
    EXPECT_EQ(Temporaries(program).size(), 3u) << "each content waits beside its file";

    const auto committed = files.CommitChanges();
    ASSERT_TRUE(committed.ok) << committed.error;
    EXPECT_EQ(Visible(), kNew);
    EXPECT_TRUE(Temporaries(program).empty());
}

TEST_F(HostFileSystemChanges, DiscardedOrFailedChangesLeaveEverythingAsItWas) {
    PrepareMenu();
    files.DiscardChanges();
    EXPECT_EQ(Visible(), kOld);
    EXPECT_TRUE(Temporaries(program).empty());

    // A later content for the same file replaces the earlier one.
    PrepareMenu();
    ASSERT_TRUE(files.ReplaceFile("D:\\", "plinthr.ini", "newer menu").ok);
    EXPECT_EQ(Temporaries(program).size(), 3u);
    files.DiscardChanges();
    EXPECT_TRUE(Temporaries(program).empty());

    // A rename that fails at the commit (the last file's name became a
    // directory in the meantime) puts back the files renamed before it.
    PrepareMenu();
    files.ReplaceFile("D:\\", "taken.ini", "never seen");
    tmp.Write("cd/taken.ini/inside.txt", "keep");
    const auto committed = files.CommitChanges();
    EXPECT_FALSE(committed.ok);
    EXPECT_THAT(committed.error, HasSubstr("\"D:\\taken.ini\""));
    std::map<std::string, std::string> expected = kOld;
    expected["taken.ini"] = "<dir>";
    EXPECT_EQ(Visible(), expected);
    EXPECT_EQ(ReadAll(program / "taken.ini" / "inside.txt"), "keep");
    EXPECT_TRUE(Temporaries(program).empty());
}

// A start where no commit was interrupted touches nothing: not even the
// lock's file comes and goes, which would mark the folder changed (its time
// set back first, so that a change within the same clock tick shows).
TEST_F(HostFileSystemChanges, AStartWithNothingInterruptedLeavesTheFolderUntouched) {
    const std::string stale = ".plinthar-0123456789abcdef.tmp";
    tmp.Write("cd/" + stale, "left by a power cut");
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, program.c_str(), old, 0), 0);

    ASSERT_TRUE(files.FinishInterruptedChanges("D:\\").result.ok);
    struct stat after {};
    ASSERT_EQ(::stat(program.c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, 1000000000);
    EXPECT_TRUE(Entries(program).count(stale)) << "swept by the next change, not by a start";
}

TEST_F(HostFileSystemChanges, TemporaryFilesThatNoRunHoldsGoAtTheNextChange) {
    const std::string stale = ".plinthar-0123456789abcdef.tmp";
    const std::string held = ".plinthar-fedcba9876543210.tmp";
    tmp.Write("cd/" + stale, "left by a power cut");
    tmp.Write("cd/" + held, "being written by another run");
    tmp.Write("cd/.plinthar-notours.tmp", "another naming");
    tmp.Write("cd/notes.tmp", "the author's");
    // Another run holds its file open and locked while it writes.
    const int other = ::open((program / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    ASSERT_TRUE(files.ReplaceFile("D:\\", "plinthr.ini", "new menu").ok);
    ::close(other);

    const auto names = Entries(program);
    EXPECT_FALSE(names.count(stale));
    EXPECT_TRUE(names.count(held));
    EXPECT_TRUE(names.count(".plinthar-notours.tmp"));
    EXPECT_TRUE(names.count("notes.tmp"));
    EXPECT_EQ(ReadAll(program / "plinthr.ini"), "new menu");
}

// A run ended by a signal while its changes are prepared leaves no
// temporary file and no changed file, and ends as the signal would end it.
TEST_F(HostFileSystemChanges, ASignalRemovesThePreparedFiles) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        // A signal that this run was told to ignore (SIGHUP under nohup)
        // stays ignored by design, and cannot end the child.
        struct sigaction now {};
        ASSERT_EQ(::sigaction(signal, nullptr, &now), 0);
        if (now.sa_handler == SIG_IGN) continue;
        Child child([&](auto tell) {
            PrepareMenu();
            tell('y');
        });
        ASSERT_EQ(child.report, 'y');
        EXPECT_EQ(Temporaries(program).size(), 3u);

        ASSERT_EQ(::kill(child.pid, signal), 0);
        EXPECT_TRUE(child.EndedBy(signal));
        EXPECT_TRUE(Temporaries(program).empty());
        EXPECT_EQ(Visible(), kOld);
    }
}

// A signal during the renames of a commit waits for their end, and then
// ends the program as it would have at once.
TEST(TemporaryFiles, ASignalWhileHeldBackWaitsForTheHoldsEnd) {
    TempDir tmp;
    Child child([&](auto tell) {
        platform::TemporaryFile file;
        if (file.Create(tmp.path()) != 0) return tell('e');
        const platform::SignalsHeldBack held;
        ::kill(::getpid(), SIGTERM);
        tell(fs::exists(file.path()) ? 'y' : 'n');
    });  // the end of the hold ends the child
    EXPECT_EQ(child.report, 'y') << "the child and its file outlived the signal while it was held";
    EXPECT_TRUE(child.EndedBy(SIGTERM));
    EXPECT_TRUE(Entries(tmp.path()).empty());
}

// A file system too small for the copy: the failure names the full disk,
// whether the kernel copies the bytes (within one file system) or the loop
// does (from another one).
TEST(HostFileSystemDiskFull, TheFailureNamesTheFullDisk) {
    TempDir tmp;
    const fs::path small = tmp.Mkdir("small");
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a small file system needs the right to mount one";
    struct Unmount {
        const fs::path& at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};
    const fs::path program = tmp.Mkdir("small/cd");
    const platform::DriveTable table({{'C', tmp.path()}, {'D', program}}, 'D', program);
    platform::HostFileSystem files(table);
    tmp.Write("small/cd/back.bmp", "old back");
    tmp.Write("big.bmp", std::string(200000, 'x'));
    tmp.Write("small/half.bmp", std::string(40000, 'y'));
    const auto before = Entries(program);

    struct Case {
        const char* source;
        const char* destination;
    };
    for (const Case& c : {Case{"C:\\big.bmp", "D:\\back.bmp"}, Case{"C:\\big.bmp", "D:\\new.bmp"},
                          Case{"C:\\small\\half.bmp", "D:\\back.bmp"}}) {
        SCOPED_TRACE(c.source + std::string(" -> ") + c.destination);
        const auto result = files.CopyFile(c.source, c.destination);
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.error, HasSubstr("No space left on device"));
        EXPECT_THAT(result.error, HasSubstr(std::string("\"") + c.destination + "\""));
        EXPECT_EQ(Entries(program), before);
        EXPECT_EQ(ReadAll(program / "back.bmp"), "old back");
    }
    const auto written = files.ReplaceFile("D:\\", "plinthr.ini", std::string(100000, 'z'));
    EXPECT_FALSE(written.ok);
    EXPECT_THAT(written.error, HasSubstr("No space left on device"));
    EXPECT_EQ(Entries(program), before);
}

}  // namespace
