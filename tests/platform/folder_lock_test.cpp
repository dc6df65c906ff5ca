// One writer at a time in a folder, across processes; and a file-size limit
// that fails a write rather than end the program.

#include "platform/folder_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>

#include "child_process.h"
#include "host_fixture.h"
#include "platform/host_file_system.h"
#include "platform/temporary_files.h"

namespace {

namespace fs = std::filesystem;
using namespace platform_test;
using ::testing::HasSubstr;

class FolderLocking : public HostFixture {
  protected:
    void SetUp() override { tmp.Write("cd/plinthr.ini", "old menu"); }
};

// A second run that would write while the first holds its changes waits a
// moment, is refused, and changes nothing; once the first is gone it may.
TEST_F(FolderLocking, ASecondWriterIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        bool holdFolderOnly;  // the first run holds the folder before it prepares anything
    };
    for (const Case& c : {Case{"prepared changes", false}, Case{"the folder held", true}}) {
        SCOPED_TRACE(c.what);
        tmp.Write("cd/plinthr.ini", "old menu");
        Child first([&](auto tell) {
            platform::HostFileSystem fs(table);
            fs.BeginChanges();
            const auto held = c.holdFolderOnly ? fs.HoldFolder("D:\\")
                                               : fs.ReplaceFile("D:\\", "plinthr.ini", "first");
            tell(held.ok ? 'y' : 'n');
            for (;;) ::pause();  // holding, until it is ended
        });
        ASSERT_EQ(first.report, 'y');
        const auto before = Entries(program);

        for (const bool copy : {false, true}) {
            tmp.Write("src/back.bmp", "second back");
            const auto second = copy ? files.CopyFile("C:\\src\\back.bmp", "D:\\back.bmp")
                                     : files.ReplaceFile("D:\\", "plinthr.ini", "second");
            EXPECT_FALSE(second.ok);
            EXPECT_THAT(second.error,
                        HasSubstr("Another Finish is writing the directory \"D:\\\""));
            EXPECT_EQ(Entries(program), before);
            EXPECT_EQ(ReadAll(program / "plinthr.ini"), "old menu");
        }

        ASSERT_EQ(::kill(first.pid, SIGTERM), 0);
        EXPECT_TRUE(first.EndedBy(SIGTERM));
        const auto after = files.ReplaceFile("D:\\", "plinthr.ini", "second");
        ASSERT_TRUE(after.ok) << after.error;
        EXPECT_EQ(Entries(program), std::set<std::string>{"plinthr.ini"}) << "no lock file stays";
        EXPECT_EQ(ReadAll(program / "plinthr.ini"), "second");
    }
}

// A holder that lets go within the wait lets the second one in.
TEST_F(FolderLocking, AWriterThatLetsGoSoonIsWaitedFor) {
    Child first([&](auto tell) {
        platform::FolderLock lock;
        tell(lock.Acquire(program, std::chrono::milliseconds(0)) == 0 ? 'y' : 'n');
        ::usleep(300 * 1000);
        ::_exit(0);
    });
    ASSERT_EQ(first.report, 'y');
    platform::FolderLock lock;
    EXPECT_EQ(lock.Acquire(program, platform::HostFileSystem::kLockPatience), 0);
    EXPECT_EQ(first.ExitStatus(), 0);
}

// Under a file-size limit the write fails with its reason, as a full disk
// does, and the program lives on with nothing left behind.
TEST_F(FolderLocking, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    tmp.Write("big.bmp", std::string(200000, 'x'));
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "write");
        Child child([&](auto tell) {
            ::signal(SIGXFSZ, SIG_DFL);
            const struct rlimit limit { 4096, 4096 };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            platform::HostFileSystem fs(table);
            const auto result =
                copy ? fs.CopyFile("C:\\big.bmp", "D:\\plinthr.ini")
                     : fs.ReplaceFile("D:\\", "plinthr.ini", std::string(100000, 'z'));
            tell(!result.ok && result.error.find("File too large") != std::string::npos ? 'y'
                                                                                        : 'n');
            ::_exit(0);
        });
        EXPECT_EQ(child.report, 'y');
        EXPECT_EQ(child.ExitStatus(), 0);
        EXPECT_EQ(Entries(program), std::set<std::string>{"plinthr.ini"});
        EXPECT_EQ(ReadAll(program / "plinthr.ini"), "old menu");
    }
}

}  // namespace
